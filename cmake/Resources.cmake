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
set(_VANTREL_RESOURCE_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/ResourceTable.cmake)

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
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/vantrel_resources)
    set(source ${dir}/${target}_resources.cpp)
    set(manifest ${dir}/${target}.manifest)
    set_property(TARGET ${target} PROPERTY VANTREL_RESOURCE_TABLE ${source})
    # Written at generate time, so later calls for the same target are in it too.
    file(GENERATE OUTPUT ${manifest}
         CONTENT "$<JOIN:$<TARGET_PROPERTY:${target},VANTREL_RESOURCE_LIST>,\n>\n")
    add_custom_command(
        OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DOUTPUT=${source} -P ${_VANTREL_RESOURCE_GENERATOR}
        DEPENDS ${manifest} ${_VANTREL_RESOURCE_GENERATOR} $<TARGET_PROPERTY:${target},VANTREL_RESOURCE_FILES>
        COMMENT "Resource table of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${source})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE")
        # A program exports nothing by default; the table's one function must be
        # visible to the dynamic lookup.
        target_link_options(${target} PRIVATE "LINKER:--export-dynamic-symbol=vantrel_module_resources")
    endif()
endfunction()
