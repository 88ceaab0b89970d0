# The resource tables' English as a gettext template, read by po/ when it writes horivan.pot.
add_executable(horiv-resource-pot ${CMAKE_CURRENT_LIST_DIR}/resource_pot.cpp)
target_link_libraries(horiv-resource-pot PRIVATE horiv_resources)
