# SPDX-License-Identifier: MIT
# The class reference as the build makes it: a page per registered class with
# the right include line, the published properties in stored order with type,
# default and description, the events with their handler types, and pictures of
# the controls in three states.
#   cmake -DREFERENCE=<reference dir> -P Reference.cmake
cmake_minimum_required(VERSION 3.21)
function(expect_in file pattern)
    file(READ ${REFERENCE}/${file} text)
    string(FIND "${text}" "${pattern}" at)
    if(at LESS 0)
        message(FATAL_ERROR "${file} lacks: ${pattern}")
    endif()
endfunction()
expect_in(index.md "## Palette page \"Vantrel\"")
expect_in(index.md "- [TNumEdit97](TNumEdit97.md)")
expect_in(TNumEdit97.md "`#include <vantrel/components/NumEdit97.h>`")
expect_in(TNumEdit97.md "Inherits from [TPlusEdit97](TPlusEdit97.md) → [TEdit97](TEdit97.md)")
expect_in(TNumEdit97.md "| Decimal | Byte | `0` | the number of digits after the decimal separator")
expect_in(TNumEdit97.md "| OnValueChange | `void (vcl::TObject*)` |")
expect_in(TSpinEdit97.md "| Increment | Double | `0.0` |")
expect_in(TComboBox97.md "| DropDownCount | Integer | `8` |")
expect_in(TEdit.md "`#include <vantrel/vcl/StdCtrls.h>`")
# Stored order: the form writer's order, the base classes' properties first.
file(READ ${REFERENCE}/TNumEdit97.md text)
string(FIND "${text}" "| Left |" left)
string(FIND "${text}" "| DisplayFormat |" format)
string(FIND "${text}" "| Decimal |" decimal)
if(NOT (left LESS format AND format LESS decimal))
    message(FATAL_ERROR "TNumEdit97.md does not list its properties in stored order")
endif()
foreach(picture TNumEdit97.png TNumEdit97-focused.png TNumEdit97-disabled.png TComboBox97.png TLabel.png)
    if(NOT EXISTS ${REFERENCE}/${picture})
        message(FATAL_ERROR "the reference has no ${picture}")
    endif()
endforeach()
# A graphic control cannot take the focus; a base class has no picture.
foreach(picture TLabel-focused.png TCustomEdit.png)
    if(EXISTS ${REFERENCE}/${picture})
        message(FATAL_ERROR "the reference has ${picture}")
    endif()
endforeach()
