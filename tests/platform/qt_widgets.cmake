find_package(Qt6 6.4 REQUIRED COMPONENTS Test Widgets)
horiv_add_test(platform_qt_widget_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_widget_input_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_accessible_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_control_kinds_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_common_dialogs_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_colour_grid_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_program_text_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_text_layout_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt/qt_keys_test.cpp
  LIBS horiv_qt horiv_win_automation horiv_desktop_test_main Qt6::Widgets Qt6::Test LABELS gui)
horiv_add_test(platform_qt_font_dialog_x11_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_font_dialog_x11_test.cpp
  LIBS horiv_qt horiv_win_automation horiv_desktop_test_main Qt6::Widgets LABELS x11 desktop)
# Screens of device pixel ratio 2 and 1.5.
add_executable(platform_qt_scaled_window_tests ${CMAKE_CURRENT_LIST_DIR}/qt/qt_scaled_window_test.cpp)
target_link_libraries(platform_qt_scaled_window_tests PRIVATE
  horiv_qt Qt6::Widgets horiv_win_automation horiv_desktop_test_main)
target_include_directories(platform_qt_scaled_window_tests PRIVATE ${CMAKE_SOURCE_DIR})
foreach(ratio 2 1.5)
  add_test(NAME platform_qt_scaled_window_tests_${ratio} COMMAND platform_qt_scaled_window_tests)
  set_tests_properties(platform_qt_scaled_window_tests_${ratio} PROPERTIES
    LABELS gui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${ratio};XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime")
endforeach()

# Two screens of ratios 2 and 1 side by side.
horiv_add_test(platform_qt_two_screens_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_two_screens_test.cpp
  LIBS horiv_qt horiv_win_automation horiv_desktop_test_main Qt6::Widgets LABELS gui)
set_property(TEST platform_qt_two_screens_tests APPEND PROPERTY ENVIRONMENT
  QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/qt/two_screens.json)

# The menu bar at its natural height, on the Noto Sans desktop at ratios 1, 1.5 and 2, and at
# font resolutions 144 and 192 both as a scale (the toolkit's default) and as larger text
# (scaling off).
add_executable(platform_qt_menu_bar_tests ${CMAKE_CURRENT_LIST_DIR}/qt/qt_menu_bar_test.cpp)
target_link_libraries(platform_qt_menu_bar_tests PRIVATE
  horiv_qt Qt6::Widgets horiv_win_automation horiv_desktop_test_main)
target_include_directories(platform_qt_menu_bar_tests PRIVATE ${CMAKE_SOURCE_DIR})
foreach(variant "1;96;1" "1.5;96;1" "2;96;1" "1;144;1" "1;144;0" "1;192;0")
  list(GET variant 0 ratio)
  list(GET variant 1 dpi)
  list(GET variant 2 scaling)
  set(test platform_qt_menu_bar_tests_${ratio}_${dpi}_${scaling})
  add_test(NAME ${test} COMMAND platform_qt_menu_bar_tests)
  set_tests_properties(${test} PROPERTIES
    LABELS gui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${ratio};QT_FONT_DPI=${dpi};QT_ENABLE_HIGHDPI_SCALING=${scaling};FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/tests/fonts/noto.conf;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime")
endforeach()

# Tab order, hidden controls and names of the city dialogs.
horiv_add_test(platform_qt_dialog_tab_order_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_dialog_tab_order_test.cpp
  LIBS horiv_app horiv_win_automation horiv_desktop_test_main Qt6::Widgets LABELS gui)

# Every dialog template under the desktop fonts and styles, at ratios 1, 2 and 1.5.
horiv_add_test(platform_qt_dialog_fit_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_dialog_fit_test.cpp
  LIBS horiv_app horiv_win_automation horiv_desktop_test_main Qt6::Widgets LABELS gui desktop)
foreach(ratio 2 1.5)
  add_test(NAME platform_qt_dialog_fit_tests_${ratio} COMMAND platform_qt_dialog_fit_tests)
  set_tests_properties(platform_qt_dialog_fit_tests_${ratio} PROPERTIES
    LABELS "gui;desktop"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${ratio};XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;HORIV_TEST_TMP=${HORIV_TEST_TMP_DIR}"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()
# The same in every catalogue of po/: a translated text never clips either.
add_dependencies(platform_qt_dialog_fit_tests horiv-catalogues)
get_test_property(platform_qt_dialog_fit_tests ENVIRONMENT fit_env)
foreach(language ${HORIV_LANGUAGES})
  add_test(NAME platform_qt_dialog_fit_tests_${language} COMMAND platform_qt_dialog_fit_tests)
  set_tests_properties(platform_qt_dialog_fit_tests_${language} PROPERTIES
    LABELS "gui;desktop;catalogue"
    ENVIRONMENT "${fit_env};LANG=C.UTF-8;LANGUAGE=${language}"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()

# The view's copy of a surface into window buffers with and without alpha.
horiv_add_test(platform_qt_surface_view_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_surface_view_test.cpp
  LIBS horiv_qt horiv_win_automation horiv_desktop_test_main Qt6::Gui LABELS gui)

# Boxes and dialogs over their owner, as the window system is told.
horiv_add_test(platform_qt_transient_x11_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_transient_x11_test.cpp
  LIBS horiv_qt horiv_win_automation horiv_desktop_test_main Qt6::Widgets LABELS x11)
# The desktop's file dialog: under the GTK platform theme, which offers one, and under none.
# GTK reads the keyboard through XInput 2 unless told to take the core events that the test's
# keys are.
horiv_add_test(platform_qt_desktop_file_dialog_x11_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_desktop_file_dialog_x11_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/app/x11_focus.cpp
          ${CMAKE_SOURCE_DIR}/tests/app/x11_send.cpp
  LIBS horiv_qt horiv_win_automation horiv_desktop_test_main Qt6::Widgets LABELS x11)
find_package(X11 REQUIRED)
target_link_libraries(platform_qt_desktop_file_dialog_x11_tests PRIVATE X11::X11)
add_test(NAME platform_qt_desktop_file_dialog_x11_tests_gtk3
  COMMAND platform_qt_desktop_file_dialog_x11_tests)
get_test_property(platform_qt_desktop_file_dialog_x11_tests ENVIRONMENT desktop_dialog_env)
set_tests_properties(platform_qt_desktop_file_dialog_x11_tests_gtk3 PROPERTIES
  LABELS x11
  ENVIRONMENT "${desktop_dialog_env};QT_QPA_PLATFORMTHEME=gtk3;GDK_CORE_DEVICE_EVENTS=1;GSETTINGS_BACKEND=memory"
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_property(TEST platform_qt_desktop_file_dialog_x11_tests APPEND PROPERTY ENVIRONMENT
  QT_QPA_PLATFORMTHEME=)

# The toolkit's own texts in the C locale and under the German catalogue.
horiv_add_test(platform_qt_toolkit_language_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt/qt_toolkit_language_test.cpp
  LIBS horiv_qt Qt6::Widgets LABELS gui)
add_dependencies(platform_qt_toolkit_language_tests horiv-catalogues)
get_test_property(platform_qt_toolkit_language_tests ENVIRONMENT toolkit_env)
add_test(NAME platform_qt_toolkit_language_tests_de COMMAND platform_qt_toolkit_language_tests)
set_tests_properties(platform_qt_toolkit_language_tests_de PROPERTIES
  LABELS gui
  ENVIRONMENT "${toolkit_env};LANG=C.UTF-8;LANGUAGE=de"
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
