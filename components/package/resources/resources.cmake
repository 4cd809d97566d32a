# SPDX-License-Identifier: MIT
# The component package's resources: the build makes every binary resource from
# the readable sources next to this file with respack, then attaches them to a
# module's resource table through vantrel_add_resources (cmake/AddResources.cmake).
#
#   vantrel_package_resources(<target>)
#
# Both the package and the demo program call it, so each module carries its own
# copy; the version block says "app" for an executable and "dll" otherwise.

if(NOT VANTREL_RESOURCE_SOURCE_DIR)
    set(VANTREL_RESOURCE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
endif()
set_property(GLOBAL PROPERTY VANTREL_RESOURCE_SOURCE_DIR ${VANTREL_RESOURCE_SOURCE_DIR})

# Runs respack once: <output> from <source> with the given command and arguments.
function(_vantrel_respack output command source)
    get_property(VANTREL_RESPACK GLOBAL PROPERTY VANTREL_RESPACK)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${VANTREL_RESPACK} ${command} ${source} ${output} ${ARGN}
        DEPENDS ${VANTREL_RESPACK} ${source} ${_vantrel_respack_extra_depends}
        COMMENT "respack ${command} ${source}"
        VERBATIM)
endfunction()

# The demo's face pictures as .bmp files in <output_dir>: smile.bmp, frown.bmp.
# They are not package resources; the demo embeds them in its form description.
function(vantrel_face_pictures output_dir out_files)
    get_property(VANTREL_RESOURCE_SOURCE_DIR GLOBAL PROPERTY VANTREL_RESOURCE_SOURCE_DIR)
    set(files)
    foreach(face smile frown)
        _vantrel_respack(${output_dir}/${face}.bmp bmp ${VANTREL_RESOURCE_SOURCE_DIR}/faces/${face}.txt)
        list(APPEND files ${output_dir}/${face}.bmp)
    endforeach()
    set(${out_files} ${files} PARENT_SCOPE)
endfunction()

if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/AddResources.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/AddResources.cmake) # installed beside it
else()
    include(AddResources)
endif()

function(vantrel_package_resources target)
    if(NOT TARGET ${target})
        message(FATAL_ERROR "vantrel_package_resources: no target '${target}'")
    endif()
    get_property(src GLOBAL PROPERTY VANTREL_RESOURCE_SOURCE_DIR)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_package_resources)
    set(lang 1036) # every resource of the package: French (France)
    set(list)

    # Glyphs the controls load, then the palette images, one per registered class.
    foreach(name UPBITMAP DOWNBITMAP ELLIPSIS TRUETYPESIGN TRUETYPESIGN2 TPLUSEDIT97 TNUMEDIT97 TSPIN97 TSPINEDIT97
                 TLINKEDIT97 TCOMBOBOX97 TFONTCOMBOBOX97)
        _vantrel_respack(${out}/${name}.dib dib ${src}/${name}.txt)
        list(APPEND list RT_BITMAP ${name} ${out}/${name}.dib ${lang})
    endforeach()

    set(id 1) # of the one image of MAINICON's icon group
    _vantrel_respack(${out}/MAINICON.image icon-image ${src}/MAINICON.txt)
    _vantrel_respack(${out}/MAINICON.group icon-group ${src}/MAINICON.txt ${id})
    list(APPEND list RT_ICON "#${id}" ${out}/MAINICON.image ${lang}
                     RT_GROUP_ICON MAINICON ${out}/MAINICON.group ${lang})

    _vantrel_respack(${out}/DESCRIPTION.bin text ${src}/description.txt)
    # The option record reads the description file, so it is remade when that changes.
    set(_vantrel_respack_extra_depends ${src}/description.txt)
    _vantrel_respack(${out}/PACKAGEOPTIONS.bin options ${src}/packageoptions.txt)
    unset(_vantrel_respack_extra_depends)
    list(APPEND list RT_RCDATA DESCRIPTION ${out}/DESCRIPTION.bin ${lang}
                     RT_RCDATA PACKAGEOPTIONS ${out}/PACKAGEOPTIONS.bin ${lang})

    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE")
        set(fileType app)
    else()
        set(fileType dll)
    endif()
    _vantrel_respack(${out}/VERSION.bin version ${src}/version.txt --file-type ${fileType})
    list(APPEND list RT_VERSION "#1" ${out}/VERSION.bin ${lang})

    vantrel_add_resources(${target} RESOURCES ${list})

    # The controls find their glyphs through this module's copy of one symbol,
    # so a program that links them in without calling this function fails to
    # link, naming what it is missing, instead of drawing buttons without glyphs.
    set(anchor ${out}/package_anchor.cpp)
    file(WRITE ${anchor}.in "// Generated: marks the module that carries the package's resources.\n"
               "extern \"C\" {\n__attribute__((visibility(\"hidden\"))) extern const char "
               "vantrel_static_needs_vantrel_package_resources;\n"
               "const char vantrel_static_needs_vantrel_package_resources = 0;\n}\n")
    configure_file(${anchor}.in ${anchor} COPYONLY)
    target_sources(${target} PRIVATE ${anchor})
endfunction()
