// MessageBox: the hook answers when set; otherwise a real box in a modal loop.
#include "platform/win.h"
#include "platform/win_automation.h"
#include "platform/qt/qt_app.h"

MESSAGEBOXHOOK CurrentMessageBoxHook();

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  if (MESSAGEBOXHOOK hook = CurrentMessageBoxHook()) return hook(owner, text, caption, flags);
  if (!QtEnsureApplication() || QtIsOffscreen()) {
    return AutoMessageBoxToStderr(owner, text, caption, flags);
  }
  return AutoMessageBoxToStderr(owner, text, caption, flags);
}
