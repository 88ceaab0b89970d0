// Keys pressed in a program window (not a dialog, whose widgets take their own keys).
// Internal to platform/qt.
#pragma once

#include "platform/win.h"

class QKeyEvent;

// The Windows virtual-key code of a Qt key; 0 for a key that has none here.
int QtVirtualKey(int qtKey);
// F10 opens the window's menu bar; any other key with a virtual-key code goes to the layer
// as WM_KEYDOWN. False for a key that is not handled here: the widget passes it on.
bool QtWindowKeyPressed(HWND hwnd, const QKeyEvent& event);
