horiv_add_test(platform_commdlg_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/commdlg/commdlg_test.cpp
  LIBS horiv_win horiv_win_automation horiv_desktop_test_main LABELS gui)
