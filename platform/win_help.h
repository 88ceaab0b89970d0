// help part of the Windows-style layer: WinHelp opens the program's HTML help in a help
// window of the layer.
//
// The help file name selects a folder: "horiv.hlp" (any directory part and case ignored)
// is the folder "horiv" under the help directory, which is $HORIVAN_HELP_DIR when set,
// else share/horivan/help beside the executable's folder, else data/help of the source
// tree. In that folder index.html is the contents page and map.txt maps context numbers
// to pages, one "number page.html" pair a line ('#' lines are comments).
#pragma once

#include "platform/win_types.h"

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_SETINDEX 0x0005
#define HELP_SETCONTENTS 0x0005
#define HELP_CONTEXTPOPUP 0x0008
#define HELP_KEY 0x0101

// HELP_CONTENTS: the contents page; HELP_CONTEXT: the page that data maps to; HELP_QUIT:
// closes the help window. Nonzero on success; 0 when the help or the topic is missing.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);
