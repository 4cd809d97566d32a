# SPDX-License-Identifier: MIT
# The README's examples (and those of docs/script.md), run as they stand: each `$H ...` line of its host
# block (from the source folder; the quoted text of its comment, up to any
# "...", must be in the output), and the script commands its text lists, which
# Orlenby must accept (an expect that does not hold is fine, a refusal is not).
#   cmake -DSOURCE=<dir> -DHOST=<vantrel-host> -DPACKAGE=<libVantrel.so> -DORLENBY=<orlenby>
#         -DOUT=<scratch dir> -P Readme.cmake
cmake_minimum_required(VERSION 3.21)
foreach(var IN ITEMS SOURCE HOST PACKAGE ORLENBY OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "Readme.cmake needs -D${var}=...")
    endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(READ ${SOURCE}/README.md readme)
string(REPLACE "\\\n" " " readme "${readme}") # continued lines
string(REGEX REPLACE "[ ]+" " " readme "${readme}")
string(REPLACE ";" "\\;" readme "${readme}")
string(REPLACE "\n" ";" lines "${readme}")

set(problems "")
set(ran 0)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^\\$H ")
        continue()
    endif()
    string(REGEX MATCH "^\\$H ([^#]*)(# .*\"(.*)\")?" _ "${line}")
    set(command "${CMAKE_MATCH_1}")
    set(wanted "${CMAKE_MATCH_3}")
    string(REGEX REPLACE " ?\\.\\.\\.$" "" wanted "${wanted}")
    string(REPLACE "build/dev/components/libVantrel.so" "${PACKAGE}" command "${command}")
    string(REPLACE "out.png" "${OUT}/out.png" command "${command}")
    separate_arguments(args UNIX_COMMAND "${command}")
    execute_process(COMMAND ${HOST} ${args} WORKING_DIRECTORY ${SOURCE}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
    math(EXPR ran "${ran} + 1")
    if(NOT code EQUAL 0)
        string(APPEND problems "`$H ${command}` exited ${code}: ${err}\n")
    elseif(wanted)
        string(FIND "${out}" "${wanted}" at)
        if(at LESS 0)
            string(APPEND problems "`$H ${command}` printed no \"${wanted}\":\n${out}\n")
        endif()
    endif()
endforeach()
if(ran LESS 3)
    string(APPEND problems "found ${ran} host lines in the README, expected 3\n")
endif()

# The commands of "A script is one command a line (...)".
string(REGEX MATCH "A script is one command a line \\(([^)]*)\\)" _ "${readme}")
string(REGEX MATCHALL "`[^`]+`" commands "${CMAKE_MATCH_1}")
if(NOT commands)
    string(APPEND problems "the README lists no script commands\n")
endif()
set(script "")
foreach(c IN LISTS commands)
    string(REPLACE "`" "" c "${c}")
    string(APPEND script "${c}\n")
endforeach()
file(WRITE ${OUT}/readme.script "${script}")
execute_process(COMMAND ${ORLENBY} --script ${OUT}/readme.script
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(NOT code EQUAL 0 AND NOT code EQUAL 1)
    string(APPEND problems "Orlenby refused the README's script commands (${code}):\n${script}${err}\n")
endif()

# The example column of docs/script.md's tables (what follows "prints" is
# output), run on examples/orders's form in the host, which has those names.
file(STRINGS ${SOURCE}/docs/script.md rows REGEX "^\\| `")
set(script "")
foreach(row IN LISTS rows)
    string(REGEX REPLACE "^.*\\| ([^|]*) \\|$" "\\1" example "${row}")
    string(REGEX REPLACE " prints .*$" "" example "${example}")
    string(REGEX MATCHALL "`[^`]+`" examples "${example}")
    foreach(c IN LISTS examples)
        string(REPLACE "`" "" c "${c}")
        string(APPEND script "${c}\n")
    endforeach()
endforeach()
file(WRITE ${OUT}/docs.script "${script}")
execute_process(COMMAND ${HOST} ${PACKAGE} --form ${SOURCE}/examples/orders/OrderForm.vfm --ignore-events
                        --script ${OUT}/docs.script
                WORKING_DIRECTORY ${OUT} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(NOT code EQUAL 0 AND NOT code EQUAL 1)
    string(APPEND problems "docs/script.md's examples were refused (${code}):\n${err}\n")
endif()
if(NOT EXISTS ${OUT}/after-typing.png)
    string(APPEND problems "docs/script.md's screenshot example wrote nothing\n")
endif()

if(problems)
    message(NOTICE "${problems}")
    message(FATAL_ERROR "the README's examples do not run as written")
endif()
