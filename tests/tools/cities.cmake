# horiv-cities on a handful of zones whose rules are known, run as a user runs it.
if(TARGET horiv-cities)
  # Making the whole bundled list fits every zone of it: over a minute unoptimised under the
  # sanitizers, seconds at -O2 with them. That test runs a copy of the tool built at -O2 from
  # the tool's, the readers' and the clock code's own sources, the sanitizers still on; the
  # archives' copies of that code are then never linked into it.
  set(list_tool horiv-cities)
  if(HORIV_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(list_tool horiv-cities-fast)
    set(fast_sources)
    foreach(part_of_tool horiv-cities horiv_city_sources horiv_clocks)
      get_target_property(part_sources ${part_of_tool} SOURCES)
      get_target_property(part_dir ${part_of_tool} SOURCE_DIR)
      foreach(part_source ${part_sources})
        cmake_path(ABSOLUTE_PATH part_source BASE_DIRECTORY ${part_dir})
        list(APPEND fast_sources ${part_source})
      endforeach()
    endforeach()
    add_executable(horiv-cities-fast ${fast_sources})
    target_compile_options(horiv-cities-fast PRIVATE -O2 -fno-sanitize=fuzzer-no-link)
    target_include_directories(horiv-cities-fast PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(horiv-cities-fast PRIVATE horiv_dialogs horiv_win)
  endif()
  horiv_add_test(tools_cities_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/cities_tool_test.cpp
    LIBS horiv_dialogs)
  target_compile_definitions(tools_cities_tests PRIVATE
    HORIV_CITIES_PATH="$<TARGET_FILE:horiv-cities>"
    HORIV_LIST_CITIES_PATH="$<TARGET_FILE:${list_tool}>"
    HORIV_SOURCE_CITY_LIST="${CMAKE_SOURCE_DIR}/data/cityname.txt"
    HORIV_SOURCE_LOCATIONS="${CMAKE_SOURCE_DIR}/data/sources/locations.tsv"
    HORIV_SOURCE_TRANSLATIONS="${CMAKE_SOURCE_DIR}/data/sources/citynames.tsv"
    HORIV_SOURCE_DATA="${CMAKE_SOURCE_DIR}/data")
  add_dependencies(tools_cities_tests horiv-cities ${list_tool} horiv-catalogues)
endif()

# The names of the city list and the reading of its sources, on small fixtures.
horiv_add_test(tools_city_names_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/city_names_test.cpp
  LIBS horiv_city_sources)
