# Small X clients in plain Xlib, no Qt, for the tests and the benchmarks on X11: firstframe
# times a program's first painted frame; wmclose closes a window as a window manager does.
# Built by default only with the tests or the benchmarks, whose installs bring Xlib and its
# extension library (scripts/install-deps.sh test, bench), and then required. In other builds
# (the package's) each client is there, for scripts that ask for it by name, only where its
# libraries are: a fresh machine's package build has Qt's Xlib but no libxext-dev.
find_package(X11)
if(X11_FOUND)
    set(_x_clients "")
    if(LOOPDEMO_BUILD_TESTS OR LOOPDEMO_BUILD_BENCH)
        set(exclude "")
        list(APPEND _x_clients firstframe wmclose)
    else()
        set(exclude EXCLUDE_FROM_ALL)
        list(APPEND _x_clients wmclose)
        if(TARGET X11::Xext)
            list(APPEND _x_clients firstframe)
        endif()
    endif()
    if(firstframe IN_LIST _x_clients)
        add_executable(firstframe ${exclude} ${PROJECT_SOURCE_DIR}/bench/firstframe.cpp)
        target_link_libraries(firstframe PRIVATE X11::X11 X11::Xext)
    endif()
    add_executable(wmclose ${exclude} ${PROJECT_SOURCE_DIR}/bench/wmclose.cpp)
    target_link_libraries(wmclose PRIVATE X11::X11)
    foreach(client IN LISTS _x_clients)
        set_target_properties(${client} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_compile_options(${client} PRIVATE ${LOOPDEMO_WARNINGS})
    endforeach()
endif()
