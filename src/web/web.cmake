# The program as a web page (scripts/web-build.sh builds it with Qt for WebAssembly).
if(NOT EMSCRIPTEN)
    return()
endif()

# In the application library, whose set-up calls prepareForBrowser(): the tests' browser
# builds (web/unit-tests.cmake) get them with it.
target_sources(loopdemo_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/browser.h ${CMAKE_CURRENT_LIST_DIR}/browser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagecontrols.h ${CMAKE_CURRENT_LIST_DIR}/pagecontrols.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagefaces.h ${CMAKE_CURRENT_LIST_DIR}/pagefaces.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagewindow.h ${CMAKE_CURRENT_LIST_DIR}/pagewindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowstate.h ${CMAKE_CURRENT_LIST_DIR}/windowstate.cpp)

# The input box's exec() waits in a nested event loop, which a browser allows only when the
# program can give the page back its thread in the middle of a call: Asyncify. It makes the
# wasm larger and the link slow, and it needs the optimiser: linked at -O1 the tests that show
# windows stop at an "unreachable"; at -Oz everything runs, and the wasm is 2 % smaller than at
# -Os.
target_link_options(loopdemo PRIVATE "SHELL:-s ASYNCIFY" -Oz)

# The faces the design names travel with the page, packed beside the wasm and unpacked into the
# program's file system before main() runs (pagefaces.cpp registers them).
# Liberation Mono is in liberation2/ on Debian 12 and in liberation/ on Debian 13.
find_file(LOOPDEMO_WEB_MONO LiberationMono-Bold.ttf
    PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(LOOPDEMO_WEB_FACES
    /usr/share/wine/fonts/tahoma.ttf
    /usr/share/wine/fonts/tahomabd.ttf
    ${LOOPDEMO_WEB_MONO}
    CACHE STRING "The faces the page brings along")
foreach(face IN LISTS LOOPDEMO_WEB_FACES)
    if(NOT EXISTS "${face}")
        message(FATAL_ERROR "The page needs the face ${face} (scripts/install-deps.sh web)")
    endif()
    get_filename_component(name "${face}" NAME)
    target_link_options(loopdemo PRIVATE "SHELL:--preload-file ${face}@/fonts/${name}")
    set_property(TARGET loopdemo APPEND PROPERTY LINK_DEPENDS "${face}")
endforeach()

# Qt's own Russian texts (the text boxes' menus), where the program looks for them beside itself.
# (LOOPDEMO_QTBASE_RU, found in src/CMakeLists.txt.)
target_link_options(loopdemo PRIVATE
    "SHELL:--preload-file ${LOOPDEMO_QTBASE_RU}@/translations/qtbase_ru.qm")

# The page around the program, with the project's description in it.
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html @ONLY)
