// A small window of the tests' own that records the messages its procedure receives.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"
#include "platform/win_automation.h"

struct Recorded {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Recorded>& Log() {
  static std::vector<Recorded> log;
  return log;
}

inline std::vector<UINT> Messages(std::initializer_list<UINT> only) {
  std::vector<UINT> out;
  for (const Recorded& r : Log()) {
    for (UINT m : only) {
      if (r.message == m) out.push_back(m);
    }
  }
  return out;
}

inline int CountOf(UINT message) {
  int n = 0;
  for (const Recorded& r : Log()) n += r.message == message;
  return n;
}

inline LRESULT TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({message, wParam, lParam});
  if (message == WM_GETMINMAXINFO) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize.x = 30;
    info->ptMinTrackSize.y = 30;
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

inline void RegisterTestClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = TestProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = "TESTMENU";
  wc.lpszClassName = "TestWindow";
  RegisterClass(&wc);
}

// Drains the queue, WM_QUIT included, so tests start from an empty queue.
inline void DrainQueue() {
  AutoPumpMessages();
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}
