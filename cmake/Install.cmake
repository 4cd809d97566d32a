# What `cmake --install` puts under the prefix:
#   include/vantrel/...            the public header tree and Version.h
#   lib/libvcl.so.1 ...            the shared libraries, finding each other by $ORIGIN
#   lib/cmake/Vantrel/             VantrelConfig.cmake, its version file, the targets
#                                  Vantrel::vcl, ::toolbar97, ::Vantrel, ::script and
#                                  ::respack, and vantrel_add_resources/vantrel_resources
#   lib/pkgconfig/vantrel.pc
#   bin/vantrel-host, bin/vantrel-designer, bin/orlenby  programs, finding the libraries in ../lib
#   libexec/vantrel/respack        the resource compiler the CMake functions run
#   share/vantrel/resources/       the package's resource sources
include(CMakePackageConfigHelpers)
set(_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel)

vantrel_header_tree()
get_property(_libraries GLOBAL PROPERTY VANTREL_EXPORTED_TARGETS)
install(TARGETS ${_libraries} EXPORT VantrelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS respack EXPORT VantrelTargets RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vantrel)
foreach(program vantrel-host vantrel-designer orlenby)
    if(TARGET ${program})
        set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()
install(EXPORT VantrelTargets NAMESPACE Vantrel:: DESTINATION ${_cmake_dir})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VantrelConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VantrelConfig.cmake
                              INSTALL_DESTINATION ${_cmake_dir}
                              PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VantrelConfig.cmake ${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/Resources.cmake ${CMAKE_CURRENT_LIST_DIR}/ResourceTable.cmake
              ${PROJECT_SOURCE_DIR}/components/resources/resources.cmake
        DESTINATION ${_cmake_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/components/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel/resources
        FILES_MATCHING PATTERN "*.txt")

configure_file(${CMAKE_CURRENT_LIST_DIR}/vantrel.pc.in ${PROJECT_BINARY_DIR}/vantrel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vantrel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
