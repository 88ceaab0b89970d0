# Checks that every #include "..." of the source tree goes down the layers or sideways within
# its own folder, that no two folders include each other round a circle, that Qt headers
# stay in the back end, and that no room below app/ names the program's state.
#
#   cmake -DROOT=<source tree> [-DNO_EXCEPTIONS=ON] -P check_layers.cmake
#
# Exits with an error naming each include that breaks a rule. NO_EXCEPTIONS leaves out the
# list of exceptions below (the test of this check uses it on trees of its own).
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layers.cmake")
endif()
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE)
string(REGEX REPLACE "/$" "" ROOT "${ROOT}")

# A folder's room is its top folder, or for platform/ its subfolder; the public headers
# directly in platform/ are the room "platform". What each room may include besides itself:
# rooms, or single headers of a room. "*" is anything.
set(MAY_tools "*")
set(MAY_bench "*")
set(MAY_fuzz "*")
set(MAY_tests "*")
set(MAY_app dialogs display render config clocks resources platform)
set(MAY_dialogs render config clocks resources platform)
set(MAY_display render config clocks resources platform)
# The renderer is handed what it draws (a picture's path too); it never looks it up.
set(MAY_render clocks resources platform)
set(MAY_config clocks resources platform)
set(MAY_clocks resources platform)
set(MAY_resources platform)
set(MAY_platform "")
set(MAY_platform/kernel platform)
set(MAY_platform/res platform)
# The toolkit back-end interface (platform/backend/) is what the parts ask of the back end
# that a program registers, and the only part of the layer the back end may include.
set(MAY_platform/backend platform)
set(MAY_platform/gdi platform platform/kernel platform/res platform/backend)
set(MAY_platform/user platform platform/kernel platform/res platform/gdi platform/backend)
# The common dialogs are built on the window layer's modal loop and template dialogs.
set(MAY_platform/commdlg platform platform/kernel platform/res platform/backend
  platform/user/dialog_host.h)
set(MAY_platform/help platform platform/kernel platform/res platform/backend)
set(MAY_platform/qt platform platform/backend)

# The program's state, declared in app/app_state.h: the rooms below app/ are handed what they
# need of it and never name it. A use is the name as a whole word outside comments, string and
# character literals, and not as a member (after "." or "->"). Names that the layer uses for
# its own parameters (className) are left out.
set(APP_GLOBALS clockTable clockCount selectedClock selectionOn configModified configError
  appInstance mainWindow ProgramWall defaultLogFont startDrive)
# The rooms that may name them.
set(APP_ROOMS app tools bench fuzz tests)

# Folders whose files may include Qt headers.
set(QT_FOLDERS platform/qt tests/platform/qt)

# Includes that the rules refuse but the tree still has while it is being reworked, as
# "room>room" or "room>header"; an entry no longer needed is reported.
set(EXCEPTIONS)
if(NO_EXCEPTIONS)
  set(EXCEPTIONS)
endif()

# Every folder at the top is read, so a new one cannot slip past the table; build trees
# (a CMakeCache.txt) and hidden folders are not the program's.
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
set(FOLDERS)
foreach(top ${tops})
  if(IS_DIRECTORY ${ROOT}/${top} AND NOT top MATCHES "^\\."
     AND NOT EXISTS ${ROOT}/${top}/CMakeCache.txt)
    list(APPEND FOLDERS ${top})
  endif()
endforeach()

