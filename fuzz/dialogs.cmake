# The city list on arbitrary bytes: the names the city box would list, and a lookup of each
# and of a name taken from the input.
horiv_add_fuzzer(fuzz_dialogs_city_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs_city_list_fuzzer.cpp
  LIBS horiv_dialogs SECONDS 5)
