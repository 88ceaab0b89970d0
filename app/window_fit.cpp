#include "app/window_fit.h"

#include <algorithm>

namespace {

struct Span {
  int16_t start, end;
};

// The span [start, end) moved inside [low, high), and cut to its length first.
Span FitSpan(int start, int end, int low, int high) {
  const int length = std::clamp(end - start, 0, high - low);
  start = std::clamp(start, low, high - length);
  return {static_cast<int16_t>(start), static_cast<int16_t>(start + length)};
}

}  // namespace

RECT FitRectToArea(const RECT& rect, const RECT& area) {
  if (area.right <= area.left || area.bottom <= area.top) return rect;
  const Span x = FitSpan(rect.left, rect.right, area.left, area.right);
  const Span y = FitSpan(rect.top, rect.bottom, area.top, area.bottom);
  return RECT{x.start, y.start, x.end, y.end};
}

void FitWindowRectToScreen(RECT* rect) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfo(MonitorFromRect(rect, MONITOR_DEFAULTTOPRIMARY), &info)) return;
  *rect = FitRectToArea(*rect, info.rcWork);
}
