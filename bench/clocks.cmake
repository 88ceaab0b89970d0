# Sunrise and sunset: one solar day computed, and the per-tick day-or-night check of a clock
# that keeps its day.
find_package(benchmark REQUIRED)
add_executable(bench_clocks_sun ${CMAKE_CURRENT_LIST_DIR}/clocks_sun_times.cpp)
target_link_libraries(bench_clocks_sun PRIVATE horiv_clocks benchmark::benchmark)
target_include_directories(bench_clocks_sun PRIVATE ${CMAKE_SOURCE_DIR})

# The clock computation of one tick: 49 city clocks on their own rules against 49 bound to
# zones of the time-zone database and 49 by the sun.
add_executable(bench_clocks ${CMAKE_CURRENT_LIST_DIR}/clocks_tick.cpp)
target_link_libraries(bench_clocks PRIVATE horiv_clocks benchmark::benchmark)
target_include_directories(bench_clocks PRIVATE ${CMAKE_SOURCE_DIR})
