# The program: start-up to the first painted frame, and the CPU it takes while idling
# between ticks, each against a minimal window of the layer measured in the same run.
find_package(benchmark REQUIRED)
add_executable(bench_app ${CMAKE_CURRENT_LIST_DIR}/app_startup_idle.cpp)
target_link_libraries(bench_app PRIVATE horiv_app horiv_qt horiv_win_automation benchmark::benchmark)
target_include_directories(bench_app PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(bench_app PRIVATE HORIV_PATH="$<TARGET_FILE:horiv>"
  HORIV_BENCH_SCREEN="${CMAKE_CURRENT_LIST_DIR}/offscreen_screen.json")
add_dependencies(bench_app horiv)
