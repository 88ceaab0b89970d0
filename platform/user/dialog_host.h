// What the common dialogs build on in the window layer: its modal loop with the dialog
// scripts, dialogs made from templates, and the colour grid control. The only header of
// platform/user besides its back-end interface that platform/commdlg includes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"
#include "platform/win_automation.h"

namespace user {

// Modal loops (DialogBox, MessageBox, common dialogs). Runs until done() holds, serving
// every window. The script of the session (if any) acts through step(); it returns false
// when nothing was left to do. When the script is used up (or on the offscreen platform,
// when there was none) giveUp() is called once to end the session.
struct ModalSession {
  std::string templateName;
  bool scripted = false;
  std::vector<AUTO_ACTION> actions;
  std::function<bool()> done;
  std::function<bool(const AUTO_ACTION&)> act;
  std::function<void()> giveUp;
};
void RunModalLoop(ModalSession& session);
// Takes the next script for a template name; false when none is queued.
bool TakeDialogScript(const std::string& templateName, std::vector<AUTO_ACTION>* actions);
void RecordOpenedDialog(const std::string& templateName);

// Creates a dialog window and its controls from a template (hidden, without widgets for
// the controls yet); NULL when it cannot.
HWND CreateDialogFromTemplate(const RES_DIALOG* tmpl, HWND owner, DLGPROC proc);
// Creates the widgets of the dialog's controls.
void CreateControlViews(HWND dialog);
// Runs a created dialog modally: WM_INITDIALOG, show, loop; returns EndDialog's value.
int RunDialog(HWND dialog, HWND owner, LPARAM initParam);
// The top-level window or dialog that holds hwnd (itself for one of those); NULL for a bad
// handle.
HWND TopLevelWindow(HWND hwnd);

// Copies text into a caller's buffer of size bytes, always terminated; returns the count.
int CopyOut(const std::string& text, LPSTR buf, int size);

// Colour grids: a control of a dialog made before its widgets are, whatever its template
// class, showing colours in rows of columns cells. Clicking a cell selects it and sends
// WM_COMMAND with the control's id.
void MakeColorGrid(HWND control, const COLORREF* colors, int count, int columns);
// The grid's colours; empty when control is no colour grid.
std::vector<COLORREF> ColorGridColors(HWND control);
// The selected cell, -1 for none or when control is no colour grid.
int ColorGridSelection(HWND control);
// Selects a cell (-1: none) and shows it.
void SelectColorGridCell(HWND control, int index);

}  // namespace user
