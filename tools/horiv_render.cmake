# horiv-render: loads a configuration as start-up does and runs the program's paint without
# a window.
add_executable(horiv-render ${CMAKE_CURRENT_LIST_DIR}/horiv_render.cpp)
target_link_libraries(horiv-render PRIVATE horiv_app horiv_display horiv_dialogs horiv_resources horiv_config
                      horiv_clocks horiv_win horiv_qt)
