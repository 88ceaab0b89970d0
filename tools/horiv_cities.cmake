# horiv-cities: the city list made from the system's time-zone database.
add_executable(horiv-cities ${CMAKE_CURRENT_LIST_DIR}/horiv_cities.cpp)
target_link_libraries(horiv-cities PRIVATE horiv_dialogs horiv_clocks)
target_include_directories(horiv-cities PRIVATE ${CMAKE_SOURCE_DIR})
