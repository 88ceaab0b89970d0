// The Qt controls' own sync, apart from the back-end interface. No Qt type appears here.
// The window layer reaches Qt only through platform/user/backend.h.
#pragma once

#include "platform/win.h"

// The control changed: its widget shows the layer's state before it next shows.
void QtSyncControlView(HWND control);
