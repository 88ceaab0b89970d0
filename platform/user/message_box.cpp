// MessageBox: the hook answers when set; on the offscreen platform the box goes to stderr;
// otherwise a real box runs in a modal loop that disables the owner and still serves
// WM_PAINT and WM_TIMER.
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_bridge.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

MESSAGEBOXHOOK CurrentMessageBoxHook();

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  if (owner && !IsWindow(owner)) owner = nullptr;
  if (owner) owner = user::HandleOf(user::TopLevelOf(user::FindWindow(owner)));
  const bool disableOwner = owner && IsWindowEnabled(owner);
  int answer = 0;
  if (MESSAGEBOXHOOK hook = CurrentMessageBoxHook()) {
    if (disableOwner) EnableWindow(owner, FALSE);
    answer = hook(owner, text, caption, flags);
  } else if (!QtEnsureApplication()) {
    return 0;
  } else if (QtIsOffscreen()) {
    return AutoMessageBoxToStderr(owner, text, caption, flags);
  } else {
    if (disableOwner) EnableWindow(owner, FALSE);
    const int box = QtOpenMessageBox(owner, text, caption, flags);
    user::ModalSession session;
    session.templateName = "MessageBox";
    session.done = [box] { return QtMessageBoxResult(box) != 0; };
    session.giveUp = [box] { QtCloseMessageBox(box); };
    user::RunModalLoop(session);
    answer = QtMessageBoxResult(box);
    if (answer < 0) answer = 0;
    QtCloseMessageBox(box);
  }
  if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  return answer;
}

BOOL MessageBeep(UINT) { return TRUE; }
