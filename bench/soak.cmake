# The long soak (soak.cpp): whole runs through the real window, checked run by run, with the
# resident memory compared after a warm-up and at the end. scripts/soak.sh builds and runs it.
find_package(Qt6 REQUIRED COMPONENTS Test)

qt_add_executable(soak ${CMAKE_CURRENT_LIST_DIR}/soak.cpp)
set_target_properties(soak PROPERTIES MACOSX_BUNDLE OFF WIN32_EXECUTABLE OFF)
target_link_libraries(soak PRIVATE loopdemo_window Qt6::Test)
target_compile_options(soak PRIVATE ${LOOPDEMO_WARNINGS})
