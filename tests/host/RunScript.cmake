# Runs vantrel-host for one case of scripts/ and compares what it gives.
#
# A case is NAME.script; its leading comment lines say how to run it:
#   # args: --form ../forms/main.dfm --ignore-events --script @SCRIPT@
#   # exit: 1                      (default 0)
#   # stderr: <line>               (one per expected line; default: nothing)
#   # stdin: <file>                (fed to standard input)
#   # file: <path>                 (must exist and not be empty afterwards)
# NAME.expected holds the expected standard output (absent: nothing).
# In all of them @SCRIPT@ is the case's file name, @PACKAGE@, @ODD@,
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
file(STRINGS ${SCRIPT} header REGEX "^# (args|exit|stderr|stdin|file):")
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

execute_process(COMMAND ${HOST} ${args}
                WORKING_DIRECTORY ${dir}
                ${stdin}
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                RESULT_VARIABLE code
                TIMEOUT 60)

# Sanitizer builds report the leak suppressions they used; that is no output
# of the host's.
string(REGEX REPLACE "-+\nSuppressions used:\n.*-+\n+$" "" err "${err}")

set(problems "")
if(NOT code STREQUAL exit)
    string(APPEND problems "exit code ${code}, expected ${exit}\n")
endif()
if(NOT out STREQUAL expected)
    string(APPEND problems "standard output differs.\n--- expected\n${expected}--- got\n${out}---\n")
endif()
if(NOT err STREQUAL stderr)
    string(APPEND problems "standard error differs.\n--- expected\n${stderr}--- got\n${err}---\n")
endif()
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
    message(FATAL_ERROR "${name}: ${problems}")
endif()
