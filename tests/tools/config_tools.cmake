# horiv-config and horiv-render --list, run as a user runs them.
if(TARGET horiv-config AND TARGET horiv-render)
  add_test(NAME tools_config_and_list
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/config_tools_test.sh
                   $<TARGET_FILE:horiv-config> $<TARGET_FILE:horiv-render> ${CMAKE_SOURCE_DIR}/data
                   ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(tools_config_and_list PROPERTIES
    LABELS unit
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;HORIV_TEST_TMP=${HORIV_TEST_TMP_DIR}")
endif()
