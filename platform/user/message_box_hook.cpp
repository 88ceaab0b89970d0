// The message box hook of win_automation.h, which MessageBox asks first, the answer a box
// takes from Enter, and the stderr answer of a box nobody can see.
#include <cstdio>

#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

MESSAGEBOXHOOK currentHook = nullptr;

}  // namespace

MESSAGEBOXHOOK SetMessageBoxHook(MESSAGEBOXHOOK hook) {
  MESSAGEBOXHOOK previous = currentHook;
  currentHook = hook;
  return previous;
}

MESSAGEBOXHOOK CurrentMessageBoxHook() { return currentHook; }

int AutoDefaultMessageBoxAnswer(UINT flags) {
  static const int kButtons[6][3] = {{IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL},
                                     {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                     {IDYES, IDNO, IDNO},          {IDRETRY, IDCANCEL, IDCANCEL}};
  static const int kCount[6] = {1, 2, 3, 3, 2, 2};
  UINT type = flags & MB_TYPEMASK;
  if (type > MB_RETRYCANCEL) type = MB_OK;
  int def = static_cast<int>((flags & MB_DEFMASK) >> 8);
  if (def >= kCount[type]) def = 0;
  return kButtons[type][def];
}

int AutoMessageBoxToStderr(HWND, LPCSTR text, LPCSTR caption, UINT flags) {
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "Error", text ? text : "");
  return AutoDefaultMessageBoxAnswer(flags);
}
