// What a surface DC reports as drawn: every pixel a call changed lies in its rectangles, the
// rectangles stay near what was drawn, overlapping ones merge and far apart ones do not.
#include <cstring>
#include <functional>
#include <vector>

#include "tests/platform/gdi/gdi_test_support.h"

namespace {

// Checks the rectangles in which a surface DC reports what was drawn on it. Drawn() fetches them
// through a buffer of SURFACE_DC_MAX_DRAWN entries, the most a report may hold, and the small
// rectangle helpers compare them with pixels or with expected boxes. The tests ask in turn that
// changed pixels are covered without much excess, that overlapping areas are merged, that a
// crowded report stays short and disjoint, and that the clip limits it. Reset() gives a case a new
// surface and an empty report, so it must come before the drawing.
std::vector<RECT> Drawn(HDC dc) {
  RECT rects[SURFACE_DC_MAX_DRAWN];
  const int n = GetSurfaceDCDrawn(dc, rects);
  return std::vector<RECT>(rects, rects + n);
}

// Right and bottom are exclusive, as in the reported rectangles.
bool Inside(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Strict comparisons keep touching boxes apart: with one ending at column 10 and the other
// starting there, 10 < 10 fails.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A 4 x 3 top-down 24-bit picture of one colour.
std::vector<uint8_t> SmallDib() {
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = 4;
  // A negative height marks the rows as stored top row first.
  h.biHeight = -3;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  std::vector<uint8_t> out(sizeof h);
  std::memcpy(out.data(), &h, sizeof h);
  // A row is 4 pixels of 3 bytes, 12 in all and already a multiple of 4, so no padding is needed.
  // Each pixel is 200, 10, 10 in blue, green, red order, which differs from the white surface. The
  // bytes start at offset 40, right behind the header.
  for (int i = 0; i < 3 * 12; ++i) out.push_back(static_cast<uint8_t>(i % 3 == 0 ? 200 : 10));
  return out;
}

class DrawnAreaTest : public SurfaceTest {
 protected:
  void SetUp() override { Reset(120, 80); }
};

TEST_F(DrawnAreaTest, EveryChangedPixelIsReportedAndLittleElse) {
  // Captured by reference in the last case, so it has to outlive the table.
  const std::vector<uint8_t> dib = SmallDib();
  struct Case {
    const char* what;
    std::function<void(HDC)> draw;
    RECT bound;  // the reported rectangles lie inside it
  };
  const Case cases[] = {
      {"a thin slanted line",
       [](HDC dc) {
         MoveTo(dc, 10, 60);
         LineTo(dc, 47, 13);
       },
       {10, 13, 48, 61}},
      {"a wide line",
       [](HDC dc) {
         // A pen 5 wide reaches 2 pixels to each side, giving columns 28 to 72 and rows 18 to 35.
         // The bound leaves one spare pixel all round.
         Selected pen(dc, CreatePen(PS_SOLID, 5, kRedRef));
         MoveTo(dc, 30, 20);
         LineTo(dc, 70, 33);
       },
       {27, 17, 74, 37}},
      {"a rectangle with a wide pen",
       [](HDC dc) {
         Selected pen(dc, CreatePen(PS_SOLID, 3, kRedRef));
         Selected brush(dc, CreateSolidBrush(kGreenRef));
         Rectangle(dc, 20, 10, 50, 30);
       },
       {19, 9, 52, 32}},
      {"an ellipse",
       [](HDC dc) {
         Selected brush(dc, CreateSolidBrush(kGreenRef));
         Ellipse(dc, 60, 40, 100, 70);
       },
       {60, 40, 100, 70}},
      {"a crossed polygon filled by winding",
       [](HDC dc) {
         Selected brush(dc, CreateSolidBrush(kGreenRef));
         SetPolyFillMode(dc, WINDING);
         // The default pen outlines the star and includes its outermost points, so the bound ends
         // one past them, at 81 and 51.
         const POINT star[] = {{60, 5}, {75, 50}, {40, 22}, {80, 22}, {45, 50}};
         Polygon(dc, star, 5);
       },
       {40, 5, 81, 51}},
      {"a hand-like polygon without outline",
       [](HDC dc) {
         // Without a pen only the fill is drawn, so the bound ends at the largest coordinates
         // themselves, 90 and 44.
         Selected pen(dc, GetStockObject(NULL_PEN));
         Selected brush(dc, CreateSolidBrush(kRedRef));
         const POINT hand[] = {{50, 40}, {54, 44}, {90, 10}, {52, 36}};
         Polygon(dc, hand, 4);
       },
       {50, 10, 90, 44}},
      {"opaque text",
       [](HDC dc) {
         // The extent depends on the font, so the bound is the whole surface and this case really
         // tests coverage. The green background makes the text's box count as changed too.
         SetBkColor(dc, kGreenRef);
         TextOut(dc, 30, 30, "Wjg", 3);
       },
       {0, 0, 120, 80}},
      {"a pixel", [](HDC dc) { SetPixel(dc, 7, 9, kRedRef); }, {7, 9, 8, 10}},
      {"an inverted box",
       [](HDC dc) { PatBlt(dc, 100, 60, 30, 30, DSTINVERT); },
       {100, 60, 120, 80}},
      {"a filled rectangle beyond the surface",
       [](HDC dc) {
         // Clipping to the surface cuts columns -10 to 14 down to 0 to 14 and rows 70 to 94 down
         // to 70 to 79.
         const RECT r{-10, 70, 15, 95};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       {0, 70, 15, 80}},
      {"a bitmap stretched",
       [](HDC dc) {
         HDC memory = CreateCompatibleDC(dc);
         HBITMAP bitmap = CreateCompatibleBitmap(dc, 6, 4);
         HGDIOBJ old = SelectObject(memory, bitmap);
         // Blacken the source so that the copy is sure to change the white target.
         PatBlt(memory, 0, 0, 6, 4, BLACKNESS);
         StretchBlt(dc, 11, 12, 18, 8, memory, 0, 0, 6, 4, SRCCOPY);
         SelectObject(memory, old);
         DeleteObject(bitmap);
         DeleteDC(memory);
       },
       {11, 12, 29, 20}},
      {"a bitmap shrunk, its dropped pixels combined",
       [](HDC dc) {
         HDC memory = CreateCompatibleDC(dc);
         HBITMAP bitmap = CreateCompatibleBitmap(dc, 12, 12);
         HGDIOBJ old = SelectObject(memory, bitmap);
         SetStretchBltMode(dc, BLACKONWHITE);
         // Each target pixel stands for 3 x 4 source pixels, which BLACKONWHITE combines with AND.
         // The source is left as created, so the case needs new bitmaps to start with something
         // other than white.
         StretchBlt(dc, 90, 5, 4, 3, memory, 0, 0, 12, 12, SRCCOPY);
         SelectObject(memory, old);
         DeleteObject(bitmap);
         DeleteDC(memory);
       },
       {90, 5, 94, 8}},
      {"a picture's rows stretched",
       [&dib](HDC dc) {
         StretchDIBits(dc, 70, 60, 12, 9, 0, 0, 4, 3, dib.data() + 40,
                       reinterpret_cast<const BITMAPINFO*>(dib.data()), DIB_RGB_COLORS, SRCCOPY);
       },
       {70, 60, 82, 69}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset(120, 80);
    c.draw(dc_);
    const std::vector<RECT> drawn = Drawn(dc_);
    const PixelSet changed = Changed();
    // Without a changed pixel the coverage loop would pass without testing anything.
    ASSERT_FALSE(changed.empty());
    for (const auto& [x, y] : changed) {
      bool covered = false;
      for (const RECT& r : drawn) covered = covered || Inside(r, x, y);
      EXPECT_TRUE(covered) << x << "," << y;
    }
    // The other direction: a report of the whole surface would cover each pixel, yet fail here.
    for (const RECT& r : drawn) {
      EXPECT_TRUE(r.left >= c.bound.left && r.top >= c.bound.top && r.right <= c.bound.right &&
                  r.bottom <= c.bound.bottom)
          << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
  }
}

TEST_F(DrawnAreaTest, OverlappingDrawingsMergeAndFarApartOnesStayApart) {
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  struct Case {
    const char* what;
    std::vector<RECT> fills;
    std::vector<RECT> drawn;  // in any order
  };
  // Merging has to repeat until nothing overlaps. In the last case {5,5,25,10} meets only the
  // first box and grows with it to {0,0,25,30}; that now overlaps {20,20,30,30}, so the result is
  // {0,0,30,30}.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one box", {{10, 10, 20, 15}}, {{10, 10, 20, 15}}},
      {"an empty box", {{10, 10, 10, 15}}, {}},
      {"far apart", {{2, 2, 6, 6}, {100, 70, 110, 78}}, {{2, 2, 6, 6}, {100, 70, 110, 78}}},
      {"side by side, touching",
       {{0, 0, 10, 10}, {10, 0, 20, 10}},
       {{0, 0, 10, 10}, {10, 0, 20, 10}}},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 30, 12}}, {{0, 0, 30, 12}}},
      {"inside another", {{0, 0, 50, 50}, {10, 10, 20, 20}}, {{0, 0, 50, 50}}},
      {"a third that bridges two",
       {{0, 0, 10, 10}, {40, 0, 50, 10}, {5, 5, 45, 6}},
       {{0, 0, 50, 10}}},
      {"a merge that reaches a box the new one did not",
       {{0, 0, 10, 30}, {20, 20, 30, 30}, {5, 5, 25, 10}},
       {{0, 0, 30, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset(120, 80);
    for (const RECT& r : c.fills) FillRect(dc_, &r, black);
    const std::vector<RECT> drawn = Drawn(dc_);
    // Equal sizes plus finding each expected box, which are distinct within a case, make the two
    // sets equal whatever the order.
    ASSERT_EQ(drawn.size(), c.drawn.size());
    for (const RECT& want : c.drawn) {
      bool found = false;
      for (const RECT& r : drawn) found = found || Same(r, want);
      EXPECT_TRUE(found) << want.left << "," << want.top << "," << want.right << "," << want.bottom;
    }
  }
}

TEST_F(DrawnAreaTest, ManyScatteredDrawingsKeepAFewDisjointRectanglesCoveringThemAll) {
  PixelSet set;
  // Three times as many pixels as the report has entries. The steps scatter them: 0,0 then 37,7
  // then 74,15 then 111,22.
  for (int i = 0; i < 3 * SURFACE_DC_MAX_DRAWN; ++i) {
    const int x = (i * 37) % 120, y = ((i * 53) / 7) % 80;
    SetPixel(dc_, x, y, kBlack);
    set.insert({x, y});
  }
  const std::vector<RECT> drawn = Drawn(dc_);
  EXPECT_LE(drawn.size(), static_cast<size_t>(SURFACE_DC_MAX_DRAWN));
  for (const auto& [x, y] : set) {
    bool covered = false;
    for (const RECT& r : drawn) covered = covered || Inside(r, x, y);
    EXPECT_TRUE(covered) << x << "," << y;
  }
  // However the rectangles were joined to stay within the limit, no two of them may share a pixel.
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t k = i + 1; k < drawn.size(); ++k) EXPECT_FALSE(Overlap(drawn[i], drawn[k]));
}

TEST_F(DrawnAreaTest, TheClipBoundsWhatIsReportedAndRestoreDCForgetsNothing) {
  const RECT deviceClip{10, 10, 60, 40};
  Reset(120, 80, &deviceClip);
  SetViewportOrg(dc_, 5, 5);
  SaveDC(dc_);
  // In device coordinates this is {5,5,35,105}, as the origin is 5,5; cut with the device clip it
  // leaves {10,10,35,40}.
  IntersectClipRect(dc_, 0, 0, 30, 100);
  Selected brush(dc_, CreateSolidBrush(kGreenRef));
  // On the device this is a circle of radius 50 around 35,35, which covers the whole remaining
  // clip, so the report should equal that clip exactly.
  Ellipse(dc_, -20, -20, 80, 80);
  // The restore takes back the clip and origin but not the report, which is read only afterwards.
  RestoreDC(dc_, -1);
  const std::vector<RECT> drawn = Drawn(dc_);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(Same(drawn[0], RECT{10, 10, 35, 40}));
  EXPECT_EQ(GetSurfaceDCDrawn(nullptr, nullptr), 0);
}

}  // namespace
