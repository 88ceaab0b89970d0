// A small white surface with a fresh DC on it, and pixel sets to compare drawings with.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/gdi/surface.h"
#include "platform/win.h"

using PixelSet = std::set<std::pair<int, int>>;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr COLORREF kRedRef = RGB(255, 0, 0);
constexpr COLORREF kGreenRef = RGB(0, 255, 0);
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;

// Inclusive box x0..x1, y0..y1.
inline PixelSet Box(int x0, int y0, int x1, int y1) {
  PixelSet s;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) s.insert({x, y});
  return s;
}

// The border pixels of the inclusive box.
inline PixelSet Ring(int x0, int y0, int x1, int y1) {
  PixelSet s;
  for (const auto& p : Box(x0, y0, x1, y1))
    if (p.first == x0 || p.first == x1 || p.second == y0 || p.second == y1) s.insert(p);
  return s;
}

inline PixelSet Minus(PixelSet a, const PixelSet& b) {
  for (const auto& p : b) a.erase(p);
  return a;
}

inline PixelSet Union(PixelSet a, const PixelSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

inline PixelSet PixelsOf(const Surface& s, uint32_t pixel) {
  PixelSet out;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (SurfacePixel(s, x, y) == pixel) out.insert({x, y});
  return out;
}

inline PixelSet NotOf(const Surface& s, uint32_t pixel) {
  PixelSet out;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (SurfacePixel(s, x, y) != pixel) out.insert({x, y});
  return out;
}

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(12, 12); }
  void TearDown() override {
    if (dc_) {
      EXPECT_TRUE(ReleaseSurfaceDC(dc_));
    }
  }
  void Reset(int w, int h, const RECT* clip = nullptr) {
    if (dc_) ReleaseSurfaceDC(dc_);
    ASSERT_TRUE(InitSurface(&surface_, w, h, kWhite));
    dc_ = CreateSurfaceDC(&surface_, clip);
    ASSERT_NE(dc_, nullptr);
  }
  PixelSet Changed() const { return NotOf(surface_, kWhite); }

  Surface surface_;
  HDC dc_ = nullptr;
};

// Selects a new object and deletes it again when the scope ends (restoring the previous).
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
  ~Selected() {
    SelectObject(dc_, old_);
    DeleteObject(object_);
  }

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ old_;
};
