horiv_add_test(platform_res_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/res/resource_registry_test.cpp
  LIBS horiv_win_automation horiv_win)
