# The paint and the timer refresh, drawn on offscreen surfaces.
horiv_add_test(refresh_cycle_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/refresh_cycle_test.cpp
  LIBS horiv_refresh horiv_resources horiv_platform
  LABELS gui)
