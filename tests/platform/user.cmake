horiv_add_test(platform_user_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/user/message_box_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/user/window_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/user/window_text_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/user/dialog_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/user/backend_reports_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/user/paint_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/user/window_screens_test.cpp
  LIBS horiv_win horiv_win_automation horiv_desktop_test_main LABELS gui)
horiv_add_test(platform_user_x11_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/user/real_window_test.cpp
  LIBS horiv_win horiv_win_automation horiv_desktop_test_main LABELS x11 desktop ratio1 threads)
