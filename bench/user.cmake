# Filling a sorted combo box of a dialog to its 32767 entries, the widget's list included.
find_package(benchmark REQUIRED)
add_executable(bench_user_combo ${CMAKE_CURRENT_LIST_DIR}/user_sorted_combo.cpp)
target_link_libraries(bench_user_combo PRIVATE horiv_qt horiv_win_automation benchmark::benchmark)
target_include_directories(bench_user_combo PRIVATE ${CMAKE_SOURCE_DIR})
