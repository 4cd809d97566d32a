# SPDX-License-Identifier: MIT
# The class reference: a Markdown page per registered class with pictures drawn
# headless, made by vantrel-host from the class registry at build time (and
# installed with the documentation). It needs the component package as a shared
# library to load.
if(TARGET vantrel-host AND BUILD_SHARED_LIBS)
    set(VANTREL_REFERENCE_DIR ${PROJECT_BINARY_DIR}/reference)
    add_custom_command(OUTPUT ${VANTREL_REFERENCE_DIR}/index.md
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${VANTREL_REFERENCE_DIR}
        COMMAND ${CMAKE_COMMAND} -E env VANTREL_BACKEND=headless VANTREL_FONT_CACHE=off
                $<TARGET_FILE:vantrel-host> $<TARGET_FILE:Vantrel> --reference ${VANTREL_REFERENCE_DIR}
                --headers ${VANTREL_HEADER_ROOT} --describe ${PROJECT_SOURCE_DIR}/docs/reference/properties.txt
        DEPENDS vantrel-host Vantrel vantrel_headers ${PROJECT_SOURCE_DIR}/docs/reference/properties.txt
        COMMENT "Class reference in ${VANTREL_REFERENCE_DIR}" VERBATIM)
    add_custom_target(vantrel_reference ALL DEPENDS ${VANTREL_REFERENCE_DIR}/index.md)
endif()

# The API reference from the public headers' /// comments, when Doxygen is
# installed: `cmake --build --preset dev --target docs` writes build/dev/docs/html.
# In a parent project the target is vantrel_docs, so as not to take its name.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
    return()
endif()
set(_docs_target docs)
if(NOT PROJECT_IS_TOP_LEVEL)
    set(_docs_target vantrel_docs)
endif()
get_property(_docs_headers GLOBAL PROPERTY VANTREL_PUBLIC_HEADER_FILES)
set(DOXYGEN_PROJECT_NAME Vantrel)
set(DOXYGEN_PROJECT_NUMBER ${PROJECT_VERSION})
set(DOXYGEN_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/docs)
set(DOXYGEN_EXTRACT_ALL YES)
set(DOXYGEN_EXTRACT_PRIVATE NO)
set(DOXYGEN_MACRO_EXPANSION YES)
set(DOXYGEN_EXPAND_ONLY_PREDEF YES)
# The enumeration macros expand to the enumeration alone and VCL_CLASS to the
# access it leaves: the type information they add is not the API a reader
# looks up.
set(DOXYGEN_PREDEFINED "VANTREL_API=" "VCL_ENUM(Type_, ...)=enum Type_ { __VA_ARGS__ };"
                       "VCL_ENUM_TYPED(Type_, Underlying_, ...)=enum Type_ : Underlying_ { __VA_ARGS__ };"
                       "VCL_CLASS(ClassName_)=private:")
set(DOXYGEN_STRIP_FROM_INC_PATH ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tools)
set(DOXYGEN_FULL_PATH_NAMES YES)
set(DOXYGEN_STRIP_FROM_PATH ${PROJECT_SOURCE_DIR})
set(DOXYGEN_USE_MDFILE_AS_MAINPAGE ${PROJECT_SOURCE_DIR}/docs/guide.md)
set(DOXYGEN_WARN_IF_UNDOCUMENTED NO)
set(DOXYGEN_QUIET YES)
doxygen_add_docs(${_docs_target} ${_docs_headers} ${PROJECT_SOURCE_DIR}/docs/guide.md
                 ${PROJECT_SOURCE_DIR}/docs/script.md ${PROJECT_SOURCE_DIR}/docs/architecture.md
                 COMMENT "API reference in ${PROJECT_BINARY_DIR}/docs/html")
