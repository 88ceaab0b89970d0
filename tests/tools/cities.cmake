# horiv-cities on a handful of zones whose rules are known, run as a user runs it.
if(TARGET horiv-cities)
  horiv_add_test(tools_cities_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/cities_tool_test.cpp
    LIBS horiv_dialogs)
  target_compile_definitions(tools_cities_tests PRIVATE
    HORIV_CITIES_PATH="$<TARGET_FILE:horiv-cities>"
    HORIV_SOURCE_CITY_LIST="${CMAKE_SOURCE_DIR}/data/cityname.txt"
    HORIV_SOURCE_LOCATIONS="${CMAKE_SOURCE_DIR}/data/sources/locations.tsv")
  add_dependencies(tools_cities_tests horiv-cities)
endif()

# The names of the city list and the reading of its sources, on small fixtures.
horiv_add_test(tools_city_names_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/city_names_test.cpp
  LIBS horiv_city_sources)
