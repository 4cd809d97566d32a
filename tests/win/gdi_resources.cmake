# SPDX-License-Identifier: MIT
# Resources of the window-system tests: the test program's own table, and a
# small shared library with a table of its own, to show that each module finds
# its own copy. Included from tests/CMakeLists.txt.
include(AddResources)

set(_gdi_data ${CMAKE_CURRENT_LIST_DIR}/gdi_data)
set(_gdi_out ${CMAKE_CURRENT_BINARY_DIR}/gdi_data)

# A file made at build time, as the package's bitmaps are.
add_custom_command(
    OUTPUT ${_gdi_out}/built.bmp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_gdi_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${_gdi_data}/three_by_two.bmp ${_gdi_out}/built.bmp
    DEPENDS ${_gdi_data}/three_by_two.bmp
    VERBATIM)

vantrel_add_resources(test_win RESOURCES
    RT_BITMAP TESTBITMAP ${_gdi_out}/built.bmp 1036
    RT_RCDATA GREETING ${_gdi_data}/greeting_fr.txt 1036
    RT_RCDATA GREETING ${_gdi_data}/greeting_en.txt 1033)
# A second call for the same module adds to the same table.
vantrel_add_resources(test_win RESOURCES
    RT_GROUP_ICON TESTICON ${_gdi_data}/icon_group.bin 1036
    RT_ICON "#7" ${_gdi_data}/icon_image.bin 1036
    RT_GROUP_ICON TWOSIZES ${_gdi_data}/icon_group2.bin 1036
    RT_ICON "#8" ${_gdi_data}/icon_image8.bin 1036)

# The module's source is .cc so that the test folder's *.cpp glob leaves it out.
add_library(gdi_test_module SHARED ${CMAKE_CURRENT_LIST_DIR}/gdi_module/module.cc)
vantrel_add_resources(gdi_test_module RESOURCES
    RT_BITMAP TESTBITMAP ${_gdi_data}/module_bitmap.bmp 1036)
target_link_libraries(test_win PRIVATE gdi_test_module)
