find_package(Qt6 6.4 REQUIRED COMPONENTS Test Widgets)
horiv_add_test(platform_qt_widget_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_widget_input_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_control_kinds_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_common_dialogs_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_colour_grid_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_program_text_test.cpp
  LIBS horiv_qt Qt6::Widgets Qt6::Test LABELS gui)
horiv_add_test(platform_qt_font_dialog_x11_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_font_dialog_x11_test.cpp
  LIBS horiv_qt Qt6::Widgets LABELS x11)
# A screen of device pixel ratio 2.
horiv_add_test(platform_qt_scaled_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_scaled_window_test.cpp
  LIBS horiv_qt Qt6::Widgets LABELS gui)
set_property(TEST platform_qt_scaled_window_tests APPEND PROPERTY ENVIRONMENT QT_SCALE_FACTOR=2)
