# SPDX-License-Identifier: MIT
# A manual page made from a program's --help, so the two never disagree:
#   cmake -DPROGRAM=<file> -DNAME=<name> -DSUMMARY=<one line> -DVERSION=<v> -DDOCDIR=<dir>
#         -DOUT=<name.1> -P ManPage.cmake
# The usage line becomes the synopsis, the rest of the text the description,
# kept as the program lays it out.
cmake_minimum_required(VERSION 3.21)
set(ENV{VANTREL_BACKEND} headless)
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE code OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "${NAME} --help exited ${code}: ${err}")
endif()
# roff takes a backslash as an escape and a leading dot or quote as a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX MATCH "^usage: [^\n]*" usage "${help}")
string(REGEX REPLACE "^usage: [^\n]*\n?" "" body "${help}")
string(REGEX REPLACE "^usage: " "" usage "${usage}")
string(REPLACE "-" "\\-" summary "${SUMMARY}")
file(WRITE ${OUT} ".TH ${NAME} 1 \"\" \"Vantrel ${VERSION}\" \"User Commands\"
.SH NAME
${NAME} \\- ${summary}
.SH SYNOPSIS
.nf
${usage}
.fi
.SH DESCRIPTION
.nf
${body}.fi
.SH SEE ALSO
The guide and the script language in ${DOCDIR}.
")
