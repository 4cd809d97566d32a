# SPDX-License-Identifier: MIT
# Runs vantrel-host for one case of scripts/ and compares what it gives.
#
# A case is NAME.script; its leading comment lines say how to run it:
#   # args: --form ../forms/main.dfm --ignore-events --script @SCRIPT@
#   # exit: 1                      (default 0)
#   # stderr: <line>               (one per expected line; default: nothing)
#   # stdin: <file>                (fed to standard input)
#   # file: <path>                 (must exist and not be empty afterwards)
#   # env: NAME=VALUE              (set for the host; one per variable)
# NAME.expected holds the expected standard output (absent: nothing).
# In all of them @SCRIPT@ is the case's file name, @HERE@ its folder, @PACKAGE@, @ODD@,
# @BADRECORD@ and @NORECORD@ the test packages, @OUT@ a fresh folder for
# files the case writes (a script that names it runs as a copy there). The
# host runs in scripts/.
cmake_minimum_required(VERSION 3.21)
foreach(var HOST SCRIPT PACKAGE ODD BADRECORD NORECORD OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunScript.cmake needs -D${var}=...")
    endif()
endforeach()
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
get_filename_component(file ${SCRIPT} NAME)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

function(substitute text out)
    string(REPLACE "@SCRIPT@" "${file}" text "${text}")
    string(REPLACE "@HERE@" "${dir}" text "${text}")
    string(REPLACE "@PACKAGE@" "${PACKAGE}" text "${text}")
    string(REPLACE "@ODD@" "${ODD}" text "${text}")
    string(REPLACE "@BADRECORD@" "${BADRECORD}" text "${text}")
    string(REPLACE "@NORECORD@" "${NORECORD}" text "${text}")
    string(REPLACE "@OUT@" "${OUT}" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(args "")
set(exit 0)
set(stderr "")
set(stdin "")
set(files "")
set(env "")
file(STRINGS ${SCRIPT} header REGEX "^# (args|exit|stderr|stdin|file|env):")
foreach(line IN LISTS header)
    string(REGEX MATCH "^# ([a-z]+): ?(.*)$" _ "${line}")
    set(key ${CMAKE_MATCH_1})
    substitute("${CMAKE_MATCH_2}" value)
    if(key STREQUAL "args")
        separate_arguments(value UNIX_COMMAND "${value}")
        list(APPEND args ${value})
    elseif(key STREQUAL "exit")
        set(exit ${value})
    elseif(key STREQUAL "stderr")
        string(APPEND stderr "${value}\n")
    elseif(key STREQUAL "stdin")
        set(stdin INPUT_FILE ${dir}/${value})
    elseif(key STREQUAL "file")
        list(APPEND files ${value})
    elseif(key STREQUAL "env")
        list(APPEND env ${value})
    endif()
endforeach()

# A script that names @OUT@ itself runs as a substituted copy in @OUT@.
file(READ ${SCRIPT} body)
if(body MATCHES "@OUT@")
    substitute("${body}" body)
    file(WRITE ${OUT}/${file} "${body}")
    string(REPLACE "${file}" "${OUT}/${file}" args "${args}")
endif()

set(expected "")
if(EXISTS ${dir}/${name}.expected)
    file(READ ${dir}/${name}.expected expected)
    substitute("${expected}" expected)
endif()

set(launcher "")
if(env)
    set(launcher ${CMAKE_COMMAND} -E env ${env})
endif()
execute_process(COMMAND ${launcher} ${HOST} ${args}
                WORKING_DIRECTORY ${dir}
                ${stdin}
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                RESULT_VARIABLE code
                TIMEOUT 60)

# Sanitizer builds report the leak suppressions they used; that is no output
# of the host's.
string(REGEX REPLACE "-+\nSuppressions used:\n.*-+\n+$" "" err "${err}")

# A unified diff of what was expected and what came, or both in full where
# no diff program is installed.
function(compare what expected got)
    if("${expected}" STREQUAL "${got}")
        return()
    endif()
    file(WRITE ${OUT}/${what}.expected "${expected}")
    file(WRITE ${OUT}/${what}.got "${got}")
    find_program(DIFF diff)
    set(shown "--- expected\n${expected}--- got\n${got}---\n")
    if(DIFF)
        execute_process(COMMAND ${DIFF} -u --label expected --label got ${OUT}/${what}.expected ${OUT}/${what}.got
                        OUTPUT_VARIABLE shown)
    endif()
    set(problems "${problems}${what} differs:\n${shown}" PARENT_SCOPE)
endfunction()

set(problems "")
if(NOT code STREQUAL exit)
    string(APPEND problems "exit code ${code}, expected ${exit}\n")
endif()
compare(stdout "${expected}" "${out}")
compare(stderr "${stderr}" "${err}")
foreach(f IN LISTS files)
    if(NOT EXISTS ${f})
        string(APPEND problems "no file ${f}\n")
    else()
        file(SIZE ${f} size)
        if(size EQUAL 0)
            string(APPEND problems "empty file ${f}\n")
        endif()
    endif()
endforeach()
if(problems)
    # NOTICE prints the text as it is; an error message would be re-wrapped.
    message(NOTICE "${name}: ${problems}")
    message(FATAL_ERROR "${name} failed")
endif()
