# SPDX-License-Identifier: MIT
# The demo's end-to-end cases: each scripts/NAME.script runs orlenby on the
# headless backend (its header gives the arguments, exit code and standard
# error; NAME.expected the standard output) through the host's case runner.
# Included from tests/CMakeLists.txt.
set(_demo_dir ${CMAKE_CURRENT_LIST_DIR})
set(_demo_out ${CMAKE_CURRENT_BINARY_DIR}/demo)
# The same number settings everywhere, whatever the machine's locale.
set(_demo_env "VANTREL_BACKEND=headless;LC_ALL=C;LANG=C")

file(GLOB _demo_scripts CONFIGURE_DEPENDS ${_demo_dir}/scripts/*.script)
foreach(script IN LISTS _demo_scripts)
    get_filename_component(name ${script} NAME_WE)
    # A case whose messages come from orlenby-bench runs that build, which
    # has the timing modes.
    set(_demo_program orlenby)
    file(STRINGS ${script} _demo_timing REGEX "^# stderr: orlenby-bench: ")
    if(_demo_timing)
        set(_demo_program orlenby-bench)
    endif()
    add_test(NAME demo.${name}
             COMMAND ${CMAKE_COMMAND}
                     -DHOST=$<TARGET_FILE:${_demo_program}>
                     -DSCRIPT=${script}
                     -DPACKAGE= -DODD= -DBADRECORD= -DNORECORD=
                     -DOUT=${_demo_out}/${name}
                     -P ${PROJECT_SOURCE_DIR}/tests/host/RunScript.cmake)
    set_tests_properties(demo.${name} PROPERTIES ENVIRONMENT "${_demo_env}")
endforeach()

# Without a display and without a script the program leaves orlenby.png of the
# main form in the current folder and says where.
file(MAKE_DIRECTORY ${_demo_out}/default_screenshot)
add_test(NAME demo.default_screenshot
         COMMAND ${CMAKE_COMMAND} -E chdir ${_demo_out}/default_screenshot $<TARGET_FILE:orlenby>)
set_tests_properties(demo.default_screenshot PROPERTIES
    ENVIRONMENT "VANTREL_BACKEND=;DISPLAY=;WAYLAND_DISPLAY=;LC_ALL=C"
    PASS_REGULAR_EXPRESSION "the main form is in .*/default_screenshot/orlenby.png")

# Font answers kept between runs change nothing that is drawn.
add_test(NAME demo.font_store_same_picture
         COMMAND ${CMAKE_COMMAND} -DORLENBY=$<TARGET_FILE:orlenby> -DOUT=${_demo_out}/font_store
                 -P ${_demo_dir}/FontStoreSamePicture.cmake)
set_tests_properties(demo.font_store_same_picture PROPERTIES ENVIRONMENT "LC_ALL=C;LANG=C")
