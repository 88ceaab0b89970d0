// The message box hook and the ready-made answers of win_automation.h.
#include <cstdio>
#include <deque>

#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

MESSAGEBOXHOOK currentHook = nullptr;

struct Recorder {
  std::vector<AUTO_MESSAGEBOX> boxes;
  std::deque<int> answers;
};

Recorder& TheRecorder() {
  static Recorder recorder;
  return recorder;
}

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

int AutoMessageBoxRecorder(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  Recorder& r = TheRecorder();
  int answer = AutoDefaultMessageBoxAnswer(flags);
  if (!r.answers.empty()) {
    answer = r.answers.front();
    r.answers.pop_front();
  }
  r.boxes.push_back({owner, text ? text : "", caption ? caption : "", flags, answer,
                     owner ? IsWindowEnabled(owner) : FALSE});
  return answer;
}

void AutoQueueMessageBoxAnswer(int answer) { TheRecorder().answers.push_back(answer); }

const std::vector<AUTO_MESSAGEBOX>& AutoMessageBoxes() { return TheRecorder().boxes; }

void AutoClearMessageBoxes() {
  TheRecorder().boxes.clear();
  TheRecorder().answers.clear();
}

int AutoMessageBoxToStderr(HWND, LPCSTR text, LPCSTR caption, UINT flags) {
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "Error", text ? text : "");
  return AutoDefaultMessageBoxAnswer(flags);
}
