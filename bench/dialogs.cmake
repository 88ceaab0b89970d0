# Opening the Add clock dialog on the bundled city list, and a lookup of the list's last city,
# each against reading the same file into memory in the same run.
find_package(benchmark REQUIRED)
add_executable(bench_dialogs ${CMAKE_CURRENT_LIST_DIR}/dialogs_city_list.cpp)
target_link_libraries(bench_dialogs PRIVATE horiv_app horiv_dialogs horiv_qt horiv_win_automation benchmark::benchmark)
target_include_directories(bench_dialogs PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(bench_dialogs PRIVATE HORIV_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
