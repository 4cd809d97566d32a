# SPDX-License-Identifier: MIT
# The installed header tree. Each public header is copied at build time to
# <build>/include/vantrel/<layer>/<name>, its includes of other layers spelled
# "vantrel/<layer>/...", so that a program adds one include root and writes
# <vantrel/vcl/Forms.h>, whether it uses the build tree or an installed copy.
# The sources themselves keep their in-tree spelling ("vcl/Forms.h").
#
#   vantrel_public_headers(<layer> <header>...)   in the layer's folder
#
# A public header may include only public headers (the copy step refuses
# anything else), and every class and free function it declares carries
# VANTREL_API (platform/win/Export.h).
set(VANTREL_HEADER_ROOT ${PROJECT_BINARY_DIR}/include)
# Where the resource tables find vantrel/win/Resources.h (cmake/AddResources.cmake).
set(VANTREL_RESOURCE_INCLUDE_DIR ${VANTREL_HEADER_ROOT})
set(_VANTREL_HEADER_COPY ${CMAKE_CURRENT_LIST_DIR}/PublicHeader.cmake)
add_custom_target(vantrel_headers ALL)

# The version, generated from the project's.
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${PROJECT_BINARY_DIR}/version/vantrel/Version.h @ONLY)

function(vantrel_public_headers layer)
    foreach(h IN LISTS ARGN)
        set_property(GLOBAL APPEND PROPERTY VANTREL_PUBLIC_HEADERS "${layer}/${h}")
        set_property(GLOBAL APPEND PROPERTY VANTREL_PUBLIC_HEADER_FILES "${CMAKE_CURRENT_SOURCE_DIR}/${h}")
    endforeach()
endfunction()

# Called once, after every layer: the copy commands and their install rule.
function(vantrel_header_tree)
    get_property(names GLOBAL PROPERTY VANTREL_PUBLIC_HEADERS)
    get_property(files GLOBAL PROPERTY VANTREL_PUBLIC_HEADER_FILES)
    set(list ${PROJECT_BINARY_DIR}/public_headers.txt)
    string(REPLACE ";" "\n" text "${names}")
    file(WRITE ${list} "${text}\n")
    set(outputs)
    foreach(name file IN ZIP_LISTS names files)
        set(out ${VANTREL_HEADER_ROOT}/vantrel/${name})
        add_custom_command(
            OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DNAME=${name} -DPUBLIC=${list}
                    -P ${_VANTREL_HEADER_COPY}
            DEPENDS ${file} ${list} ${_VANTREL_HEADER_COPY}
            COMMENT "Public header vantrel/${name}"
            VERBATIM)
        list(APPEND outputs ${out})
    endforeach()
    target_sources(vantrel_headers PRIVATE ${outputs})
    install(DIRECTORY ${VANTREL_HEADER_ROOT}/vantrel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(FILES ${PROJECT_BINARY_DIR}/version/vantrel/Version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantrel)
endfunction()
