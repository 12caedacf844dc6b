# Small X clients in plain Xlib, no Qt, for the tests and the benchmarks on X11: firstframe
# times a program's first painted frame; wmclose closes a window as a window manager does.
# Built by default only with the tests or the benchmarks; scripts ask for them by name.
find_package(X11)
if(X11_FOUND)
    if(NOT (LOOPDEMO_BUILD_TESTS OR LOOPDEMO_BUILD_BENCH))
        set(exclude EXCLUDE_FROM_ALL)
    endif()
    add_executable(firstframe ${exclude} ${PROJECT_SOURCE_DIR}/bench/firstframe.cpp)
    target_link_libraries(firstframe PRIVATE X11::X11 X11::Xext)
    add_executable(wmclose ${exclude} ${PROJECT_SOURCE_DIR}/bench/wmclose.cpp)
    target_link_libraries(wmclose PRIVATE X11::X11)
    foreach(client firstframe wmclose)
        set_target_properties(${client} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_compile_options(${client} PRIVATE ${LOOPDEMO_WARNINGS})
    endforeach()
endif()
