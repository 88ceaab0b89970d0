// Input, timer ticks and paints on demand for tests and tools (win_automation.h).
#include "platform/backend/toolkit_backend.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

BOOL AutoTimerTick(HWND hwnd, UINT id) { return user::ExpireTimer(hwnd, id) ? TRUE : FALSE; }

BOOL AutoPaint(HWND hwnd) {
  if (!InvalidateRect(hwnd, nullptr, TRUE)) return FALSE;
  return UpdateWindow(hwnd);
}

int AutoPumpMessages() {
  if (!Toolkit().Start()) return 0;
  int count = 0;
  for (;;) {
    Toolkit().ProcessPendingEvents();
    MSG msg;
    if (!user::PeekNext(&msg, nullptr, 0, 0, false) || msg.message == WM_QUIT) return count;
    user::PeekNext(&msg, nullptr, 0, 0, true);
    DispatchMessage(&msg);
    ++count;
  }
}

void AutoSetTimerCapacity(int count) { user::SetTimerCapacity(count); }

BOOL AutoChooseMenuItem(HWND hwnd, UINT id) {
  if (!IsWindow(hwnd) || !IsWindowEnabled(hwnd)) return FALSE;
  return Toolkit().TriggerMenuItem(hwnd, id) ? TRUE : FALSE;
}

BOOL AutoClickClient(HWND hwnd, int x, int y, UINT keyState) {
  if (!IsWindow(hwnd) || !IsWindowEnabled(hwnd)) return FALSE;
  PostMessage(hwnd, WM_LBUTTONDOWN, keyState | MK_LBUTTON, MAKELPARAM(x, y));
  PostMessage(hwnd, WM_LBUTTONUP, keyState, MAKELPARAM(x, y));
  return TRUE;
}

BOOL AutoUserClose(HWND hwnd) {
  if (!IsWindow(hwnd) || !IsWindowEnabled(hwnd)) return FALSE;
  return PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

BOOL AutoUserResize(HWND hwnd, int width, int height) {
  user::Window* w = user::FindWindow(hwnd);
  if (!w || w->kind != user::WindowKind::kTopLevel) return FALSE;
  int clientW = 0, clientH = 0;
  user::ClientAreaSize(hwnd, &clientW, &clientH);
  const int chromeW = w->width - clientW;
  const int chromeH = w->height - clientH;
  user::ApplyUserResize(hwnd, std::max(0, width - chromeW), std::max(0, height - chromeH));
  return TRUE;
}

BOOL AutoGetWindowPixels(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height) {
  user::Window* w = user::FindWindow(hwnd);
  if (!w || w->kind == user::WindowKind::kControl || !pixels || !width || !height) return FALSE;
  // A dialog has no surface of its own: its widgets paint it.
  if (w->kind == user::WindowKind::kDialog)
    return Toolkit().RenderWindow(hwnd, pixels, width, height) ? TRUE : FALSE;
  *pixels = w->surface.pixels;
  *width = w->surface.width;
  *height = w->surface.height;
  return TRUE;
}

BOOL AutoGrabScreenPixels(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height) {
  if (!pixels || !width || !height) return FALSE;
  Toolkit().ProcessPendingEvents();
  return Toolkit().GrabWindow(hwnd, pixels, width, height) ? TRUE : FALSE;
}

double AutoDevicePixelRatio() { return Toolkit().DevicePixelRatio(); }

BOOL AutoMenuBarLayout(HWND hwnd, AUTO_MENUBAR* layout) {
  user::NativeBarLayout native;
  if (!layout || !Toolkit().MenuBarLayout(hwnd, &native)) return FALSE;
  *layout = AUTO_MENUBAR{native.bar, native.clientTop, std::move(native.titles),
                         std::move(native.titleRects), native.overflow ? TRUE : FALSE};
  return TRUE;
}

std::vector<std::string> AutoMenuSnapshot(HMENU menu) { return Toolkit().MenuSnapshot(menu); }

void AutomationReset() {
  user::ResetDialogScripts();
  AutoClearMessageBoxes();
  SetMessageBoxHook(nullptr);
  user::ResetTimerCapacity();
}
