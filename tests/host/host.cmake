# SPDX-License-Identifier: MIT
# The host's tests: a small package of test controls (and three packages that
# are wrong on purpose), and one ctest test per script of scripts/, run through
# RunScript.cmake. Included from tests/CMakeLists.txt.
include(AddResources)

set(_host_dir ${CMAKE_CURRENT_LIST_DIR})
set(_host_res ${_host_dir}/package/resources)
set(_host_out ${CMAKE_CURRENT_BINARY_DIR}/host)

function(_host_respack output command source)
    add_custom_command(
        OUTPUT ${output}
        COMMAND respack ${command} ${source} ${output}
        DEPENDS respack ${source}
        COMMENT "respack ${command} ${source}"
        VERBATIM)
endfunction()
_host_respack(${_host_out}/DESCRIPTION.bin text ${_host_res}/description.txt)
_host_respack(${_host_out}/THOSTSWATCH.dib dib ${_host_res}/THOSTSWATCH.txt)
_host_respack(${_host_out}/VERSION.bin version ${_host_res}/version.txt)

# Sources are .cc so that no test folder's *.cpp glob takes them.
add_library(hosttest SHARED ${_host_dir}/package/HostTest.cc ${_host_dir}/package/HostControls.cc)
target_link_libraries(hosttest PRIVATE toolbar97 vcl)
vantrel_add_resources(hosttest RESOURCES
    RT_RCDATA DESCRIPTION ${_host_out}/DESCRIPTION.bin 1036
    RT_BITMAP THOSTSWATCH ${_host_out}/THOSTSWATCH.dib 1036
    RT_VERSION "#1" ${_host_out}/VERSION.bin 1036)

add_library(hostodd SHARED ${_host_dir}/package/OddPackage.cc)
target_link_libraries(hostodd PRIVATE vcl)
vantrel_add_resources(hostodd RESOURCES
    RT_BITMAP BROKEN ${_host_res}/broken.dib 1036
    RT_VERSION "#1" ${_host_res}/broken.version 1036)

add_library(hostbadrecord SHARED ${_host_dir}/package/BadRecordPackage.cc)
target_link_libraries(hostbadrecord PRIVATE vcl)
add_library(hostnorecord SHARED ${_host_dir}/package/NoRecord.cc)

file(GLOB _host_scripts CONFIGURE_DEPENDS ${_host_dir}/scripts/*.script)
foreach(script IN LISTS _host_scripts)
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME host.${name}
             COMMAND ${CMAKE_COMMAND}
                     -DHOST=$<TARGET_FILE:vantrel-host>
                     -DSCRIPT=${script}
                     -DPACKAGE=$<TARGET_FILE:hosttest>
                     -DODD=$<TARGET_FILE:hostodd>
                     -DBADRECORD=$<TARGET_FILE:hostbadrecord>
                     -DNORECORD=$<TARGET_FILE:hostnorecord>
                     -DOUT=${_host_out}/${name}
                     -P ${_host_dir}/RunScript.cmake)
    set_tests_properties(host.${name} PROPERTIES ENVIRONMENT "VANTREL_BACKEND=headless")
endforeach()

if(TARGET vantrel_reference)
    add_test(NAME host.reference COMMAND ${CMAKE_COMMAND} -DREFERENCE=${VANTREL_REFERENCE_DIR}
                                         -P ${_host_dir}/Reference.cmake)
endif()
