// What the window layer (platform/user, commdlg, help) asks of Qt. No Qt type appears
// here; the Qt side reads the layer's records and only posts messages back.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

// ---- Event loop ----
// Handles the Qt events that are waiting, without blocking.
void QtProcessPendingEvents();
// Blocks until a Qt event arrives (input, a timer, a wake-up) or timeoutMs pass (-1: no
// limit), then handles what arrived.
void QtWaitForEvents(int timeoutMs);
// Makes a waiting QtWaitForEvents return.
void QtWakeUp();
// On a real display: serves Qt events until every shown window is mapped and exposed (at
// most timeoutMs), then paints them all at once, so the screen shows them complete.
void QtWaitUntilWindowsPainted(int timeoutMs);

// ---- Timers: a precise Qt timer per layer timer; expiry calls UserTimerExpired(key) ----
void QtStartTimer(int key, int milliseconds);
void QtStopTimer(int key);
void UserTimerExpired(int key);

// ---- Windows (top-level windows and dialogs) ----
void QtCreateWindowView(HWND hwnd);
void QtDestroyWindowView(HWND hwnd);
// Applies the record's outer rectangle, client size and minimum size to the widget.
void QtApplyWindowGeometry(HWND hwnd, int minClientWidth, int minClientHeight);
void QtShowWindowView(HWND hwnd, bool show, int command);
void QtSetWindowTitle(HWND hwnd);
// The window's surface changed: show it.
void QtRefreshWindowView(HWND hwnd);
// The real widget's client size and client origin on the screen now (after the user or the
// window manager moved or sized it); false when there is no widget.
bool QtCurrentClientGeometry(HWND hwnd, int* x, int* y, int* width, int* height);
// A dialog window over its owner (application-modal while it is shown).
void QtSetModal(HWND hwnd, bool modal);
void QtActivateWindow(HWND hwnd);
// Menu bar height of this layer (pixels), and the screen size.
int QtMenuBarHeight();
void QtScreenSize(int* width, int* height);

// ---- Controls ----
void QtCreateControlView(HWND control);
// Shows the control's state (text, check, list, selection, enabled) after a change.
void QtSyncControlView(HWND control);
void QtFocusView(HWND hwnd);
// Applies the control changes made since the last call (the loop calls it before waiting).
void QtFlushControlViews();
// What the user typed into the edit field of a control.
std::string QtControlText(HWND control);
// Average character width and height of a dialog font (face NULL: the system font).
void QtDialogBaseUnits(const char* face, int points, int* baseX, int* baseY);

// ---- Menus ----
// (Re)builds the window's real menu bar from its menu.
void QtSetMenuBar(HWND hwnd);
// The menu changed: rebuild what shows it.
void QtMenuChanged(HMENU menu);
void QtMenuDestroyed(HMENU menu);
// Triggers the real action of a menu item of the window's bar; false when missing/greyed.
bool QtTriggerMenuItem(HWND hwnd, UINT id);
std::vector<std::string> QtMenuSnapshot(HMENU menu);

// ---- Message boxes: a real box shown over the owner; QtMessageBoxResult is 0 until the
// user answers ----
int QtOpenMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
int QtMessageBoxResult(int box);
// Clicks the box's button of that answer (IDOK, IDYES, ...); false when it has none.
// 0 closes the box as the window manager would (the Esc answer).
bool QtAnswerMessageBox(int box, int answer);
void QtCloseMessageBox(int box);

// ---- Screen grabs ----
bool QtGrabWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height);
// A dialog's client area as its widgets paint it (without the screen); false when there is
// no widget.
bool QtRenderWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height);
double QtDevicePixelRatio();

// ---- Common dialogs and help ----
// A real file dialog (Qt's widget dialog). State: 0 open, 1 accepted (path chosen), 2
// cancelled.
int QtOpenFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                     const std::string& pattern, const std::string& name, bool mustExist);
int QtFileDialogState(int dialog, std::string* path);
void QtFileDialogShow(int dialog, const std::string& directory, const std::string& pattern,
                      const std::string& name);
void QtCloseFileDialog(int dialog);
// Font families the font dialog offers.
std::vector<std::string> QtFontFamilies(bool ansiOnly);
// A real font dialog; state as above; face, bold, italic and points of the choice.
int QtOpenFontDialog(HWND owner, const std::string& caption, const std::string& face, bool bold,
                     bool italic, int points);
int QtFontDialogState(int dialog, std::string* face, bool* bold, bool* italic, int* points);
void QtFontDialogSelect(int dialog, const std::string& face, bool bold, bool italic, int points);
void QtCloseFontDialog(int dialog);
// The help window: shows a page, or closes (path empty).
void QtShowHelpPage(const std::string& path, const std::string& title);
