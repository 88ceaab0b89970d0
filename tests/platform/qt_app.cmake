horiv_add_test(platform_qt_app_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_app_test.cpp LIBS horiv_qt)
