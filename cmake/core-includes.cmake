# The build's check that src/core includes only its own folder, Qt Core and the standard library.
# An include path cannot say it: Qt Core's path is Qt's common include folder, where
# <QtGui/QColor> resolves too, and the compiler's own path holds every installed library's
# headers, where "panel.h" is ncurses' when core has none of that name. So every header that
# core's files reach (the preprocessor's dependency list, -M) must be in core's folder or among
# the headers that Qt Core and the standard library reach themselves (cmake/core-reference.cpp,
# preprocessed with the same flags), or in Qt Core's own folder.
#
# cmake -DCOMPILER=... -DFLAGS=... -DINCLUDES=a|b -DDEFINES=a|b -DCORE=src/core
#       -DREFERENCE=cmake/core-reference.cpp -P core-includes.cmake
cmake_minimum_required(VERSION 3.25)

separate_arguments(flags UNIX_COMMAND "${FLAGS}")
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" defines "${DEFINES}")
set(args ${flags} -std=c++20)
foreach(dir IN LISTS includes)
    list(APPEND args "-I${dir}")
endforeach()
foreach(def IN LISTS defines)
    list(APPEND args "-D${def}")
endforeach()

# The headers one file reaches, each by its real path.
function(headers_of file out)
    execute_process(COMMAND ${COMPILER} ${args} -x c++ -M "${file}"
        OUTPUT_VARIABLE deps ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "core-includes: the preprocessor fails on ${file}:\n${errors}")
    endif()
    string(REPLACE "\\\n" " " deps "${deps}")
    string(REGEX REPLACE "^[^:]*: " "" deps "${deps}")
    string(REGEX REPLACE "[ \t\r\n]+" ";" deps "${deps}")
    set(paths "")
    foreach(dep IN LISTS deps)
        if(dep STREQUAL "" OR dep STREQUAL "${file}")
            continue()
        endif()
        file(REAL_PATH "${dep}" real)
        list(APPEND paths "${real}")
    endforeach()
    set(${out} "${paths}" PARENT_SCOPE)
endfunction()

headers_of("${REFERENCE}" allowed)
# Qt Core's own folder whole: its class-named headers (<QtGlobal>, <QStringView>) forward to the
# ones the reference reaches.
set(qt_core_dirs "")
foreach(header IN LISTS allowed)
    cmake_path(GET header PARENT_PATH dir)
    cmake_path(GET dir FILENAME name)
    if(name STREQUAL "QtCore")
        list(APPEND qt_core_dirs "${dir}")
    endif()
endforeach()
list(REMOVE_DUPLICATES qt_core_dirs)
file(REAL_PATH "${CORE}" core)
file(GLOB files "${core}/*.cpp" "${core}/*.h")
set(status 0)
foreach(file IN LISTS files)
    headers_of("${file}" reached)
    # The first header outside is the one the file (or a header of core) names; what it brings
    # after it would only repeat the news.
    foreach(header IN LISTS reached)
        cmake_path(IS_PREFIX core "${header}" NORMALIZE inside)
        cmake_path(GET header PARENT_PATH dir)
        if(NOT inside AND NOT header IN_LIST allowed AND NOT dir IN_LIST qt_core_dirs)
            message(NOTICE "${file} reaches ${header}, a header outside src/core, Qt Core and "
                "the standard library")
            set(status 1)
            break()
        endif()
    endforeach()
endforeach()
if(status)
    message(FATAL_ERROR "core-includes: src/core includes a header it must not: the core builds "
        "on Qt Core alone (docs/layout.md)")
endif()
