# The bundled user picture. Its output, data/stars.bmp, is committed;
# `cmake --build <dir> --target horiv-stars` writes it anew.
add_executable(horiv-make-stars ${CMAKE_CURRENT_LIST_DIR}/make_stars.cpp)
add_custom_target(horiv-stars
  COMMAND horiv-make-stars ${CMAKE_SOURCE_DIR}/data/stars.bmp
  COMMENT "Writing the night-sky picture data/stars.bmp"
  VERBATIM)
