horiv_add_test(platform_help_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/help/help_test.cpp
  LIBS horiv_win horiv_win_automation horiv_desktop_test_main LABELS gui)
