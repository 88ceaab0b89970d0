# The layer check run on small trees of its own, each with one include to judge.
#
#   cmake -DCHECK=<check_layers.cmake> -DWORK=<scratch folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

set(failures)

# expect_case(NAME EXPECT FILE>INCLUDE ...): a tree with platform/win.h and one file per
# entry holding `#include INCLUDE`; a quoted header is made beside the file or at the top as
# the compiler would find it, unless it starts with "!". EXPECT is "ok" or a piece of the
# check's error.
function(expect_case name expect)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/platform/win.h "")
  foreach(entry ${ARGN})
    string(FIND "${entry}" ">" at)
    string(SUBSTRING "${entry}" 0 ${at} source)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${entry}" ${at} -1 include)
    set(make TRUE)
    if(include MATCHES "^!")
      set(make FALSE)
      string(SUBSTRING "${include}" 1 -1 include)
    endif()
    file(APPEND ${tree}/${source} "#include ${include}\n")
    if(make AND include MATCHES "^\"(.*)\"$")
      set(header ${CMAKE_MATCH_1})
      cmake_path(GET source PARENT_PATH folder)
      if(header MATCHES "^\\." OR NOT header MATCHES "/")
        set(header ${folder}/${header})
      endif()
      if(NOT EXISTS ${tree}/${header})
        file(WRITE ${tree}/${header} "")
      endif()
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DNO_EXCEPTIONS=ON -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
  string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
  if(expect STREQUAL "ok")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused: ${output}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: passed, expected \"${expect}\"")
  else()
    string(FIND "${output}" "${expect}" found)
    if(found EQUAL -1)
      list(APPEND failures "${name}: said \"${output}\", expected \"${expect}\"")
    endif()
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# Down the layers, sideways in a folder, beside the file, and the back end's interface.
expect_case(down ok
  "app/main.cpp>\"dialogs/city.h\"" "dialogs/city.h>\"render/face.h\""
  "render/face.h>\"clocks/clock.h\"" "clocks/clock.h>\"platform/win.h\""
  "config/file.cpp>\"clocks/clock.h\"" "resources/menu.cpp>\"platform/win.h\""
  "tests/app/main_test.cpp>\"app/main.cpp\"")
expect_case(beside ok
  "platform/gdi/dc.cpp>\"surface.h\""
  "platform/user/window.cpp>\"platform/gdi/surface.h\"")
expect_case(backend_interface ok
  "platform/qt/qt_window.cpp>\"platform/backend/toolkit_backend.h\""
  "platform/gdi/text.cpp>\"platform/backend/toolkit_backend.h\""
  "platform/commdlg/file_dialog.cpp>\"platform/user/dialog_host.h\"")
expect_case(qt_in_back_end ok
  "platform/qt/qt_app.cpp><QApplication>"
  "tests/platform/qt/t.cpp><QTest>")

# Up, across, round a circle, out of the tree, into Qt.
expect_case(up "clocks may not include render" "clocks/clock.cpp>\"render/face.h\"")
expect_case(up_by_dots "dialogs may not include app" "dialogs/city.cpp>\"../app/main.h\"")
expect_case(display_dialogs "display may not include dialogs" "display/grid.cpp>\"dialogs/city.h\"")
expect_case(render_config "render may not include config" "render/picture.cpp>\"config/search.h\"")
expect_case(clocks_config "clocks may not include config" "clocks/clock.cpp>\"config/file.h\"")
expect_case(resources_clocks "resources may not include clocks"
  "resources/menu.cpp>\"clocks/clock.h\"")
expect_case(program_internal "app may not include platform/user"
  "app/main.cpp>\"platform/user/window_table.h\"")
expect_case(qt_user_internal "platform/qt may not include platform/user"
  "platform/qt/qt_window.cpp>\"platform/user/window_table.h\"")
expect_case(commdlg_user_internal "platform/commdlg may not include platform/user"
  "platform/commdlg/colour_dialog.cpp>\"platform/user/window_table.h\"")
expect_case(backend_user "platform/backend may not include platform/user"
  "platform/backend/toolkit_backend.h>\"platform/user/window_table.h\"")
expect_case(user_qt "platform/user may not include platform/qt"
  "platform/user/window.cpp>\"platform/qt/qt_app.h\"")
expect_case(gdi_user "platform/gdi may not include platform/user"
  "platform/gdi/text.cpp>\"platform/user/backend.h\"")
expect_case(circle "round a circle"
  "tools/cities.cpp>\"bench/time.h\""
  "bench/time.cpp>\"tools/cities.h\"")
expect_case(qt_outside "Qt header <QImage>" "render/face.cpp><QImage>")
expect_case(qt_in_user "Qt header <QtWidgets>" "platform/user/window.cpp><QtWidgets/QWidget>")
expect_case(missing "not in the tree" "dialogs/city.cpp>!\"dialogs/gone.h\"")
expect_case(new_folder "in no layer" "platform/sound/beep.cpp>\"platform/win.h\"")
expect_case(new_top_folder "in no layer" "util/strings.cpp>\"platform/win.h\"")
expect_case(build_tree ok
  "out/CMakeCache.txt>\"platform/win.h\""
  "out/moc_window.cpp>\"app/main.h\"")

# expect_code(NAME EXPECT SOURCE CODE): a tree with platform/win.h and one file holding CODE.
function(expect_code name expect source code)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/platform/win.h "")
  file(WRITE ${tree}/${source} "${code}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DNO_EXCEPTIONS=ON -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
  string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
  if(expect STREQUAL "ok")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused: ${output}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: passed, expected \"${expect}\"")
  else()
    string(FIND "${output}" "${expect}" found)
    if(found EQUAL -1)
      list(APPEND failures "${name}: said \"${output}\", expected \"${expect}\"")
    endif()
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# The program's state named below app/, and what is no use of it: a comment, a literal, a
# member of the same name, a longer word, and the rooms that may.
expect_code(app_global_in_render "render/bevel.cpp: names mainWindow"
  render/bevel.cpp "void Probe() { ShowWindow(mainWindow, 1); }\n")
expect_code(app_global_in_platform "platform/user/window.cpp: names clockTable"
  platform/user/window.cpp "int x = 0; int y = clockTable[0].hour;  // \"quoted\"\n")
expect_code(app_global_after_literals "names selectedClock"
  dialogs/city.cpp "char c = '\"'; int n = selectedClock; const char* s = \"//\";\n")
expect_code(app_global_not_used ok display/grid.cpp
  "// clockCount is handed down\n/* appInstance */ const char* s = \"a;mainWindow\";\n\
int a = wall.clockCount + w->selectedClock + clockTableSize;\n\
char q = '\\'';  // configModified\n")
expect_code(app_global_in_app ok app/state.cpp "int16_t clockCount = 0;\n")
expect_code(app_global_in_tests ok tests/display/grid_test.cpp "int n = clockCount;\n")

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "layer check cases failed:\n  ${text}")
endif()
