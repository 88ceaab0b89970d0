horiv_add_test(platform_gdi_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gdi/coverage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi/dc_objects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi/text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi/utf8_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi/bitmap_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi/blit_copy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi/fill_rule_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi/clip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi/drawn_area_test.cpp
  LIBS horiv_win horiv_win_automation horiv_desktop_test_main)
