# The star-field picture generator. Its output, resources/world_stars.inc, is committed;
# `cmake --build <dir> --target horiv-world` writes it anew.
add_executable(horiv-make-world ${CMAKE_CURRENT_LIST_DIR}/make_world.cpp)
add_custom_target(horiv-world
  COMMAND horiv-make-world ${CMAKE_SOURCE_DIR}/resources/world_stars.inc
  COMMENT "Writing the star table into resources/world_stars.inc"
  VERBATIM)
