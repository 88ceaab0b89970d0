// Rectangle, Ellipse, Polygon and LineTo against their pixel rules stated pixel by pixel,
// for many shapes: the rasterizer works row by row and box by box, and must cover exactly
// the pixels the rules name.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/gdi/gdi_test_support.h"

namespace {

constexpr int kW = 40;
constexpr int kH = 30;
constexpr RECT kClip{2, 1, 37, 28};
constexpr uint32_t kPen = 0x102030;
constexpr uint32_t kBrush = 0x405060;

bool InClip(int x, int y) {
  return x >= kClip.left && x < kClip.right && y >= kClip.top && y < kClip.bottom;
}

// A figure box, right and bottom exclusive.
struct Box {
  int64_t l, t, r, b;
};

// Pixel centres inside the ellipse inscribed in the box, in doubled coordinates (128-bit
// products: boxes here reach past 2^15 a side).
bool InEllipse(const Box& f, int64_t x, int64_t y) {
  const __int128 a = f.r - f.l, b = f.b - f.t;
  const __int128 dx = 2 * x + 1 - (f.l + f.r), dy = 2 * y + 1 - (f.t + f.b);
  return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
}

bool InFigure(bool ellipse, const Box& f, int64_t x, int64_t y) {
  if (x < f.l || x >= f.r || y < f.t || y >= f.b) return false;
  return !ellipse || InEllipse(f, x, y);
}

// The expected surface of Rectangle or Ellipse(l, t, r, b) with a pen of the given style
// and width and the brush (or none): the figure's box (a null pen takes one column and row
// off; a centred wide pen reaches (w - 1) / 2 out to the left and top, w / 2 to the right and
// bottom); the brush where the pixels w along the row and along the column either way are
// in the figure, the pen on the rest of it.
Surface Expected(bool ellipse, int l, int t, int r, int b, int style, int width, bool brush) {
  Surface s;
  InitSurface(&s, kW, kH, kWhite);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l == r || t == b || (style == PS_NULL && !brush)) return s;
  Box f{l, t, r, b};
  int w = width < 1 ? 1 : width;
  if (style == PS_NULL) {
    f.r -= 1;
    f.b -= 1;
    w = 0;
  } else if (w > 1 && style != PS_INSIDEFRAME) {
    f.l -= (w - 1) / 2;
    f.t -= (w - 1) / 2;
    f.r += w / 2;
    f.b += w / 2;
  }
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (!InClip(x, y) || !InFigure(ellipse, f, x, y)) continue;
      const bool inner = InFigure(ellipse, f, x - w, y) && InFigure(ellipse, f, x + w, y) &&
                         InFigure(ellipse, f, x, y - w) && InFigure(ellipse, f, x, y + w);
      if (inner && !brush) continue;
      s.pixels[static_cast<size_t>(y) * kW + x] = inner ? kBrush : kPen;
    }
  }
  return s;
}

// Crossing x of each edge on row y (upper end inclusive, lower end exclusive), rounded up;
// pixel x is inside when an odd number of crossings (ALTERNATE) or a nonzero sum of their
// directions (WINDING) lies at or left of it.
Surface ExpectedPolygon(const std::vector<POINT>& points, bool winding) {
  Surface s;
  InitSurface(&s, kW, kH, kWhite);
  for (int y = 0; y < kH; ++y) {
    std::vector<std::pair<int64_t, int>> crossings;
    for (size_t i = 0; i < points.size(); ++i) {
      const POINT a = points[i];
      const POINT b = points[(i + 1) % points.size()];
      if (a.y == b.y) continue;
      const POINT top = a.y < b.y ? a : b;
      const POINT bottom = a.y < b.y ? b : a;
      if (y < top.y || y >= bottom.y) continue;
      const int64_t num = int64_t{y - top.y} * (bottom.x - top.x);
      const int64_t den = bottom.y - top.y;
      int64_t q = num / den;
      if (num % den != 0 && num > 0) ++q;
      crossings.push_back({top.x + q, a.y < b.y ? 1 : -1});
    }
    for (int x = 0; x < kW; ++x) {
      int count = 0, sum = 0;
      for (const auto& [cx, dir] : crossings) {
        if (cx <= x) {
          ++count;
          sum += dir;
        }
      }
      const bool inside = winding ? sum != 0 : count % 2 == 1;
      if (inside && InClip(x, y)) s.pixels[static_cast<size_t>(y) * kW + x] = kBrush;
    }
  }
  return s;
}

class FillRuleTest : public SurfaceTest {
 protected:
  void SetUp() override { Reset(kW, kH, &kClip); }
};

