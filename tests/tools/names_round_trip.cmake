# Names in UTF-8 and in Windows-1252 through a saved configuration, as the dump and the
# listing show them.
if(TARGET horiv-config AND TARGET horiv-render)
  add_test(NAME tools_names_round_trip
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/names_round_trip_test.sh
                   $<TARGET_FILE:horiv-config> $<TARGET_FILE:horiv-render> ${CMAKE_SOURCE_DIR}/data)
  set_tests_properties(tools_names_round_trip PROPERTIES
    LABELS unit
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;HORIV_TEST_TMP=${HORIV_TEST_TMP_DIR}")
endif()
