// What an open dialog keeps. Internal to platform/user.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace user {

struct DialogState {
  DLGPROC proc = nullptr;
  std::string templateName;
  int baseX = 6;  // dialog base units of the dialog font, pixels
  int baseY = 13;
  std::string fontFace;
  int fontPoints = 0;
  bool ended = false;
  int result = 0;
  int defaultId = IDOK;
  HWND focus = nullptr;
  std::vector<HWND> items;  // template order: the tab order
};

}  // namespace user