TEST_F(FillRuleTest, RectanglesAndEllipsesCoverWhatTheirRulesName) {
  struct Figure {
    int l, t, r, b;
  };
  const Figure figures[] = {
      {0, 0, 40, 30},
      {5, 4, 9, 8},
      {5, 4, 6, 20},
      {3, 3, 4, 4},
      {10, 2, 30, 3},
      {30, 25, 8, 6},
      {-9, -7, 8, 6},
      {20, 15, 60, 44},
      {1, 1, 38, 29},
      {12, 5, 19, 27},
      {6, 9, 31, 12},
      {0, 0, 3, 2},
      {14, 14, 16, 16},
      {-50, 10, 90, 13},
      // The rims of ellipses 2^15 wide (the largest done in 64 bits) and more.
      {-32738, 4, 30, 26},
      {-32739, 4, 30, 26},
      {-40000, 3, 30, 27},
      {5, -70000, 35, 20},
      {-119970, -59985, 30, 60015},
  };
  struct Pen {
    int style, width;
  };
  const Pen pens[] = {{PS_NULL, 1},  {PS_SOLID, 1}, {PS_SOLID, 2},
                      {PS_SOLID, 3}, {PS_SOLID, 6}, {PS_INSIDEFRAME, 4}};
  for (bool ellipse : {false, true}) {
    for (const Figure& f : figures) {
      for (const Pen& p : pens) {
        for (bool brush : {true, false}) {
          Reset(kW, kH, &kClip);
          Selected pen(dc_, CreatePen(p.style, p.width, ColorRefFromPixel(kPen)));
          Selected fill(dc_, brush
                                 ? static_cast<HGDIOBJ>(CreateSolidBrush(ColorRefFromPixel(kBrush)))
                                 : GetStockObject(NULL_BRUSH));
          if (ellipse) {
            Ellipse(dc_, f.l, f.t, f.r, f.b);
          } else {
            Rectangle(dc_, f.l, f.t, f.r, f.b);
          }
          EXPECT_EQ(surface_.pixels,
                    Expected(ellipse, f.l, f.t, f.r, f.b, p.style, p.width, brush).pixels)
              << (ellipse ? "Ellipse(" : "Rectangle(") << f.l << "," << f.t << "," << f.r << ","
              << f.b << ") pen style " << p.style << " width " << p.width << " brush " << brush;
        }
      }
    }
  }
}

TEST_F(FillRuleTest, PolygonsCoverWhatTheFillRuleNames) {
  std::vector<std::vector<POINT>> polygons = {
      {{1, 1}, {5, 1}, {5, 4}, {1, 4}},
      {{0, 0}, {2, 2}, {2, 4}, {0, 6}},
      {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}},
      {{20, -10}, {60, 40}, {-30, 25}},
      {{3, 3}, {35, 27}, {35, 3}, {3, 27}},
      {{10, 5}, {10, 5}, {10, 5}},
      {{-1000, 14}, {1000, 15}, {1000, 16}, {-1000, 17}},
  };
  // Seeded shapes of up to 9 points, simple or crossing themselves, some reaching outside.
  uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
  };
  for (int i = 0; i < 60; ++i) {
    std::vector<POINT> p(3 + next(7));
    for (POINT& pt : p) {
      pt.x = static_cast<int16_t>(next(56) - 8);
      pt.y = static_cast<int16_t>(next(46) - 8);
    }
    polygons.push_back(p);
  }
  for (const auto& points : polygons) {
    for (bool winding : {false, true}) {
      Reset(kW, kH, &kClip);
      Selected fill(dc_, CreateSolidBrush(ColorRefFromPixel(kBrush)));
      SelectObject(dc_, GetStockObject(NULL_PEN));
      SetPolyFillMode(dc_, winding ? WINDING : ALTERNATE);
      Polygon(dc_, points.data(), static_cast<int>(points.size()));
      std::string where;
      for (const POINT& pt : points)
        where += std::to_string(pt.x) + "," + std::to_string(pt.y) + " ";
      EXPECT_EQ(surface_.pixels, ExpectedPolygon(points, winding).pixels)
          << where << (winding ? "WINDING" : "ALTERNATE");
    }
  }
}

// LineTo from (x0, y0) to (x1, y1): pixel i of n = max(|dx|, |dy|) steps the major axis by i
// and the minor axis by i * |d| / n rounded with halves toward the start; a pen of width w
// puts a w x w square on each, reaching (w - 1) / 2 left and up, w / 2 right and down.
Surface ExpectedLine(int x0, int y0, int x1, int y1, int width) {
  Surface s;
  InitSurface(&s, kW, kH, kWhite);
  const int dx = x1 - x0, dy = y1 - y0;
  const int n = std::max(std::abs(dx), std::abs(dy));
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int w = std::max(width, 1);
  for (int i = 0; i < n; ++i) {
    const int minor = xMajor ? std::abs(dy) : std::abs(dx);
    const int offset = (2 * i * minor + n - 1) / (2 * n);
    int x, y;
    if (xMajor) {
      x = x0 + (dx > 0 ? i : -i);
      y = y0 + (dy >= 0 ? offset : -offset);
    } else {
      y = y0 + (dy > 0 ? i : -i);
      x = x0 + (dx >= 0 ? offset : -offset);
    }
    for (int yy = y - (w - 1) / 2; yy <= y + w / 2; ++yy) {
      for (int xx = x - (w - 1) / 2; xx <= x + w / 2; ++xx) {
        if (xx >= 0 && yy >= 0 && xx < kW && yy < kH && InClip(xx, yy)) {
          s.pixels[static_cast<size_t>(yy) * kW + xx] = kPen;
        }
      }
    }
  }
  return s;
}

TEST_F(FillRuleTest, LinesCoverWhatTheLineRuleNames) {
  struct Line {
    int x0, y0, x1, y1;
  };
  const Line lines[] = {{0, 0, 40, 0},  {36, 5, 2, 5},     {7, -3, 7, 35},   {20, 29, 20, 1},
                        {1, 1, 30, 30}, {38, 2, 9, 27},    {3, 20, 33, 11},  {12, 28, 17, 2},
                        {5, 5, 6, 5},   {-20, 14, 60, 15}, {25, 25, 25, 25}, {30, 4, 2, 6}};
  for (const Line& l : lines) {
    for (int width : {1, 2, 3, 4}) {
      Reset(kW, kH, &kClip);
      Selected pen(dc_, CreatePen(PS_SOLID, width, ColorRefFromPixel(kPen)));
      MoveTo(dc_, l.x0, l.y0);
      LineTo(dc_, l.x1, l.y1);
      EXPECT_EQ(surface_.pixels, ExpectedLine(l.x0, l.y0, l.x1, l.y1, width).pixels)
          << l.x0 << "," << l.y0 << " to " << l.x1 << "," << l.y1 << " width " << width;
    }
  }
}

}  // namespace
