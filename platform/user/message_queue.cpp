// The task's message queue: posted messages first, then WM_QUIT, then WM_PAINT for windows
// with an update area, then WM_TIMER for expired timers. The back end's reports only post
// here; all program code runs from DispatchMessage and SendMessage.
#include <chrono>
#include <deque>

#include "platform/backend/toolkit_backend.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

namespace user {

namespace {

std::deque<MSG> posted;
bool quitPending = false;
int quitCode = 0;
DWORD lastMessageTime = 0;

DWORD Now() {
  using namespace std::chrono;
  return static_cast<DWORD>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool InRange(UINT message, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

// A filter window matches itself and its controls.
bool MatchesFilter(HWND target, HWND filter) {
  if (!filter) return true;
  for (Window* w = FindWindow(target); w;
       w = w->kind == WindowKind::kControl ? FindWindow(w->parent) : nullptr) {
    if (HandleOf(w) == filter) return true;
  }
  return false;
}

bool NextPaint(MSG* msg, HWND filter) {
  for (auto& [handle, w] : AllWindows()) {
    if (w->kind != WindowKind::kTopLevel || !w->visible || !w->updatePending) continue;
    if (filter && HandleOf(w.get()) != filter) continue;
    *msg = MSG{HandleOf(w.get()), WM_PAINT, 0, 0, Now(), {}};
    return true;
  }
  return false;
}

}  // namespace

bool PeekNext(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (!InRange(it->message, first, last) || !MatchesFilter(it->hwnd, filter)) continue;
    *msg = *it;
    if (remove) posted.erase(it);
    return true;
  }
  if (quitPending && !filter && InRange(WM_QUIT, first, last)) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0, Now(), {}};
    if (remove) quitPending = false;
    return true;
  }
  if (InRange(WM_PAINT, first, last) && NextPaint(msg, filter)) return true;
  if (InRange(WM_TIMER, first, last) && NextExpiredTimer(msg, filter, remove)) return true;
  return false;
}

void DropPostedMessages(HWND hwnd) {
  for (auto it = posted.begin(); it != posted.end();) {
    it = it->hwnd == hwnd ? posted.erase(it) : it + 1;
  }
}

bool IsInputMessage(UINT message) {
  return (message >= WM_KEYDOWN && message <= WM_CHAR) ||
         (message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP);
}

}  // namespace user

using user::FindWindow;
using user::Window;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !FindWindow(hwnd)) return FALSE;
  MSG msg{hwnd, message, wParam, lParam, user::Now(), {}};
  user::posted.push_back(msg);
  Toolkit().WakeUp();
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindow(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  user::quitPending = true;
  user::quitCode = exitCode;
  Toolkit().WakeUp();
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  if (!msg || (hwnd && !FindWindow(hwnd))) return FALSE;
  if (Toolkit().Start()) Toolkit().ProcessPendingEvents();
  if (!user::PeekNext(msg, hwnd, first, last, (flags & PM_REMOVE) != 0)) return FALSE;
  user::lastMessageTime = msg->time;
  return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  if (!msg || (hwnd && !FindWindow(hwnd))) return -1;
  if (!Toolkit().Start()) return -1;
  for (;;) {
    Toolkit().ProcessPendingEvents();
    if (user::PeekNext(msg, hwnd, first, last, true)) {
      user::lastMessageTime = msg->time;
      return msg->message != WM_QUIT;
    }
    Toolkit().WaitForEvents(-1);
  }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  Window* w = FindWindow(msg->hwnd);
  if (!w) return 0;
  switch (msg->message) {
    case HV_USERRESIZE:
    case HV_USERMOVE: {
      // The widget's geometry now, not the one of the event: later requests may have
      // changed it since.
      int x = 0, y = 0, width = 0, height = 0;
      if (!Toolkit().CurrentClientGeometry(msg->hwnd, &x, &y, &width, &height)) return 0;
      if (msg->message == HV_USERRESIZE) {
        user::ApplyUserResize(msg->hwnd, width, height);
      } else {
        user::ApplyUserMove(msg->hwnd, x, y);
      }
      return 0;
    }
    case WM_TIMER:
      if (msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER,
                                                 static_cast<UINT>(msg->wParam), msg->time);
        return 0;
      }
      break;
    default:
      break;
  }
  // Input reaches only enabled windows: a modal dialog or box disables its owner.
  if (user::IsInputMessage(msg->message) || msg->message == WM_SYSCOMMAND) {
    Window* top = user::TopLevelOf(w);
    if (top && !top->enabled) return 0;
  }
  return w->proc ? w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

DWORD GetMessageTime() { return user::lastMessageTime; }
