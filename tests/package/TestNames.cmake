# SPDX-License-Identifier: MIT
# Every test's name is the same in every build: no name may carry a printed
# parameter (GoogleTest prints an unnamed struct as its bytes, pointers and
# all). Runs `ctest -N` in the build tree:
#   cmake -DCTEST=<ctest> -DBUILD=<build dir> -P TestNames.cmake
cmake_minimum_required(VERSION 3.21)
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD} OUTPUT_VARIABLE listing RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "ctest -N failed (${code})")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" tests "${listing}")
set(bad "")
foreach(line IN LISTS tests)
    string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
    if(NOT name MATCHES "^[A-Za-z0-9_./-]+$")
        string(APPEND bad "  ${name}\n")
    endif()
endforeach()
list(LENGTH tests count)
if(count EQUAL 0)
    message(FATAL_ERROR "no tests listed")
endif()
if(bad)
    message(NOTICE "test names with more than letters, digits and _./- (NO_PRETTY_VALUES missing?):\n${bad}")
    message(FATAL_ERROR "unstable test names")
endif()
