# SPDX-License-Identifier: MIT
# The random-use test: a few seeds on the demo's forms and on a form with
# every control, briefly; longer runs are in the README. Included from
# tests/CMakeLists.txt.
set(_random_dir ${CMAKE_CURRENT_LIST_DIR})
add_executable(random_use ${_random_dir}/random_use.cpp ${_random_dir}/RandomUse.cpp)
target_link_libraries(random_use PRIVATE orlenby_forms vantrel_script vcl_static)
orlenby_resources(random_use)
foreach(form demo seven)
    set(_form ${form})
    if(form STREQUAL "seven")
        set(_form ${_random_dir}/seven.dfm)
    endif()
    foreach(seed 1 2 3)
        add_test(NAME random_use.${form}.${seed} COMMAND random_use --form ${_form} --seed ${seed} --steps 2000)
        set_tests_properties(random_use.${form}.${seed} PROPERTIES
            ENVIRONMENT "VANTREL_BACKEND=headless;LC_ALL=C;LANG=C"
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endforeach()
endforeach()

# The designer's random user: each seed ends in a save that must open again
# to the same text, and that the registration host then shows with the
# package.
add_executable(random_design ${_random_dir}/random_design.cpp)
target_link_libraries(random_design PRIVATE vantrel_designer vantrel_script vantrel_static toolbar97_static)
vantrel_package_resources(random_design)
foreach(seed 1 2 3)
    add_test(NAME random_design.${seed}
             COMMAND random_design --seed ${seed} --steps 400 --save random_design-${seed}.vfm)
    add_test(NAME random_design.${seed}.host
             COMMAND vantrel-host $<TARGET_FILE:Vantrel> --form random_design-${seed}.vfm)
    set_tests_properties(random_design.${seed} PROPERTIES FIXTURES_SETUP random_design_${seed})
    set_tests_properties(random_design.${seed}.host PROPERTIES FIXTURES_REQUIRED random_design_${seed})
    set_tests_properties(random_design.${seed} random_design.${seed}.host PROPERTIES
        ENVIRONMENT "VANTREL_BACKEND=headless;LC_ALL=C;LANG=C"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endforeach()
