# SPDX-License-Identifier: MIT
# The SDL display backend's tests: unit tests on SDL's dummy video driver, and
# display tests, each a session played as real X input under Xvfb and compared
# with the same session replayed headless.
pkg_check_modules(X11 IMPORTED_TARGET x11)

add_executable(display_probe ${CMAKE_CURRENT_LIST_DIR}/display_probe.cpp)
target_link_libraries(display_probe PRIVATE vantrel_testing)

add_executable(test_sdl ${CMAKE_CURRENT_LIST_DIR}/sdl_backend_test.cpp ${CMAKE_CURRENT_LIST_DIR}/display_session_test.cpp)
# The tests call SDL themselves as well as through the backend's table; both
# reach the one copy of the library in the process.
target_link_libraries(test_sdl PRIVATE vantrel_testing PkgConfig::SDL2 GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_sdl DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;VANTREL_BACKEND=")

if(X11_FOUND)
    add_executable(display_driver ${CMAKE_CURRENT_LIST_DIR}/display_driver.cpp)
    target_link_libraries(display_driver PRIVATE vantrel_testing PkgConfig::X11 PkgConfig::PNG)
endif()

# vantrel_display_test(<test name> <program target> <session file>): the
# program must call win::StartDisplaySession() at start-up.
function(vantrel_display_test name program session)
    if(NOT TARGET display_driver)
        message(STATUS "${name}: no X11 development files, so no display test")
        return()
    endif()
    add_test(NAME ${name}
             COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_display_test.sh $<TARGET_FILE:${program}> ${session}
                     $<TARGET_FILE:display_driver> ${CMAKE_CURRENT_BINARY_DIR}/${name})
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
endfunction()

vantrel_display_test(display_probe_session display_probe ${CMAKE_CURRENT_LIST_DIR}/probe.session)

# The additional controls on both backends.
add_executable(display_additional ${CMAKE_CURRENT_LIST_DIR}/display_additional.cpp)
target_link_libraries(display_additional PRIVATE vantrel_testing vcl_static)
vantrel_display_test(display_additional_session display_additional ${CMAKE_CURRENT_LIST_DIR}/additional.session)

# The demonstration program as it starts on a display.
if(TARGET orlenby-bench)
    vantrel_display_test(display_orlenby_session orlenby-bench ${CMAKE_CURRENT_LIST_DIR}/demo.session)
    vantrel_display_test(display_orlenby_menu orlenby-bench ${CMAKE_CURRENT_LIST_DIR}/menu.session)
    # A window manager that starts after the program takes over its frames.
    add_test(NAME display_orlenby_window_manager
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_wm_test.sh $<TARGET_FILE:orlenby-bench>
                     ${CMAKE_CURRENT_BINARY_DIR}/display_orlenby_window_manager)
    set_tests_properties(display_orlenby_window_manager PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)
endif()
if(TARGET orlenby)
    # Without its SDL library the program chooses the headless backend, with
    # one line saying why, and goes on.
    add_test(NAME orlenby_without_sdl_library
             COMMAND ${CMAKE_COMMAND} -E env VANTREL_BACKEND=sdl VANTREL_SDL_LIBRARY=libvantrel-no-such-sdl.so
                     $<TARGET_FILE:orlenby> --screenshot ${CMAKE_CURRENT_BINARY_DIR}/without_sdl.png)
    set_tests_properties(orlenby_without_sdl_library PROPERTIES
        PASS_REGULAR_EXPRESSION "vantrel: no display \\(cannot load libvantrel-no-such-sdl.so[^\n]*\\); running headless")
    # A DISPLAY that nothing listens on is no display, though SDL would run
    # on its offscreen driver: the program ends with its headless screenshot
    # instead of waiting on windows nobody can see.
    add_test(NAME orlenby_stale_display
             COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER --unset=WAYLAND_DISPLAY --unset=VANTREL_BACKEND
                     DISPLAY=:97 $<TARGET_FILE:orlenby> --screenshot ${CMAKE_CURRENT_BINARY_DIR}/stale_display.png)
    set_tests_properties(orlenby_stale_display PROPERTIES TIMEOUT 20
        PASS_REGULAR_EXPRESSION "vantrel: no display \\(cannot open display \":97\"")
endif()
