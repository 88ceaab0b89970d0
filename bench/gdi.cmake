# The rasterizer on a 1024 x 768 surface: a full-surface Rectangle fill, Polygon and Ellipse
# fills and TextOut, each beside a plain std::fill of the same pixels in the same run.
find_package(benchmark REQUIRED)
add_executable(bench_gdi ${CMAKE_CURRENT_LIST_DIR}/gdi_raster.cpp)
target_link_libraries(bench_gdi PRIVATE horiv_qt benchmark::benchmark)
target_include_directories(bench_gdi PRIVATE ${CMAKE_SOURCE_DIR})
