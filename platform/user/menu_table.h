// The table behind menu handles. Internal to platform/user.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "platform/win.h"

namespace user {

struct Menu {
  bool isPopup = false;
  HWND owner = nullptr;  // the window whose bar shows it (bars only)
  std::vector<MenuItem> items;
};

Menu* FindMenu(HMENU menu);

}  // namespace user
