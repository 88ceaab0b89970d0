// Queries and switches of a window's own state.
#include "platform/backend/toolkit_backend.h"
#include "platform/user/window_table.h"

using user::FindWindow;
using user::Window;

BOOL IsWindow(HWND hwnd) { return FindWindow(hwnd) != nullptr; }

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return w && w->visible;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return w && w->enabled;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FindWindow(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = !w->enabled;
  w->enabled = enable != FALSE;
  if (w->kind == user::WindowKind::kControl) Toolkit().SyncControlView(hwnd);
  return wasDisabled;
}
