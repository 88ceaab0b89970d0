// A window rectangle kept in a configuration, placed on the screen it is opened on.
#pragma once

#include "platform/win.h"

// rect moved the least way that puts it inside area, shrunk first to area's size where it
// is larger. An empty area leaves it as it is.
RECT FitRectToArea(const RECT& rect, const RECT& area);
// Fits rect onto the work area of the screen that holds most of it, or of the primary
// screen when it is on none; unchanged when there is no screen.
void FitWindowRectToScreen(RECT* rect);
