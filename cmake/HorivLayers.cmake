# Every build checks the includes against the layers (docs/ARCHITECTURE.md) and fails on one
# that goes the wrong way; the check reads the sources, so it runs each time.
add_custom_target(horiv-check-layers ALL
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking the includes against the layers"
  VERBATIM)
