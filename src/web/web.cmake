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
# Asyncify instruments every function that may be on the stack when the program gives the
# thread back, and through an indirect call that is nearly every function. Those that never
# are (fonts, text shaping, regular expressions, compression, PNG, PDF, the raster painting,
# strings and locales, the styles' drawing, the text documents, files) open no box or menu,
# start no drag and wait for nothing: they go uninstrumented (asyncify-remove.txt, one name
# pattern a line, as the wasm names them; the link warns of one that matches nothing).
set(LOOPDEMO_ASYNCIFY_REMOVE ${CMAKE_CURRENT_LIST_DIR}/asyncify-remove.txt
    CACHE FILEPATH "The functions Asyncify leaves uninstrumented")
target_link_options(loopdemo PRIVATE "SHELL:-s ASYNCIFY_REMOVE=@${LOOPDEMO_ASYNCIFY_REMOVE}")
set_property(TARGET loopdemo APPEND PROPERTY LINK_DEPENDS "${LOOPDEMO_ASYNCIFY_REMOVE}")

# The linker says which members of which libraries it took and why: the page's notice names the
# licence of each of emscripten's runtime libraries linked in (scripts/web-licenses.py).
target_link_options(loopdemo PRIVATE
    "-Wl,--why-extract=${CMAKE_CURRENT_BINARY_DIR}/loopdemo.why-extract.txt")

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
# Each face travels with the characters the window, the trace table and Qt's Russian texts can
# show (Latin and Cyrillic, punctuation, arrows, signs and shapes), its hinting, embedded
# bitmaps and layout tables kept, so that every glyph comes out as from the whole face; the
# rest of its scripts (Greek, Hebrew, Arabic, Thai...) stays behind, two thirds of the page's
# data. Without fontTools (python3-fonttools) the faces go whole.
find_program(LOOPDEMO_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH)
set(LOOPDEMO_WEB_CHARACTERS
    "U+0020-007E,U+00A0-017F,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+2500-25FF,U+FFFD")
execute_process(COMMAND "${LOOPDEMO_PYTHON}" -c "import fontTools.subset"
    RESULT_VARIABLE LOOPDEMO_NO_FONTTOOLS OUTPUT_QUIET ERROR_QUIET)
if(LOOPDEMO_NO_FONTTOOLS)
    message(WARNING "No fontTools for ${LOOPDEMO_PYTHON}: the page brings its faces whole")
endif()
set(LOOPDEMO_WEB_FACE_FILES)
foreach(face IN LISTS LOOPDEMO_WEB_FACES)
    if(NOT EXISTS "${face}")
        message(FATAL_ERROR "The page needs the face ${face} (scripts/install-deps.sh web)")
    endif()
    get_filename_component(name "${face}" NAME)
    set(packed "${face}")
    if(NOT LOOPDEMO_NO_FONTTOOLS)
        set(packed ${CMAKE_CURRENT_BINARY_DIR}/faces/${name})
        add_custom_command(OUTPUT ${packed}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/faces
            COMMAND "${LOOPDEMO_PYTHON}" -m fontTools.subset "${face}"
                "--unicodes=${LOOPDEMO_WEB_CHARACTERS}" "--layout-features=*"
                --drop-tables-=EBDT,EBLC,EBSC --no-prune-unicode-ranges
                --no-prune-codepage-ranges --output-file=${packed}
            DEPENDS "${face}" VERBATIM)
    endif()
    list(APPEND LOOPDEMO_WEB_FACE_FILES ${packed})
    target_link_options(loopdemo PRIVATE "SHELL:--preload-file ${packed}@/fonts/${name}")
    set_property(TARGET loopdemo APPEND PROPERTY LINK_DEPENDS "${packed}")
endforeach()
add_custom_target(loopdemo_web_faces DEPENDS ${LOOPDEMO_WEB_FACE_FILES})
add_dependencies(loopdemo loopdemo_web_faces)

# Qt's own Russian texts (the text boxes' menus), where the program looks for them beside itself.
# (LOOPDEMO_QTBASE_RU, found in src/CMakeLists.txt.)
target_link_options(loopdemo PRIVATE
    "SHELL:--preload-file ${LOOPDEMO_QTBASE_RU}@/translations/qtbase_ru.qm")

# The page around the program, with the project's description in it.
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html @ONLY)
