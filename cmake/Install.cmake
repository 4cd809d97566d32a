# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix:
#   include/vantrel/...            the public header tree and Version.h
#   lib/libvantrel-vcl.so.1 ...    the shared libraries, finding each other by $ORIGIN
#   lib/cmake/Vantrel/             VantrelConfig.cmake, its version file, the targets
#                                  Vantrel::vcl, ::toolbar97, ::Vantrel, ::script and
#                                  ::respack, and vantrel_add_resources/vantrel_resources
#   lib/pkgconfig/vantrel.pc, vantrel-script.pc
#   bin/vantrel-host, bin/vantrel-designer, bin/orlenby
#                                  programs, finding the libraries in ../lib
#   libexec/vantrel/respack        the resource compiler the CMake functions run
#   share/vantrel/resources/       the package's resource sources
#   share/doc/vantrel/             README, guide, script language, architecture, CHANGELOG, LICENSE
#   share/man/man1/                orlenby.1, vantrel-host.1, vantrel-designer.1
include(CMakePackageConfigHelpers)
set(_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel)

vantrel_header_tree()
get_property(_libraries GLOBAL PROPERTY VANTREL_EXPORTED_TARGETS)
install(TARGETS ${_libraries} EXPORT VantrelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS respack EXPORT VantrelTargets RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vantrel)
foreach(program vantrel-host vantrel-designer orlenby)
    if(TARGET ${program})
        set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()
install(EXPORT VantrelTargets NAMESPACE Vantrel:: DESTINATION ${_cmake_dir})

# Manual pages, made from each program's --help when the build can run it.
if(NOT CMAKE_CROSSCOMPILING)
    set(_man_summaries
        "orlenby|the demonstration program of Vantrel's flat-look input controls"
        "vantrel-host|load Vantrel component packages, show form descriptions and run scripts on them"
        "vantrel-designer|design Vantrel form descriptions")
    set(_man_pages "")
    foreach(entry IN LISTS _man_summaries)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 program)
        list(GET entry 1 summary)
        if(TARGET ${program})
            set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
            add_custom_command(OUTPUT ${page}
                COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program}
                        "-DSUMMARY=${summary}" -DVERSION=${PROJECT_VERSION} -DDOCDIR=${CMAKE_INSTALL_FULL_DOCDIR}
                        -DOUT=${page} -P ${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake
                DEPENDS ${program} ${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake
                COMMENT "Manual page of ${program}" VERBATIM)
            list(APPEND _man_pages ${page})
        endif()
    endforeach()
    add_custom_target(vantrel_man_pages ALL DEPENDS ${_man_pages})
    install(FILES ${_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The documentation a user reads without the sources, the class reference with it.
if(TARGET vantrel_reference)
    install(DIRECTORY ${VANTREL_REFERENCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/reference)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/docs/guide.md ${PROJECT_SOURCE_DIR}/docs/script.md
              ${PROJECT_SOURCE_DIR}/docs/architecture.md ${PROJECT_SOURCE_DIR}/docs/writing-a-control.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(BUILD_SHARED_LIBS)
    set(VANTREL_STATIC OFF)
else()
    set(VANTREL_STATIC ON)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VantrelConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VantrelConfig.cmake
                              INSTALL_DESTINATION ${_cmake_dir}
                              PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VantrelConfig.cmake ${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/AddResources.cmake ${CMAKE_CURRENT_LIST_DIR}/ResourceTable.cmake
              ${PROJECT_SOURCE_DIR}/components/package/resources/resources.cmake
        DESTINATION ${_cmake_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/components/package/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel/resources
        FILES_MATCHING PATTERN "*.txt")

# The .pc files find the prefix from their own place, <libdir>/pkgconfig, so an
# install can move (and a DESTDIR install is usable); that takes one ".." per
# folder of the library directory, lib/ or lib/<multiarch triplet>/ alike.
# Absolute install directories are written as they are.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(VANTREL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
    set(VANTREL_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
    set(VANTREL_PC_PREFIX "\${pcfiledir}/..")
    string(REPLACE "/" ";" _libdir_parts "${CMAKE_INSTALL_LIBDIR}")
    foreach(_part IN LISTS _libdir_parts)
        if(NOT _part STREQUAL "" AND NOT _part STREQUAL ".")
            string(APPEND VANTREL_PC_PREFIX "/..")
        endif()
    endforeach()
    set(VANTREL_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
    set(VANTREL_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
    set(VANTREL_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
foreach(pc vantrel vantrel-script)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The quick path to one .deb of the whole install (`cpack -G DEB` in a build
# tree); debian/ makes the split packages a distribution takes. SDL2 is opened
# at run time, so no dependency scan can see it: it is named here.
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_CONTACT "The Vantrel developers <vantrel@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Flat-look input controls for C++ form applications")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-2.0-0)
include(CPack)
