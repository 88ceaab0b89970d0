// What the common dialogs and help (platform/commdlg, platform/help) ask of Qt. No Qt type
// appears here. The window layer reaches Qt only through platform/user/backend.h.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

// The control changed: its widget shows the layer's state before it next shows.
void QtSyncControlView(HWND control);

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
