# SPDX-License-Identifier: MIT
# The main form drawn with fonts looked up by fontconfig, with the answers
# being kept (a first start) and with kept answers (a later start) must be the
# same picture. Run with -DORLENBY=... -DOUT=folder.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(runs "off;${OUT}/store;${OUT}/store")
set(i 0)
foreach(store IN LISTS runs)
    math(EXPR i "${i} + 1")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env VANTREL_FONT_CACHE=${store} VANTREL_BACKEND=headless
                ${ORLENBY} --headless --screenshot ${OUT}/run${i}.png
        RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "run ${i} (VANTREL_FONT_CACHE=${store}) ended with ${code}")
    endif()
endforeach()
file(GLOB kept ${OUT}/store/fonts-*.txt)
if(NOT kept)
    message(FATAL_ERROR "no font answers were kept in ${OUT}/store")
endif()
foreach(n 2 3)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/run1.png ${OUT}/run${n}.png
                    RESULT_VARIABLE differ)
    if(differ)
        message(FATAL_ERROR "run ${n} drew another picture than run 1 (see ${OUT})")
    endif()
endforeach()
