horiv_add_test(platform_kernel_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/kernel/profile_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kernel/file_stamp_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kernel/program_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kernel/files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kernel/safe_save_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kernel/memory_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kernel/exec_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kernel/clock_source_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kernel/locale_date_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kernel/translation_test.cpp
  LIBS horiv_win_automation horiv_win LABELS unit threads)
horiv_use_test_locales(platform_kernel_tests)
