# SPDX-License-Identifier: MIT
# One layer = one folder = one position-independent object library, plus a static
# library of the same objects for the programs and tests that link it in.
# vantrel_layer(NAME DIR <dir> [SOURCES <globs...>] [DEPS <layers...>] [LIBS <libs...>] [EXCLUDE <regex>])
# SOURCES names the layer's sources as globs relative to DIR; without it,
# every .cpp file below DIR is one.
function(vantrel_layer name)
    cmake_parse_arguments(L "" "DIR;EXCLUDE" "SOURCES;DEPS;LIBS" ${ARGN})
    if(L_SOURCES)
        list(TRANSFORM L_SOURCES PREPEND ${L_DIR}/)
        file(GLOB srcs CONFIGURE_DEPENDS ${L_SOURCES})
    else()
        file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
    endif()
    if(L_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "${L_EXCLUDE}")
    endif()
    add_library(${name}_obj OBJECT ${srcs})
    target_include_directories(${name}_obj PUBLIC ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}
                                                  ${PROJECT_BINARY_DIR}/version)
    foreach(dep IN LISTS L_DEPS)
        target_link_libraries(${name}_obj PUBLIC ${dep}_obj)
    endforeach()
    if(L_LIBS)
        target_link_libraries(${name}_obj PUBLIC ${L_LIBS})
    endif()
    add_library(${name}_static STATIC $<TARGET_OBJECTS:${name}_obj>)
    target_link_libraries(${name}_static PUBLIC ${name}_obj)
    foreach(dep IN LISTS L_DEPS)
        target_link_libraries(${name}_static PUBLIC ${dep}_static)
    endforeach()
endfunction()

# A GoogleTest executable from every .cpp file of a test folder.
function(vantrel_test_suite name dir)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "VANTREL_BACKEND=headless")
endfunction()

# What every shared library of ours has: the version in its file name
# (libvantrel-vcl.so.1), dependencies found beside it once installed, only the
# public header tree for its users, and a Vantrel:: name as after find_package.
# OUTPUT_NAME keeps generic layer names out of a shared library folder.
# vantrel_shared_library(<target> [ALIAS <name>] [OUTPUT_NAME <file name>])
function(vantrel_shared_library target)
    cmake_parse_arguments(S "" "ALIAS;OUTPUT_NAME" "" ${ARGN})
    if(NOT S_ALIAS)
        set(S_ALIAS ${target})
    endif()
    if(S_OUTPUT_NAME)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${S_OUTPUT_NAME})
    endif()
    set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                                               INSTALL_RPATH "$ORIGIN")
    target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${VANTREL_HEADER_ROOT}>
                                                   $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/version>
                                                   $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_compile_features(${target} INTERFACE cxx_std_20)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        # A static library's users link what its objects need; installed, the
        # package's config file finds the same system libraries again.
        target_link_libraries(${target} INTERFACE PkgConfig::FREETYPE PkgConfig::FONTCONFIG PkgConfig::PNG
                                                  PkgConfig::JPEG ${CMAKE_DL_LIBS})
    elseif(NOT VANTREL_SANITIZE AND NOT VANTREL_FUZZ)
        # A symbol a header promises but no library exports fails here, not in a user's link. Sanitized
        # builds (VANTREL_SANITIZE, and the fuzz preset's flags) leave the sanitizer runtime's symbols to
        # the program, so they cannot check this.
        target_link_options(${target} PRIVATE "LINKER:--no-undefined")
    endif()
    add_dependencies(${target} vantrel_headers)
    add_library(Vantrel::${S_ALIAS} ALIAS ${target})
    set_property(GLOBAL APPEND PROPERTY VANTREL_EXPORTED_TARGETS ${target})
endfunction()
