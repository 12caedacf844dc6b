# Small X clients in plain Xlib, no Qt, for the tests and the benchmarks on X11: firstframe
# times a program's first painted frame; wmclose closes a window as a window manager does.
find_package(X11)
if(X11_FOUND)
    add_executable(firstframe ${PROJECT_SOURCE_DIR}/bench/firstframe.cpp)
    target_link_libraries(firstframe PRIVATE X11::X11 X11::Xext)
    add_executable(wmclose ${PROJECT_SOURCE_DIR}/bench/wmclose.cpp)
    target_link_libraries(wmclose PRIVATE X11::X11)
    foreach(client firstframe wmclose)
        set_target_properties(${client} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_compile_options(${client} PRIVATE ${LOOPDEMO_WARNINGS})
    endforeach()
endif()
