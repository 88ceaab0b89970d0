# The paint of a full wall of clocks and one minute tick, each against a plain fill of the
# same surface measured in the same run.
find_package(benchmark REQUIRED)
add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/render_paint.cpp)
target_link_libraries(bench_render PRIVATE horiv_app horiv_display horiv_resources horiv_qt benchmark::benchmark)
target_include_directories(bench_render PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(bench_render PRIVATE HORIV_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
