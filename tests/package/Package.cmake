# SPDX-License-Identifier: MIT
# What a user of the installed package does, end to end: install the build
# into a fresh prefix, build examples/orders against it with find_package and
# run its test, then build programs with pkg-config's flags and run them.
# With STATIC=ON, the same again for a second build of the sources with static
# libraries, configured for /usr (so with a multiarch library folder where the
# system has one) and installed through DESTDIR.
#   cmake -DBUILD=<build dir> -DSOURCE=<source dir> -DOUT=<scratch dir>
#         [-DCXX=<compiler>] [-DCONFIG=<build type>] [-DFLAGS=<extra compile and link flags>]
#         [-DSTATIC=ON -DGENERATOR=<generator>] -P Package.cmake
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

# The checks a user's program makes of one installed tree; libdir is relative
# to the prefix, static says whether the libraries are static.
function(check_install prefix libdir static out)
    set(lib ${prefix}/${libdir})
    if(static)
        set(libs libvantrel-vcl.a libvantrel-toolbar97.a libVantrel.a libvantrel-script.a)
    else()
        set(libs libvantrel-vcl.so.1 libvantrel-toolbar97.so.1 libVantrel.so.1 libvantrel-script.so.1)
    endif()
    foreach(f ${libdir}/cmake/Vantrel/VantrelConfig.cmake ${libdir}/cmake/Vantrel/VantrelConfigVersion.cmake
              ${libdir}/pkgconfig/vantrel.pc ${libdir}/pkgconfig/vantrel-script.pc include/vantrel/vcl/Forms.h
              include/vantrel/Version.h bin/vantrel-host bin/vantrel-designer share/doc/vantrel/guide.md
              share/doc/vantrel/LICENSE share/man/man1/vantrel-host.1 share/man/man1/orlenby.1)
        if(NOT EXISTS ${prefix}/${f})
            message(FATAL_ERROR "the install has no ${f}")
        endif()
    endforeach()
    # The static build has no package to load, so no reference.
    if(NOT static AND NOT EXISTS ${prefix}/share/doc/vantrel/reference/TNumEdit97.md)
        message(FATAL_ERROR "the install has no class reference")
    endif()
    foreach(f ${libs})
        if(NOT EXISTS ${lib}/${f})
            message(FATAL_ERROR "the install has no ${libdir}/${f}")
        endif()
    endforeach()
    # Names that differ only in case clash on a case-insensitive file system.
    file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
    set(seen "")
    foreach(f IN LISTS installed)
        string(TOLOWER "${f}" folded)
        if(folded IN_LIST seen)
            message(FATAL_ERROR "two installed files differ only in case: ${f}")
        endif()
        list(APPEND seen "${folded}")
    endforeach()
    # Nothing of the build tree may be needed any more.
    run("vantrel-host --version" ${prefix}/bin/vantrel-host --version)

    set(orders ${out}/orders)
    run("configuring the example" ${CMAKE_COMMAND} -S ${SOURCE}/examples/orders -B ${orders} -G Ninja
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${CONFIG}
        "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
    run("building the example" ${CMAKE_COMMAND} --build ${orders})
    run("the example's test" ${CMAKE_CTEST_COMMAND} --test-dir ${orders} --output-on-failure)
    if(NOT EXISTS ${orders}/order.png)
        message(FATAL_ERROR "the example's test wrote no screenshot")
    endif()

    # A control of one's own, as docs/writing-a-control.md builds it: the
    # program, and (shared only) the package whose palette the host lists.
    set(rating ${out}/rating)
    run("configuring the rating example" ${CMAKE_COMMAND} -S ${SOURCE}/examples/rating -B ${rating} -G Ninja
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${CONFIG}
        -DVANTREL_HOST=${prefix}/bin/vantrel-host "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}"
        "-DCMAKE_SHARED_LINKER_FLAGS=${FLAGS}")
    run("building the rating example" ${CMAKE_COMMAND} --build ${rating})
    run("the rating example's tests" ${CMAKE_CTEST_COMMAND} --test-dir ${rating} --output-on-failure)
    if(NOT static AND NOT output MATCHES "rating.palette")
        message(FATAL_ERROR "the rating example did not test its package:\n${output}")
    endif()

    # Every installed header, all in one program: none may need anything the
    # install lacks.
    file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/vantrel/*.h)
    set(all "")
    foreach(h IN LISTS headers)
        string(APPEND all "#include <${h}>\n")
    endforeach()
    file(WRITE ${out}/all_headers.cpp "${all}int main() { return 0; }\n")
    run("compiling every installed header" ${CXX} -std=c++20 -Wall -Wextra -Werror -fsyntax-only
        -I${prefix}/include ${out}/all_headers.cpp)

    # pkg-config's flags alone, for each .pc file; the .pc files find the prefix
    # from their own place, so nothing of the configured prefix may show.
    find_program(PKG_CONFIG pkg-config REQUIRED)
    set(ENV{PKG_CONFIG_PATH} ${lib}/pkgconfig)
    set(ENV{LD_LIBRARY_PATH} ${lib})
    set(pcopts --cflags --libs)
    if(static)
        list(APPEND pcopts --static)
    endif()
    separate_arguments(extra UNIX_COMMAND "${FLAGS}")
    foreach(pc vantrel vantrel-script)
        run("pkg-config ${pc}" ${PKG_CONFIG} ${pcopts} ${pc})
        if(NOT output MATCHES "-I${prefix}/")
            string(STRIP "${output}" output)
            message(FATAL_ERROR "pkg-config ${pc} gave '${output}', which does not name ${prefix}")
        endif()
        separate_arguments(pcflags UNIX_COMMAND "${output}")
        string(REPLACE "-" "_" program ${pc})
        run("compiling with ${pc}.pc's flags" ${CXX} -std=c++20 ${extra} ${SOURCE}/tests/package/pkgconfig_${program}.cpp
            ${pcflags} -o ${out}/by-hand-${pc})
        run("the program built by hand with ${pc}.pc" ${out}/by-hand-${pc})
        if(NOT output STREQUAL "1.0.0 1.50\n")
            message(FATAL_ERROR "the program built by hand with ${pc}.pc printed '${output}'")
        endif()
    endforeach()
    # The guide's complete programs (a ```cpp block with a main), compiled and
    # linked against the install as they stand.
    file(READ ${SOURCE}/docs/guide.md guide)
    # A semicolon would split the list of blocks: it travels as a mark.
    string(REPLACE ";" "@SEMICOLON@" guide "${guide}")
    string(REGEX MATCHALL "```cpp\n[^`]*int main\\([^`]*```" blocks "${guide}")
    list(LENGTH blocks count)
    if(count EQUAL 0)
        message(FATAL_ERROR "the guide has no complete program")
    endif()
    run("pkg-config vantrel" ${PKG_CONFIG} ${pcopts} vantrel)
    separate_arguments(guide_flags UNIX_COMMAND "${output}")
    set(n 0)
    foreach(block IN LISTS blocks)
        math(EXPR n "${n} + 1")
        string(REGEX REPLACE "^```cpp\n" "" code "${block}")
        string(REGEX REPLACE "```$" "" code "${code}")
        string(REPLACE "@SEMICOLON@" ";" code "${code}")
        file(WRITE ${out}/guide_${n}.cpp "${code}")
        run("compiling the guide's program ${n}" ${CXX} -std=c++20 -Wall -Wextra -Werror ${extra}
            ${out}/guide_${n}.cpp ${guide_flags} -o ${out}/guide_${n})
    endforeach()

endfunction()

run("install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
check_install(${prefix} lib OFF ${OUT}/shared)

if(STATIC)
    # The distribution's layout: configured for /usr, installed under DESTDIR.
    set(static_build ${OUT}/static-build)
    set(destdir ${OUT}/destdir)
    run("configuring the static build" ${CMAKE_COMMAND} -S ${SOURCE} -B ${static_build} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_INSTALL_PREFIX=/usr
        -DBUILD_SHARED_LIBS=OFF -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF -DVANTREL_COMPRESS_DEBUG=ON)
    run("building the static build" ${CMAKE_COMMAND} --build ${static_build})
    set(ENV{DESTDIR} ${destdir})
    run("installing the static build" ${CMAKE_COMMAND} --install ${static_build})
    unset(ENV{DESTDIR})
    file(REMOVE_RECURSE ${static_build})
    file(GLOB_RECURSE config RELATIVE ${destdir}/usr ${destdir}/usr/lib*/VantrelConfig.cmake)
    if(NOT config)
        message(FATAL_ERROR "the static install has no VantrelConfig.cmake")
    endif()
    string(REGEX REPLACE "/cmake/Vantrel/VantrelConfig.cmake$" "" libdir "${config}")
    check_install(${destdir}/usr ${libdir} ON ${OUT}/static)
    # A static program needs none of our shared libraries at run time.
    find_program(LDD ldd)
    if(LDD)
        run("ldd" ${LDD} ${OUT}/static/orders/orders)
        if(output MATCHES "vantrel|Vantrel")
            message(FATAL_ERROR "the static program still loads a library of ours:\n${output}")
        endif()
    endif()
endif()
