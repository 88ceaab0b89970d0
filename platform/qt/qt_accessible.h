// The accessible view of a window that draws its own client area. Internal to platform/qt.
#pragma once

#include <QWidget>

#include "platform/win.h"

// Makes view, which shows hwnd's surface, a list named by the window title whose items are
// those hwnd publishes (platform/win_accessible.h).
void QtExposeAccessibleItems(QWidget* view, HWND hwnd);
