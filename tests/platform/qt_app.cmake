horiv_add_test(platform_qt_app_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_app_test.cpp
  LIBS horiv_qt horiv_win_automation horiv_desktop_test_main Qt6::Widgets)
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)
horiv_add_test(platform_picture_file_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/picture_file_test.cpp LIBS horiv_qt horiv_win_automation horiv_desktop_test_main Qt6::Gui)
