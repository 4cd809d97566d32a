# What a user of the installed package does, end to end: install the build
# into a fresh prefix, build examples/orders against it with find_package and
# run its test, then build one program with pkg-config's flags and run it.
#   cmake -DBUILD=<build dir> -DSOURCE=<source dir> -DOUT=<scratch dir>
#         [-DCXX=<compiler>] [-DCONFIG=<build type>] [-DFLAGS=<extra compile and link flags>] -P Package.cmake
cmake_minimum_required(VERSION 3.21)
foreach(var IN ITEMS BUILD SOURCE OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "Package.cmake needs -D${var}=...")
    endif()
endforeach()
if(NOT CXX)
    set(CXX c++)
endif()
file(REMOVE_RECURSE ${OUT})
set(prefix ${OUT}/prefix)

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(NOTICE "${out}${err}")
        message(FATAL_ERROR "${what} failed (${code})")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

run("install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(f lib/cmake/Vantrel/VantrelConfig.cmake lib/cmake/Vantrel/VantrelConfigVersion.cmake
          lib/pkgconfig/vantrel.pc lib/libvcl.so.1 lib/libtoolbar97.so.1 lib/libVantrel.so.1
          lib/libvantrel-script.so.1 include/vantrel/vcl/Forms.h include/vantrel/Version.h bin/vantrel-host)
    if(NOT EXISTS ${prefix}/${f})
        message(FATAL_ERROR "the install has no ${f}")
    endif()
endforeach()
# Nothing of the build tree may be needed any more.
run("vantrel-host --version" ${prefix}/bin/vantrel-host --version)

set(orders ${OUT}/orders)
run("configuring the example" ${CMAKE_COMMAND} -S ${SOURCE}/examples/orders -B ${orders} -G Ninja
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${CONFIG} "-DCMAKE_CXX_FLAGS=${FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("building the example" ${CMAKE_COMMAND} --build ${orders})
run("the example's test" ${CMAKE_CTEST_COMMAND} --test-dir ${orders} --output-on-failure)
if(NOT EXISTS ${orders}/order.png)
    message(FATAL_ERROR "the example's test wrote no screenshot")
endif()

# Every installed header, all in one program: none may need anything the
# install lacks.
file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/vantrel/*.h)
set(all "")
foreach(h IN LISTS headers)
    string(APPEND all "#include <${h}>\n")
endforeach()
file(WRITE ${OUT}/all_headers.cpp "${all}int main() { return 0; }\n")
run("compiling every installed header" ${CXX} -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I${prefix}/include
    ${OUT}/all_headers.cpp)

find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
run("pkg-config" ${PKG_CONFIG} --cflags --libs vantrel)
separate_arguments(pcflags UNIX_COMMAND "${output}")
separate_arguments(extra UNIX_COMMAND "${FLAGS}")
run("compiling with pkg-config's flags" ${CXX} ${extra} ${SOURCE}/tests/package/pkgconfig_main.cpp ${pcflags}
    -o ${OUT}/by-hand)
run("the program built by hand" ${OUT}/by-hand)
if(NOT output STREQUAL "1.0.0 1.50\n")
    message(FATAL_ERROR "the program built by hand printed '${output}'")
endif()
