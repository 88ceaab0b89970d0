# Configuration files, the time-of-day parser with the profile reader, and the text form.
horiv_add_fuzzer(fuzz_config_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_load.cpp
                 LIBS horiv_config SECONDS 4)
horiv_add_fuzzer(fuzz_config_parse SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_parse.cpp
                 LIBS horiv_config SECONDS 4)
horiv_add_fuzzer(fuzz_config_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_text.cpp
                 LIBS horiv_config SECONDS 3)
