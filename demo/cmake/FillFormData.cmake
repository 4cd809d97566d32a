# SPDX-License-Identifier: MIT
# Writes a form description from a template whose bitmap values are written as
# @NAME@: each becomes the stored Data of the .bmp file given for NAME (a 4-byte
# little-endian length, then the file), in hex lines as the form writer lays
# them out. Run as:
#   cmake -DTEMPLATE=<in> -DOUTPUT=<out> "-DDATA=NAME=<file.bmp>|..." -P FillFormData.cmake
if(NOT TEMPLATE OR NOT OUTPUT)
    message(FATAL_ERROR "FillFormData.cmake needs TEMPLATE and OUTPUT")
endif()

file(READ ${TEMPLATE} text)
if(text MATCHES ";")
    # Lines are handled as a CMake list below.
    message(FATAL_ERROR "${TEMPLATE}: a form template may not contain ';'")
endif()

string(REPLACE "|" ";" DATA "${DATA}")
foreach(pair IN LISTS DATA)
    if(NOT pair MATCHES "^([A-Z0-9_]+)=(.+)$")
        message(FATAL_ERROR "FillFormData.cmake: bad DATA entry '${pair}'")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(file ${CMAKE_MATCH_2})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "FillFormData.cmake: no file ${file} for @${name}@")
    endif()
    file(SIZE ${file} size)
    file(READ ${file} hex HEX)
    string(TOUPPER "${hex}" hex)
    # The length first, least significant byte first.
    set(prefix "")
    foreach(shift 0 8 16 24)
        math(EXPR byte "(${size} >> ${shift}) & 255" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${byte}" 2 -1 byte)
        string(LENGTH "${byte}" len)
        if(len LESS 2)
            set(byte "0${byte}")
        endif()
        string(TOUPPER "${byte}" byte)
        string(APPEND prefix "${byte}")
    endforeach()
    set(hex_${name} "${prefix}${hex}")
endforeach()

string(REPLACE "\n" ";" lines "${text}")
set(out "")
foreach(line IN LISTS lines)
    if(line MATCHES "^( *)([A-Za-z0-9_.]+) = @([A-Z0-9_]+)@$")
        set(pad "${CMAKE_MATCH_1}")
        set(prop "${CMAKE_MATCH_2}")
        set(name "${CMAKE_MATCH_3}")
        if(NOT DEFINED hex_${name})
            message(FATAL_ERROR "${TEMPLATE}: no data given for @${name}@")
        endif()
        # 32 bytes (64 digits) a line, indented two more than the property.
        string(REGEX REPLACE "(................................................................)" "\\1\n"
                             body "${hex_${name}}")
        string(REGEX REPLACE "\n$" "" body "${body}")
        string(REPLACE "\n" "\n${pad}  " body "${body}")
        string(APPEND out "${pad}${prop} = {\n${pad}  ${body}}\n")
    elseif(line MATCHES "@[A-Z0-9_]+@")
        message(FATAL_ERROR "${TEMPLATE}: a data value must stand alone on its line: '${line}'")
    else()
        string(APPEND out "${line}\n")
    endif()
endforeach()
# The split gave one empty line after the last newline.
string(REGEX REPLACE "\n\n$" "\n" out "${out}")
file(WRITE ${OUTPUT} "${out}")
