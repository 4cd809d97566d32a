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
