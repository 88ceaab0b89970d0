// Dialog controls: their state and their window procedures. Internal to platform/user.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "platform/user/item_list.h"
#include "platform/win.h"

namespace user {

// A rectangle of a dialog template, in dialog units.
struct UnitRect {
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct ControlState {
  ControlType type = ControlType::kStatic;
  int check = BST_UNCHECKED;  // buttons
  int limit = 30000;          // edits and combo edit fields
  ItemList items;             // combo boxes and list boxes
  int cursel = -1;
  // The edit field's selection as the program last set it, in characters; the revision
  // changes with every setting, so the widget applies each one once.
  int selStart = 0, selEnd = 0;
  uint64_t selRevision = 0;
  std::vector<COLORREF> colors;  // colour grids
  int columns = 8;
  UnitRect units;  // the template's rectangle
};

// The class of a template item ("BUTTON", "EDIT", ... without regard to case); FALSE for
// an unknown class.
bool ControlTypeForClass(const char* className, ControlType* type);
LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What the user does to a control (from the real widget or from a script). Each sends the
// notifications a user's action sends. FALSE when the control cannot take the action.
bool UserTypeText(HWND control, const std::string& text);
bool UserPickIndex(HWND control, int index);
bool UserClickButton(HWND control);

}  // namespace user
