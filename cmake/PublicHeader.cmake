# SPDX-License-Identifier: MIT
# Copies one public header into the installed tree (cmake/PublicHeaders.cmake).
#   cmake -DIN=<source> -DOUT=<copy> -DNAME=<layer/Header.h> -DPUBLIC=<list file> -P PublicHeader.cmake
cmake_minimum_required(VERSION 3.21)
foreach(var IN ITEMS IN NAME PUBLIC OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "PublicHeader.cmake needs -D${var}=...")
    endif()
endforeach()
set(layers "win|vcl|toolbar97|components|script")
file(STRINGS ${PUBLIC} public)
file(READ ${IN} text)
string(REGEX MATCHALL "#include \"(${layers})/[^\"]+\"" includes "${text}")
foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" included "${line}")
    if(NOT included IN_LIST public)
        message(FATAL_ERROR "${IN}: the public header ${NAME} includes ${included}, which is not public "
                            "(list it with vantrel_public_headers or keep it out of the header)")
    endif()
endforeach()
string(REGEX REPLACE "#include \"(${layers})/" "#include \"vantrel/\\1/" text "${text}")
set(header "// Installed copy of ${NAME}; edit the source, not this file.\n")
file(WRITE ${OUT} "${header}${text}")
