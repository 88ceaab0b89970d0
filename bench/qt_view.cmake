# The window's view copying the surface into the toolkit's buffer, with and without making
# its pixels opaque (buffers with alpha, as on Wayland, and without, as on X11), against a
# memcpy of the same pixels in the same run.
find_package(benchmark REQUIRED)
add_executable(bench_qt_view ${CMAKE_CURRENT_LIST_DIR}/qt_view_paint.cpp)
target_link_libraries(bench_qt_view PRIVATE horiv_qt benchmark::benchmark)
target_include_directories(bench_qt_view PRIVATE ${CMAKE_SOURCE_DIR})
