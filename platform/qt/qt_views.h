// The widgets behind the layer's windows and controls. Internal to platform/qt.
#pragma once

#include <QWidget>

#include "platform/win.h"

// The widget of a top-level window or dialog (its client area holds the controls).
QWidget* QtWindowWidget(HWND hwnd);
// The widget that shows a window's client area (controls are placed in it).
QWidget* QtClientWidget(HWND hwnd);
// The widget of a control.
QWidget* QtControlWidget(HWND control);
// Rebuilds the menu bar of a window (when it has one).
class QMenuBar;
QMenuBar* QtWindowMenuBar(HWND hwnd);
void QtForgetControlViews(HWND dialog);
void QtSetWindowMenuBar(HWND hwnd, QMenuBar* bar);
// Opens the first menu of the window's bar for the keyboard; false when it has none.
bool QtOpenMenuBar(HWND hwnd);
// Applies the control changes made since the last call (the loop calls it before waiting).
void QtFlushControlViews();
// Makes a waiting event loop return.
void QtWakeUp();
