# SPDX-License-Identifier: MIT
# Resource tables built into modules.
#
#   vantrel_add_resources(<target> RESOURCES <type> <name> <file> <language> ...)
#
# <type>      RT_BITMAP, RT_RCDATA, RT_VERSION, RT_ICON, RT_GROUP_ICON, RT_STRING,
#             RT_CURSOR, RT_GROUP_CURSOR or a number.
# <name>      a string name (looked up case-insensitively) or #<id> for a numbered
#             resource (icon images are numbered; their group names them by id).
# <file>      the resource's bytes; relative paths are taken from the current
#             source directory. A file produced by a custom command of the same
#             directory is fine: the table is regenerated whenever it changes.
# <language>  a LANGID, decimal or 0x hex (1036 = French (France)).
#
# May be called several times for one target; call it in the directory that
# creates the target. Each module gets one generated source with its table and
# one exported function, vantrel_module_resources(), which the window system
# looks up in that module at run time. The table is constant data: nothing
# runs at start-up.
#
# The functions keep their settings in global properties, so that they work in
# any folder of a project that has Vantrel as a subproject.
# The table's source includes <vantrel/win/Resources.h>: from the build tree's
# header tree (cmake/PublicHeaders.cmake) or, installed, from beside this file.
if(NOT VANTREL_RESOURCE_INCLUDE_DIR)
    get_filename_component(VANTREL_RESOURCE_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR}/../../../include ABSOLUTE)
endif()
set_property(GLOBAL PROPERTY VANTREL_RESOURCE_INCLUDE_DIR ${VANTREL_RESOURCE_INCLUDE_DIR})
# The resource compiler: the build's own, or Vantrel::respack once installed.
if(NOT VANTREL_RESPACK)
    set(VANTREL_RESPACK respack)
endif()
set_property(GLOBAL PROPERTY VANTREL_RESPACK ${VANTREL_RESPACK})

function(_vantrel_resource_type spelled out)
    set(known RT_CURSOR 1 RT_BITMAP 2 RT_ICON 3 RT_STRING 6 RT_RCDATA 10 RT_GROUP_CURSOR 12 RT_GROUP_ICON 14
              RT_VERSION 16)
    list(FIND known "${spelled}" at)
    if(at GREATER_EQUAL 0)
        math(EXPR at "${at} + 1")
        list(GET known ${at} number)
    elseif(spelled MATCHES "^[0-9]+$")
        set(number ${spelled})
    else()
        message(FATAL_ERROR "vantrel_add_resources: unknown resource type '${spelled}'")
    endif()
    set(${out} ${number} PARENT_SCOPE)
endfunction()

