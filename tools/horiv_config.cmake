# horiv-config: dumps a configuration file as text and builds one from such a text.
add_executable(horiv-config ${CMAKE_CURRENT_LIST_DIR}/horiv_config.cpp)
target_link_libraries(horiv-config PRIVATE horiv_config)
