// The message box recorder of win_automation.h and its queued answers.
#include <deque>
#include <vector>

#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

// Answers message boxes without showing them and logs each one. AutoMessageBoxRecorder takes the
// oldest queued answer, or the box's default button once the queue is empty, so answers must be
// queued before their boxes open.
struct Recorder {
  std::vector<AUTO_MESSAGEBOX> boxes;
  std::deque<int> answers;
};

Recorder& TheRecorder() {
  static Recorder recorder;
  return recorder;
}

}  // namespace

int AutoMessageBoxRecorder(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  Recorder& r = TheRecorder();
  int answer = AutoDefaultMessageBoxAnswer(flags);
  if (!r.answers.empty()) {
    answer = r.answers.front();
    r.answers.pop_front();
  }
  // MessageBox disables an enabled owner before it calls the hook, so such an owner is logged as
  // FALSE.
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
