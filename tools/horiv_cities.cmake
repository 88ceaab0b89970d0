# The readers of the city list's sources and the naming of its cities, which the tool, its
# tests and the fuzz target share.
add_library(horiv_city_sources STATIC ${CMAKE_CURRENT_LIST_DIR}/city_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/city_sources.cpp ${CMAKE_CURRENT_LIST_DIR}/city_translations.cpp)
target_include_directories(horiv_city_sources PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(horiv_city_sources PUBLIC horiv_win)

# horiv-cities: the city list made from the system's time-zone database and, to regenerate the
# bundled list, the locations database or its pinned extract.
add_executable(horiv-cities ${CMAKE_CURRENT_LIST_DIR}/horiv_cities.cpp)
target_link_libraries(horiv-cities PRIVATE horiv_city_sources horiv_dialogs horiv_config
  horiv_clocks)
target_include_directories(horiv-cities PRIVATE ${CMAKE_SOURCE_DIR})
