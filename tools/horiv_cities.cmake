# horiv-cities: the city list made from the system's time-zone database and, to regenerate the
# bundled list, the locations database or its pinned extract.
add_executable(horiv-cities ${CMAKE_CURRENT_LIST_DIR}/horiv_cities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/city_names.cpp ${CMAKE_CURRENT_LIST_DIR}/city_sources.cpp)
target_link_libraries(horiv-cities PRIVATE horiv_dialogs horiv_clocks)
target_include_directories(horiv-cities PRIVATE ${CMAKE_SOURCE_DIR})
