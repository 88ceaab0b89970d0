// The screens windows are placed on: the primary screen's work area, and the screen a
// rectangle lies on. Monitor handles are the screen's place in the back end's list, plus 1.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/backend/toolkit_backend.h"

namespace {

// An empty list, also the result when the toolkit does not start, makes each caller below report
// failure.
std::vector<user::NativeScreen> CurrentScreens() {
  if (!Toolkit().Start()) return {};
  return Toolkit().Screens();
}

// The product is taken in 64 bits, so large rectangles do not overflow it.
int64_t OverlapArea(const RECT& a, const RECT& b) {
  const int64_t w = std::min<int>(a.right, b.right) - std::max<int>(a.left, b.left);
  const int64_t h = std::min<int>(a.bottom, b.bottom) - std::max<int>(a.top, b.top);
  // Both sides are tested because two negatives multiply to a positive: rectangles apart by 10
  // across and 20 down would otherwise score 200.
  return w > 0 && h > 0 ? w * h : 0;
}

// Counting from 1 keeps the first screen's handle distinct from NULL.
HMONITOR MonitorHandle(size_t index) { return HandleFromValue<HMONITOR>(index + 1); }

}  // namespace

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETWORKAREA || !value) return FALSE;
  const std::vector<user::NativeScreen> screens = CurrentScreens();
  if (screens.empty()) return FALSE;
  *static_cast<RECT*>(value) = screens.front().work;
  return TRUE;
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  const std::vector<user::NativeScreen> screens = CurrentScreens();
  if (!rect || screens.empty()) return nullptr;
  size_t best = 0;
  int64_t bestArea = 0;
  for (size_t i = 0; i < screens.size(); ++i) {
    const int64_t area = OverlapArea(*rect, screens[i].bounds);
    // On a tie the earlier screen stays, and a rectangle that touches no screen leaves bestArea at
    // 0.
    if (area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  if (bestArea > 0) return MonitorHandle(best);
  return flags == MONITOR_DEFAULTTOPRIMARY ? MonitorHandle(0) : nullptr;
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  if (!info || info->cbSize != sizeof(MONITORINFO)) return FALSE;
  const std::vector<user::NativeScreen> screens = CurrentScreens();
  const uintptr_t value = HandleValue(monitor);
  // Checked against the list as it is now: with two screens 1 and 2 pass, while 0 and 3 are
  // refused before value - 1 indexes.
  if (value == 0 || value > screens.size()) return FALSE;
  const user::NativeScreen& s = screens[value - 1];
  info->rcMonitor = s.bounds;
  info->rcWork = s.work;
  info->dwFlags = value == 1 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}