function(room_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  list(GET parts 0 top)
  if(top STREQUAL "platform" AND count GREATER 2)
    list(GET parts 1 sub)
    set(top platform/${sub})
  endif()
  set(${out} ${top} PARENT_SCOPE)
endfunction()

list(JOIN APP_GLOBALS "|" app_global_names)
set(app_global_word "(^|[^A-Za-z0-9_.])(${app_global_names})([^A-Za-z0-9_]|$)")

# Appends to problems each line of source that names an app/ global. Only lines holding one of
# the names are read; literals and comments are taken out before the word is matched, from the
# left, so a quote inside a comment or "//" inside a string is read as the compiler reads it.
# A line inside a block comment that spans lines is read as code.
function(find_app_globals source)
  file(STRINGS ${ROOT}/${source} hits REGEX "${app_global_word}")
  if(NOT hits)
    return()
  endif()
  # Whole lines: a ";" would split a line of file(STRINGS) into list items.
  file(READ ${ROOT}/${source} text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line IN LISTS lines)
    string(REPLACE "->" "." code "${line}")
    string(REGEX REPLACE
      "\"([^\"\\]|\\.)*\"|'([^'\\]|\\.)*'|/\\*([^*]|\\*+[^*/])*\\*+/|//.*$|/\\*.*$"
      " " code "${code}")
    if(code MATCHES "${app_global_word}")
      list(APPEND problems
           "${source}: names ${CMAKE_MATCH_2}, the program's state, which only app/ may")
    endif()
  endforeach()
  set(problems ${problems} PARENT_SCOPE)
endfunction()

set(globs)
foreach(folder ${FOLDERS})
  foreach(ending h hpp cpp cc c inc)
    list(APPEND globs ${ROOT}/${folder}/*.${ending})
  endforeach()
endforeach()
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${ROOT} ${globs})
list(SORT sources)

set(problems)
set(used)
set(edges)
foreach(source ${sources})
  room_of(${source} from)
  if(NOT DEFINED MAY_${from})
    list(APPEND problems "${source}: the folder ${from} is in no layer of the check's table")
    continue()
  endif()
  cmake_path(GET source PARENT_PATH folder)
  set(qt_allowed FALSE)
  foreach(qt_folder ${QT_FOLDERS})
    string(FIND "${folder}/" "${qt_folder}/" at)
    if(at EQUAL 0)
      set(qt_allowed TRUE)
    endif()
  endforeach()
  if(NOT from IN_LIST APP_ROOMS)
    find_app_globals(${source})
  endif()
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Q[A-Za-z]*)[/>]")
      if(NOT qt_allowed)
        list(APPEND problems
             "${source}: includes the Qt header <${CMAKE_MATCH_1}>, which only platform/qt/ may")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    # As the compiler looks: beside the including file first, then from the top.
    set(target)
    foreach(candidate ${ROOT}/${folder}/${name} ${ROOT}/${name})
      if(NOT target AND EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
        set(target ${candidate})
      endif()
    endforeach()
    if(NOT target)
      if(NOT MAY_${from} STREQUAL "*")
        list(APPEND problems "${source}: includes \"${name}\", which is not in the tree")
      endif()
      continue()
    endif()
    cmake_path(NORMAL_PATH target)
    cmake_path(RELATIVE_PATH target BASE_DIRECTORY ${ROOT} OUTPUT_VARIABLE header)
    room_of(${header} to)
    if(to STREQUAL from OR MAY_${from} STREQUAL "*")
      if(NOT to STREQUAL from)
        list(APPEND edges "${from}>${to}")
      endif()
      continue()
    endif()
    if(to IN_LIST MAY_${from} OR header IN_LIST MAY_${from})
      list(APPEND edges "${from}>${to}")
      continue()
    endif()
    if("${from}>${to}" IN_LIST EXCEPTIONS)
      list(APPEND used "${from}>${to}")
    elseif("${from}>${header}" IN_LIST EXCEPTIONS)
      list(APPEND used "${from}>${header}")
    else()
      list(APPEND problems "${source}: includes \"${header}\", but ${from} may not include ${to}")
    endif()
  endforeach()
endforeach()

# A circle between folders: take away every room that includes no room left; what stays
# lies on a circle or leads into one.
list(REMOVE_DUPLICATES edges)
set(left)
foreach(edge ${edges})
  string(REPLACE ">" ";" ends "${edge}")
  list(APPEND left ${ends})
endforeach()
list(REMOVE_DUPLICATES left)
set(removed TRUE)
while(removed)
  set(removed FALSE)
  foreach(room ${left})
    set(leaf TRUE)
    foreach(edge ${edges})
      string(REPLACE ">" ";" ends "${edge}")
      list(GET ends 0 a)
      list(GET ends 1 b)
      if(a STREQUAL room AND b IN_LIST left)
        set(leaf FALSE)
      endif()
    endforeach()
    if(leaf)
      list(REMOVE_ITEM left ${room})
      set(removed TRUE)
    endif()
  endforeach()
endwhile()
if(left)
  list(JOIN left ", " rooms)
  list(APPEND problems "the folders ${rooms} include each other round a circle")
endif()

list(REMOVE_DUPLICATES used)
foreach(exception ${EXCEPTIONS})
  if(NOT exception IN_LIST used)
    message(NOTICE "check_layers: the exception ${exception} is no longer needed")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "what breaks the layers:\n  ${text}")
endif()
