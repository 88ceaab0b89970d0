// MessageBox: the hook answers when set; on the offscreen platform the box goes to stderr;
// otherwise a real box runs in a modal loop that disables the owner and still serves
// WM_PAINT and WM_TIMER. Text and caption are shown in the user's language.
#include "platform/backend/toolkit_backend.h"
#include "platform/translation.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

MESSAGEBOXHOOK CurrentMessageBoxHook();

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  text = TranslateText(text);
  caption = TranslateText(caption);
  if (owner && !IsWindow(owner)) owner = nullptr;
  if (owner) owner = user::HandleOf(user::TopLevelOf(user::FindWindow(owner)));
  const bool disableOwner = owner && IsWindowEnabled(owner);
  int answer = 0;
  if (MESSAGEBOXHOOK hook = CurrentMessageBoxHook()) {
    if (disableOwner) EnableWindow(owner, FALSE);
    answer = hook(owner, text, caption, flags);
  } else if (!Toolkit().Start()) {
    return 0;
  } else {
    user::ModalSession session;
    session.templateName = "MessageBox";
    session.scripted = user::TakeDialogScript(session.templateName, &session.actions);
    if (!session.scripted && Toolkit().Offscreen())
      return AutoMessageBoxToStderr(owner, text, caption, flags);
    user::RecordOpenedDialog(session.templateName);
    if (disableOwner) EnableWindow(owner, FALSE);
    const int box = Toolkit().OpenMessageBox(owner, text, caption, flags);
    session.done = [box] { return Toolkit().MessageBoxResult(box) != 0; };
    // Scripts click a button by its answer (AutoClick(IDNO)), or press Enter or Esc.
    session.act = [box, flags](const AUTO_ACTION& a) {
      if (a.kind == AUTO_CALL && a.call) a.call(nullptr);
      if (a.kind == AUTO_KEY && a.id == VK_RETURN)
        return Toolkit().AnswerMessageBox(box, AutoDefaultMessageBoxAnswer(flags));
      if (a.kind == AUTO_KEY && a.id == VK_ESCAPE) return Toolkit().AnswerMessageBox(box, 0);
      return a.kind == AUTO_CLICK && Toolkit().AnswerMessageBox(box, a.id);
    };
    session.giveUp = [box] { Toolkit().AnswerMessageBox(box, 0); };
    user::RunModalLoop(session);
    answer = Toolkit().MessageBoxResult(box);
    if (answer < 0) answer = 0;
    Toolkit().CloseMessageBox(box);
  }
  if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  // The box had the keyboard: without a window manager nothing else gives it back.
  if (owner && IsWindow(owner)) Toolkit().ActivateWindow(owner);
  return answer;
}
