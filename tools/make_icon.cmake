# The icon generator: one drawing of a clock face, written as the desktop icons in
# packaging/icons/ and as the icon resource in resources/icon.cpp. Those outputs are
# committed; `cmake --build <dir> --target horiv-icon` writes them anew.
add_executable(horiv-make-icon ${CMAKE_CURRENT_LIST_DIR}/make_icon.cpp)
target_link_libraries(horiv-make-icon PRIVATE PNG::PNG)
add_custom_target(horiv-icon
  COMMAND horiv-make-icon ${CMAKE_SOURCE_DIR}/packaging/icons ${CMAKE_SOURCE_DIR}/resources/icon.cpp
  COMMENT "Writing the program icon into packaging/icons and resources/icon.cpp"
  VERBATIM)
