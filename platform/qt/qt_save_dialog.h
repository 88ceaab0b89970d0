// The save mode of Qt's file dialog, beside the open mode in qt_bridge.h. No Qt type appears
// here.
#pragma once

#include <string>

#include "platform/win.h"

// A real save dialog: its button says "Save", any name is taken, and Qt asks nothing before
// replacing a file (the layer asks, so that scripts answer the same question). State, show
// and close as for the open dialog of qt_bridge.h.
int QtSaveFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                     const std::string& pattern, const std::string& name);
