// The table behind menu handles. Internal to platform/user and platform/qt.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace user {

struct MenuItem {
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, MF_HELP
  UINT id = 0;
  std::string text;
  HMENU popup = nullptr;
};

struct Menu {
  bool isPopup = false;
  HWND owner = nullptr;  // the window whose bar shows it (bars only)
  std::vector<MenuItem> items;
};

Menu* FindMenu(HMENU menu);

}  // namespace user
