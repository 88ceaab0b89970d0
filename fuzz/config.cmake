# Configuration files, the time-of-day parser with the profile reader, and the text form.
horiv_add_fuzzer(fuzz_config_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_load.cpp
                 LIBS horiv_config horiv_display SECONDS 4)
horiv_add_fuzzer(fuzz_config_parse SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_parse.cpp
                 LIBS horiv_config SECONDS 4)
horiv_add_fuzzer(fuzz_config_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_text.cpp
                 LIBS horiv_config SECONDS 3)

# Seeds: the bundled configuration, its text and the profile.
file(COPY ${CMAKE_SOURCE_DIR}/data/clocks.dat DESTINATION ${CMAKE_BINARY_DIR}/fuzz-corpus/fuzz_config_load)
file(COPY ${CMAKE_SOURCE_DIR}/data/win.ini DESTINATION ${CMAKE_BINARY_DIR}/fuzz-corpus/fuzz_config_parse)
file(COPY ${CMAKE_SOURCE_DIR}/data/clocks.txt ${CMAKE_SOURCE_DIR}/data/clocks.dat
     DESTINATION ${CMAKE_BINARY_DIR}/fuzz-corpus/fuzz_config_text)
