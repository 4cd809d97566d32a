# SPDX-License-Identifier: MIT
# The component package through the registration host: its record, palette and
# resources, and forms of its controls driven by scripts. One ctest test per
# NAME.script of this folder, run by ../RunScript.cmake with @PACKAGE@ standing
# for libVantrel.so. Included from tests/CMakeLists.txt.
set(_vantrel_host_dir ${CMAKE_CURRENT_LIST_DIR})
file(GLOB _vantrel_host_scripts CONFIGURE_DEPENDS ${_vantrel_host_dir}/*.script)
foreach(script IN LISTS _vantrel_host_scripts)
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME vantrel_host.${name}
             COMMAND ${CMAKE_COMMAND}
                     -DHOST=$<TARGET_FILE:vantrel-host>
                     -DSCRIPT=${script}
                     -DPACKAGE=$<TARGET_FILE:Vantrel>
                     -DODD= -DBADRECORD= -DNORECORD=
                     -DOUT=${CMAKE_CURRENT_BINARY_DIR}/vantrel_host/${name}
                     -P ${_vantrel_host_dir}/../RunScript.cmake)
    set_tests_properties(vantrel_host.${name} PROPERTIES ENVIRONMENT "VANTREL_BACKEND=headless")
endforeach()