function(vantrel_add_resources target)
    cmake_parse_arguments(R "" "" "RESOURCES" ${ARGN})
    if(NOT TARGET ${target})
        message(FATAL_ERROR "vantrel_add_resources: no target '${target}'")
    endif()
    list(LENGTH R_RESOURCES count)
    math(EXPR rest "${count} % 4")
    if(count EQUAL 0 OR NOT rest EQUAL 0)
        message(FATAL_ERROR "vantrel_add_resources(${target}): RESOURCES takes groups of <type> <name> <file> <language>")
    endif()
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 4)
        math(EXPR iname "${i} + 1")
        math(EXPR ifile "${i} + 2")
        math(EXPR ilang "${i} + 3")
        list(GET R_RESOURCES ${i} type)
        list(GET R_RESOURCES ${iname} name)
        list(GET R_RESOURCES ${ifile} file)
        list(GET R_RESOURCES ${ilang} lang)
        _vantrel_resource_type(${type} typeNumber)
        if(NOT name MATCHES "^[A-Za-z0-9_.#-]+$")
            message(FATAL_ERROR "vantrel_add_resources(${target}): bad resource name '${name}'")
        endif()
        if(lang MATCHES "^0[xX][0-9a-fA-F]+$")
            math(EXPR lang "${lang}" OUTPUT_FORMAT DECIMAL)
        elseif(NOT lang MATCHES "^[0-9]+$" OR lang GREATER 65535)
            message(FATAL_ERROR "vantrel_add_resources(${target}): bad language '${lang}' for ${name}")
        endif()
        get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        set_property(TARGET ${target} APPEND PROPERTY VANTREL_RESOURCE_LIST "${typeNumber}|${name}|${lang}|${file}")
        set_property(TARGET ${target} APPEND PROPERTY VANTREL_RESOURCE_FILES "${file}")
    endforeach()

    get_property(haveTable TARGET ${target} PROPERTY VANTREL_RESOURCE_TABLE)
    if(haveTable)
        return()
    endif()
    set(generator ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ResourceTable.cmake)
    get_property(includeDir GLOBAL PROPERTY VANTREL_RESOURCE_INCLUDE_DIR)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/vantrel_resources)
    set(source ${dir}/${target}_resources.cpp)
    set(manifest ${dir}/${target}.manifest)
    set_property(TARGET ${target} PROPERTY VANTREL_RESOURCE_TABLE ${source})
    # Written at generate time, so later calls for the same target are in it too.
    file(GENERATE OUTPUT ${manifest}
         CONTENT "$<JOIN:$<TARGET_PROPERTY:${target},VANTREL_RESOURCE_LIST>,\n>\n")
    add_custom_command(
        OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DOUTPUT=${source} -P ${generator}
        DEPENDS ${manifest} ${generator} $<TARGET_PROPERTY:${target},VANTREL_RESOURCE_FILES>
        COMMENT "Resource table of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${source})
    target_include_directories(${target} PRIVATE ${includeDir})
    if(TARGET vantrel_headers)
        add_dependencies(${target} vantrel_headers)
    endif()
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE")
        # A program exports nothing by default; the table's one function must be
        # visible to the dynamic lookup.
        target_link_options(${target} PRIVATE "LINKER:--export-dynamic-symbol=vantrel_module_resources")
    endif()
endfunction()

# Runs respack once: <output> from <source>, relative to the current source folder.
function(_vantrel_compile output command source)
    get_property(respack GLOBAL PROPERTY VANTREL_RESPACK)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    add_custom_command(OUTPUT ${output}
                       COMMAND ${respack} ${command} ${source} ${output} ${ARGN}
                       DEPENDS ${respack} ${source}
                       COMMENT "respack ${command} ${source}" VERBATIM)
endfunction()

# A program's or package's own resources, from the files people edit:
#
#   vantrel_resources(<target> [LANGUAGE <langid>]
#                     [BITMAPS <name> <file.bmp|map.txt> ...]
#                     [ICON <name> <map.txt>]
#                     [VERSION <version.txt>]
#                     [RCDATA <name> <file> ...])
#
# A .bmp bitmap goes in as it is; a .txt pixel map, the icon and the version
# source are compiled by respack (its formats: the package's own sources in
# components/package/resources/, installed under share/vantrel/resources/). The
# version block's file type follows the target: app for a program, dll
# otherwise. A form description bound to a form class goes in as RCDATA named
# after the class (TFORM1). LANGUAGE defaults to 1033 (English, US).
function(vantrel_resources target)
    cmake_parse_arguments(R "" "LANGUAGE;VERSION" "BITMAPS;ICON;RCDATA" ${ARGN})
    if(R_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "vantrel_resources(${target}): unexpected '${R_UNPARSED_ARGUMENTS}'")
    endif()
    if(NOT R_LANGUAGE)
        set(R_LANGUAGE 1033)
    endif()
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
    set(list)

    list(LENGTH R_BITMAPS n)
    math(EXPR odd "${n} % 2")
    if(odd)
        message(FATAL_ERROR "vantrel_resources(${target}): BITMAPS takes pairs of <name> <file>")
    endif()
    while(R_BITMAPS)
        list(POP_FRONT R_BITMAPS name file)
        if(file MATCHES "\\.txt$")
            _vantrel_compile(${out}/${name}.dib dib ${file})
            set(file ${out}/${name}.dib)
        endif()
        list(APPEND list RT_BITMAP ${name} ${file} ${R_LANGUAGE})
    endwhile()

    if(R_ICON)
        list(LENGTH R_ICON n)
        if(NOT n EQUAL 2)
            message(FATAL_ERROR "vantrel_resources(${target}): ICON takes <name> <map.txt>")
        endif()
        list(GET R_ICON 0 name)
        list(GET R_ICON 1 file)
        _vantrel_compile(${out}/${name}.image icon-image ${file})
        _vantrel_compile(${out}/${name}.group icon-group ${file} 1)
        list(APPEND list RT_ICON "#1" ${out}/${name}.image ${R_LANGUAGE}
                         RT_GROUP_ICON ${name} ${out}/${name}.group ${R_LANGUAGE})
    endif()

    if(R_VERSION)
        get_target_property(kind ${target} TYPE)
        set(fileType dll)
        if(kind STREQUAL "EXECUTABLE")
            set(fileType app)
        endif()
        _vantrel_compile(${out}/VERSION.bin version ${R_VERSION} --file-type ${fileType})
        list(APPEND list RT_VERSION "#1" ${out}/VERSION.bin ${R_LANGUAGE})
    endif()

    list(LENGTH R_RCDATA n)
    math(EXPR odd "${n} % 2")
    if(odd)
        message(FATAL_ERROR "vantrel_resources(${target}): RCDATA takes pairs of <name> <file>")
    endif()
    while(R_RCDATA)
        list(POP_FRONT R_RCDATA name file)
        list(APPEND list RT_RCDATA ${name} ${file} ${R_LANGUAGE})
    endwhile()

    if(NOT list)
        message(FATAL_ERROR "vantrel_resources(${target}): no resources given")
    endif()
    vantrel_add_resources(${target} RESOURCES ${list})
endfunction()

# Palette images from a folder of pixel maps named after their classes
# (TLABEL.txt): each becomes the bitmap resource of that name in <target>, so
# that a designer finds a class's image in the module that holds the class.
# The folder is read at configure time; a map added to it needs no change here.
#
#   vantrel_palette_resources(<target> <folder>)
# A static library carries no table of its own (its code goes into a
# program, whose table is the one looked up): a program that links the layers
# in statically calls this for itself to have the images.
function(vantrel_palette_resources target folder)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
        return()
    endif()
    get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB maps CONFIGURE_DEPENDS ${folder}/*.txt)
    if(NOT maps)
        message(FATAL_ERROR "vantrel_palette_resources(${target}): no pixel maps in ${folder}")
    endif()
    set(bitmaps)
    foreach(map IN LISTS maps)
        get_filename_component(name ${map} NAME_WE)
        string(TOUPPER ${name} name)
        list(APPEND bitmaps ${name} ${map})
    endforeach()
    vantrel_resources(${target} BITMAPS ${bitmaps})
endfunction()
