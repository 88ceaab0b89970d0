// Shared pieces of the rendering tests: an offscreen canvas, records placed in a cell, and a
// check that a drawing step hands the DC and the GDI back as it found them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "clocks/clock_record.h"
#include "platform/gdi/surface.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "resources/resources.h"

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kGrey = 0x00808080;
constexpr COLORREF kBlack = 0x00000000;
constexpr COLORREF kMarker = 0x00123456;  // a colour no face uses

// An offscreen DC of a given size, every pixel one colour.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = kWhite) {
    dc_ = CreateOffscreenDC(width, height);
    surface_ = GetDCSurface(dc_);
    Fill(fill);
  }
  ~Canvas() { DeleteDC(dc_); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  const Surface& surface() const { return *surface_; }
  int width() const { return surface_->width; }
  int height() const { return surface_->height; }
  void Fill(COLORREF color) {
    for (uint32_t& p : surface_->pixels) p = PixelFromColorRef(color);
  }
  COLORREF At(int x, int y) const { return ColorRefFromPixel(SurfacePixel(*surface_, x, y)); }
  // Pixels of the colour inside left..right-1, top..bottom-1.
  int Count(COLORREF color, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) n += At(x, y) == color;
    }
    return n;
  }
  // The smallest box (right and bottom exclusive) holding every pixel of the colour in the
  // area; an empty box when there is none.
  RECT Bounds(COLORREF color, int left, int top, int right, int bottom) const {
    RECT box = {32767, 32767, -1, -1};
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (At(x, y) != color) continue;
        if (x < box.left) box.left = static_cast<int16_t>(x);
        if (y < box.top) box.top = static_cast<int16_t>(y);
        if (x + 1 > box.right) box.right = static_cast<int16_t>(x + 1);
        if (y + 1 > box.bottom) box.bottom = static_cast<int16_t>(y + 1);
      }
    }
    if (box.right < 0) box = {0, 0, 0, 0};
    return box;
  }

 private:
  HDC dc_ = nullptr;
  Surface* surface_ = nullptr;
};

// A record at the given cell with the given style, named "CITY", no date line.
inline ClockRecord RecordAt(int left, int top, int right, int bottom, uint16_t style) {
  ClockRecord record("CITY");
  record.rect = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                 static_cast<int16_t>(bottom)};
  record.style = style;
  return record;
}

inline void SetTime(ClockRecord& record, int hour, int minute, int second = 0) {
  record.hour = static_cast<int16_t>(hour);
  record.minute = static_cast<int16_t>(minute);
  record.second = static_cast<int16_t>(second);
  record.isPm = hour >= 12 ? 1 : 0;
}

inline void SetName(ClockRecord& record, const char* name) {
  SetMemberString(record.cityName, CITY_NAME_SIZE, name);
}

// Expects the live GDI object count and the DC's SaveDC depth to be back where they were.
class GdiBalance {
 public:
  explicit GdiBalance(HDC dc)
      : dc_(dc), objects_(GetGdiObjectCount()), depth_(GetSaveDCDepth(dc)) {}
  ~GdiBalance() {
    EXPECT_EQ(GetGdiObjectCount(), objects_) << "GDI objects left behind";
    EXPECT_EQ(GetSaveDCDepth(dc_), depth_) << "SaveDC depth changed";
  }

 private:
  HDC dc_;
  int objects_;
  int depth_;
};

inline bool SameSurface(const Surface& a, const Surface& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}
