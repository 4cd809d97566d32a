# SPDX-License-Identifier: MIT
# The designer's end-to-end cases: each scripts/NAME.script runs
# vantrel-designer on the headless backend with the component package, through
# the host's case runner (its header gives the arguments; NAME.expected the
# standard output, where `--save -` puts the saved description).
# Included from tests/CMakeLists.txt.
set(_designer_dir ${CMAKE_CURRENT_LIST_DIR})

# The designer's model, on the static layers.
add_executable(test_designer ${_designer_dir}/designer_test.cpp)
target_link_libraries(test_designer PRIVATE vantrel_designer vantrel_script toolbar97_static
                      GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_designer DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "VANTREL_BACKEND=headless")
set(_designer_out ${CMAKE_CURRENT_BINARY_DIR}/designer)
file(GLOB _designer_scripts CONFIGURE_DEPENDS ${_designer_dir}/scripts/*.script)
foreach(script IN LISTS _designer_scripts)
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME designer.${name}
             COMMAND ${CMAKE_COMMAND}
                     -DHOST=$<TARGET_FILE:vantrel-designer>
                     -DSCRIPT=${script}
                     -DPACKAGE=$<TARGET_FILE:Vantrel>
                     -DODD= -DBADRECORD= -DNORECORD=
                     -DOUT=${_designer_out}/${name}
                     -P ${PROJECT_SOURCE_DIR}/tests/host/RunScript.cmake)
    set_tests_properties(designer.${name} PROPERTIES ENVIRONMENT "VANTREL_BACKEND=headless;LC_ALL=C;LANG=C")
endforeach()

# Opening a form and saving it unchanged gives back the same text.
function(_designer_round_trip name form)
    add_test(NAME designer.round_trip_${name}
             COMMAND ${CMAKE_COMMAND}
                     -DDESIGNER=$<TARGET_FILE:vantrel-designer>
                     -DPACKAGE=$<TARGET_FILE:Vantrel>
                     -DFORM=${form}
                     -DOUT=${_designer_out}/round_trip_${name}.vfm
                     ${ARGN}
                     -P ${_designer_dir}/RoundTrip.cmake)
    set_tests_properties(designer.round_trip_${name} PROPERTIES ENVIRONMENT "VANTREL_BACKEND=headless;LC_ALL=C;LANG=C")
endfunction()
_designer_round_trip(about ${PROJECT_SOURCE_DIR}/demo/forms/Unit2.vfm)
# Unknown classes nested three deep and unknown lines on known classes come back as they were.
_designer_round_trip(lenient ${_designer_dir}/lenient.vfm -DLENIENT=1)
# The main form was made with French number settings; its closed combo box
# list reads the platform list box's item height, 16, where the description
# was made with 13 (a difference of the platform, not of the designer).
_designer_round_trip(main ${PROJECT_BINARY_DIR}/demo/forms/Demo.vfm
    "-DSETTINGS=decimal=, thousands=. currency=F currencyformat=3"
    "-DKNOWN=      ItemHeight = 16\n")
# Under other number settings the numeric edits show their values otherwise;
# their stored texts are saved as they were.
_designer_round_trip(main_other_settings ${PROJECT_BINARY_DIR}/demo/forms/Demo.vfm
    "-DKNOWN=      ItemHeight = 16\n")
