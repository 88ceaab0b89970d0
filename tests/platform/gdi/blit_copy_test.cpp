// BitBlt at 1:1 against the copy rule worked out pixel by pixel: the visible
// destination pixels whose source pixel lies inside the source take it, every
// other pixel keeps its value, and a copy within one surface reads the pixels
// as they were before it.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/gdi/gdi_test_support.h"

namespace {

uint32_t Pattern(int x, int y, uint32_t seed) {
  return (seed * 0x10101u + static_cast<uint32_t>(x) * 0x050301u +
          static_cast<uint32_t>(y) * 0x0B0713u) &
         0xFFFFFF;
}

void PaintPattern(HDC dc, int w, int h, uint32_t seed) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = Pattern(x, y, seed);
      SetPixel(dc, x, y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
  }
}

struct Copy {
  int x, y, w, h, xs, ys;
  RECT clip;     // of the destination
  POINT origin;  // the destination's viewport origin
};

// Every pixel of the surface after the copy from a source of sw x sh pixels.
std::vector<uint32_t> Expected(const std::vector<uint32_t> &before, int width, int height,
                               const std::vector<uint32_t> &source, int sw, int sh, const Copy &c) {
  std::vector<uint32_t> out = before;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x < c.clip.left || x >= c.clip.right || y < c.clip.top || y >= c.clip.bottom) continue;
      const int lx = x - c.origin.x, ly = y - c.origin.y;
      if (lx < c.x || lx >= c.x + c.w || ly < c.y || ly >= c.y + c.h) continue;
      const int sx = c.xs + lx - c.x, sy = c.ys + ly - c.y;
      if (sx < 0 || sx >= sw || sy < 0 || sy >= sh) continue;
      out[static_cast<size_t>(y) * width + x] = source[static_cast<size_t>(sy) * sw + sx];
    }
  }
  return out;
}

constexpr RECT kAll = {0, 0, 12, 12};

const Copy kCopies[] = {
    {2, 3, 5, 4, 0, 0, kAll, {0, 0}},             // inside
    {-2, 1, 6, 3, 0, 0, kAll, {0, 0}},            // off the left edge
    {9, 10, 5, 4, 1, 1, kAll, {0, 0}},            // off the right and bottom edges
    {1, 1, 6, 5, -2, -1, kAll, {0, 0}},           // the source starts before the bitmap
    {4, 0, 8, 8, 3, 2, kAll, {0, 0}},             // the source runs past the bitmap
    {0, 0, 12, 12, 0, 0, {3, 2, 8, 7}, {0, 0}},   // clipped
    {1, 2, 4, 3, 1, 0, {0, 0, 12, 12}, {3, -1}},  // a moved viewport
    {0, 0, 3, 3, 9, 9, kAll, {0, 0}},             // nothing of the source
};

TEST_F(SurfaceTest, OneToOneBlitFromAnotherSurfaceFollowsTheCopyRule) {
  constexpr int kSw = 5, kSh = 4;
  for (const Copy &c : kCopies) {
    Reset(12, 12, &c.clip);
    PaintPattern(dc_, 12, 12, 1);
    SetViewportOrg(dc_, c.origin.x, c.origin.y);
    HDC mem = CreateCompatibleDC(dc_);
    HBITMAP bm = CreateCompatibleBitmap(dc_, kSw, kSh);
    HGDIOBJ old = SelectObject(mem, bm);
    PaintPattern(mem, kSw, kSh, 7);
    std::vector<uint32_t> source;
    for (int y = 0; y < kSh; ++y)
      for (int x = 0; x < kSw; ++x) source.push_back(PixelFromColorRef(GetPixel(mem, x, y)));
    const std::vector<uint32_t> before = surface_.pixels;
    ASSERT_TRUE(BitBlt(dc_, c.x, c.y, c.w, c.h, mem, c.xs, c.ys, SRCCOPY));
    EXPECT_EQ(surface_.pixels, Expected(before, 12, 12, source, kSw, kSh, c))
        << "copy to " << c.x << "," << c.y << " from " << c.xs << "," << c.ys;
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
  }
}

TEST_F(SurfaceTest, OneToOneBlitWithinOneSurfaceReadsThePixelsAsTheyWere) {
  // Shifts by a row or a column in every direction, and copies that overlap by
  // more.
  const Copy copies[] = {
      {0, 1, 12, 11, 0, 0, kAll, {0, 0}},
      {0, 0, 12, 11, 0, 1, kAll, {0, 0}},
      {1, 0, 11, 12, 0, 0, kAll, {0, 0}},
      {0, 0, 11, 12, 1, 0, kAll, {0, 0}},
      {2, 3, 7, 6, 4, 1, kAll, {0, 0}},
      {4, 1, 7, 6, 2, 3, kAll, {0, 0}},
      {-3, 2, 10, 5, 1, -2, {1, 1, 10, 11}, {0, 0}},
  };
  for (const Copy &c : copies) {
    Reset(12, 12, &c.clip);
    PaintPattern(dc_, 12, 12, 3);
    const std::vector<uint32_t> before = surface_.pixels;
    ASSERT_TRUE(BitBlt(dc_, c.x, c.y, c.w, c.h, dc_, c.xs, c.ys, SRCCOPY));
    EXPECT_EQ(surface_.pixels, Expected(before, 12, 12, before, 12, 12, c))
        << "copy to " << c.x << "," << c.y << " from " << c.xs << "," << c.ys;
  }
}

}  // namespace
