# SPDX-License-Identifier: MIT
# Vantrel as a parent project's subproject: with no options the parent gets the
# libraries and their functions, and nothing else (no programs, tests, install
# rules); with VANTREL_PROGRAMS and VANTREL_INSTALL it gets the programs and the
# whole install. Configures only.
#   cmake -DSOURCE=<source dir> -DOUT=<scratch dir> [-DGENERATOR=<generator>] -P Subproject.cmake
cmake_minimum_required(VERSION 3.21)
if(NOT GENERATOR)
    set(GENERATOR Ninja)
endif()
file(REMOVE_RECURSE ${OUT})
file(WRITE ${OUT}/parent/CMakeLists.txt "cmake_minimum_required(VERSION 3.21)
project(Parent LANGUAGES C CXX)
add_subdirectory(\"${SOURCE}\" vantrel)
set(found \"\")
foreach(t Vantrel::Vantrel Vantrel::script orlenby vantrel-host vantrel-designer)
    if(TARGET \${t})
        list(APPEND found \${t})
    endif()
endforeach()
if(COMMAND vantrel_resources)
    list(APPEND found vantrel_resources)
endif()
file(WRITE \${CMAKE_BINARY_DIR}/found.txt \"\${found}\")
")

function(configure_parent name expected_targets expect_install)
    set(build ${OUT}/${name})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${OUT}/parent -B ${build} -G ${GENERATOR} ${ARGN}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "configuring the parent (${name}) failed:\n${out}${err}")
    endif()
    file(READ ${build}/found.txt found)
    if(NOT found STREQUAL expected_targets)
        message(FATAL_ERROR "the parent (${name}) has '${found}', expected '${expected_targets}'")
    endif()
    set(has_install FALSE)
    if(EXISTS ${build}/vantrel/cmake_install.cmake)
        file(READ ${build}/vantrel/cmake_install.cmake rules)
        if(rules MATCHES "VantrelTargets")
            set(has_install TRUE)
        endif()
    endif()
    if(NOT has_install STREQUAL expect_install)
        message(FATAL_ERROR "the parent (${name}): install rules ${has_install}, expected ${expect_install}")
    endif()
endfunction()

configure_parent(plain "Vantrel::Vantrel;Vantrel::script;vantrel_resources" FALSE)
configure_parent(everything "Vantrel::Vantrel;Vantrel::script;orlenby;vantrel-host;vantrel-designer;vantrel_resources"
                 TRUE -DVANTREL_PROGRAMS=ON -DVANTREL_INSTALL=ON)
