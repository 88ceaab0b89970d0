# The readers of horiv-cities on arbitrary bytes: the locations database, the extract and
# each table of a zoneinfo folder, then the naming and the extract writer on what they read.
horiv_add_fuzzer(fuzz_city_sources SOURCES ${CMAKE_CURRENT_LIST_DIR}/city_sources_fuzzer.cpp
  LIBS horiv_city_sources SECONDS 4)

# Seeds: a few lines of each, the first byte naming the reader.
file(COPY ${CMAKE_CURRENT_LIST_DIR}/cities_seeds/
     DESTINATION ${CMAKE_BINARY_DIR}/fuzz-corpus/fuzz_city_sources)
