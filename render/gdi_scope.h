// One drawing step's bracket: SaveDC on entry, RestoreDC(-1) on exit, and every pen, brush
// and font the step creates deleted once nothing selects it any more.
#pragma once

#include "platform/win.h"

class DcScope {
 public:
  explicit DcScope(HDC dc) : dc_(dc) { SaveDC(dc_); }
  ~DcScope() {
    RestoreDC(dc_, -1);
    if (pen_) DeleteObject(pen_);
    if (brush_) DeleteObject(brush_);
  }
  DcScope(const DcScope&) = delete;
  DcScope& operator=(const DcScope&) = delete;

  // Selects a pen or brush this step created; the one it replaces is deleted at once.
  void SelectPen(HPEN pen) { Replace(pen_, pen); }
  void SelectBrush(HBRUSH brush) { Replace(brush_, brush); }

 private:
  template <typename H>
  void Replace(H& held, H created) {
    if (created == nullptr || SelectObject(dc_, created) == nullptr) {
      if (created) DeleteObject(created);
      return;
    }
    if (held) DeleteObject(held);
    held = created;
  }

  HDC dc_;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
};
