# Given to the wasm build of the test suite as CMAKE_PROJECT_INCLUDE by
# scripts/web-unit-tests.sh: once every test executable is defined, each is linked as the
# program's page is (Asyncify, for the modal boxes and QTest's waits), brings the design's faces
# along; the application setup that the probe runs (tests/probe/setup.cpp) prepares the page.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL loopdemo_web_unit_tests)

function(loopdemo_web_unit_tests)
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "EXECUTABLE")
            continue()
        endif()
        target_link_options(${target} PRIVATE "SHELL:-s ASYNCIFY" -Os)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if(NOT "loopdemo_probe" IN_LIST libraries)
            continue() # the number tests have no fonts to draw
        endif()
        foreach(face IN LISTS LOOPDEMO_WEB_FACES)
            get_filename_component(name "${face}" NAME)
            target_link_options(${target} PRIVATE "SHELL:--preload-file ${face}@/fonts/${name}")
        endforeach()
    endforeach()
endfunction()

