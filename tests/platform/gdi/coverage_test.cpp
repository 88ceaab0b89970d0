// Pixel coverage of the drawing calls, case by case on small white surfaces.
#include <algorithm>
#include <climits>
#include <vector>

#include "tests/platform/gdi/gdi_test_support.h"

namespace {

class CoverageTest : public SurfaceTest {};

TEST_F(CoverageTest, RectangleWithPenAndBrush) {
  Selected brush(dc_, CreateSolidBrush(kRedRef));
  ASSERT_TRUE(Rectangle(dc_, 2, 2, 6, 5));
  EXPECT_EQ(PixelsOf(surface_, kBlack), Ring(2, 2, 5, 4));
  EXPECT_EQ(PixelsOf(surface_, kRed), Box(3, 3, 4, 3));
  EXPECT_EQ(Changed().size(), 12u);
}

struct NullPenCase {
  int l, t, r, b;
  PixelSet filled;
};

TEST_F(CoverageTest, NullPenRectanglesLoseTheirLastColumnAndRow) {
  const NullPenCase cases[] = {
      {2, 2, 6, 5, Box(2, 2, 4, 3)},
      {1, 1, 2, 5, {}},                       // one pixel wide: nothing
      {4, 1, 6, 5, Box(4, 1, 4, 3)},          // two wide: one column
      {2, 2, 5 + 1, 4 + 1, Box(2, 2, 4, 3)},  // the exact interior of (2,2)-(5,4)
      {6, 5, 2, 2, Box(2, 2, 4, 3)},          // reversed corners are swapped first
      {3, 3, 3, 9, {}},                       // zero width
      {0, 0, 101, 61, Box(0, 0, 11, 11)},     // clipped to the surface
  };
  for (const auto& c : cases) {
    Reset(12, 12);
    SelectObject(dc_, GetStockObject(NULL_PEN));
    Selected brush(dc_, CreateSolidBrush(kRedRef));
    Rectangle(dc_, c.l, c.t, c.r, c.b);
    EXPECT_EQ(Changed(), c.filled) << c.l << "," << c.t << "," << c.r << "," << c.b;
    EXPECT_EQ(PixelsOf(surface_, kRed), c.filled);
  }
}

TEST_F(CoverageTest, NullBrushDrawsOutlineOnlyAndNullBothDrawNothing) {
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  Rectangle(dc_, 1, 1, 5, 5);
  EXPECT_EQ(Changed(), Ring(1, 1, 4, 4));
  Reset(12, 12);
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  SelectObject(dc_, GetStockObject(NULL_PEN));
  Rectangle(dc_, 1, 1, 5, 5);
  Ellipse(dc_, 1, 1, 8, 8);
  EXPECT_TRUE(Changed().empty());
}

TEST_F(CoverageTest, LinesLeaveOutTheirEndPoint) {
  MoveTo(dc_, 1, 1);
  LineTo(dc_, 5, 1);
  EXPECT_EQ(Changed(), Box(1, 1, 4, 1));
  EXPECT_EQ(GetCurrentPosition(dc_), static_cast<DWORD>(MAKELONG(5, 1)));

  Reset(12, 12);
  MoveTo(dc_, 0, 3);
  LineTo(dc_, 4, 7);
  EXPECT_EQ(Changed(), (PixelSet{{0, 3}, {1, 4}, {2, 5}, {3, 6}}));

  Reset(12, 12);
  MoveTo(dc_, 8, 8);
  LineTo(dc_, 8, 8);
  EXPECT_TRUE(Changed().empty());

  // Every direction: the start is drawn, the end is not, and a shallow line steps once per
  // column with its ties toward the start.
  Reset(12, 12);
  MoveTo(dc_, 6, 6);
  LineTo(dc_, 1, 6);
  EXPECT_EQ(Changed(), Box(2, 6, 6, 6));
  Reset(12, 12);
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 4, 2);
  EXPECT_EQ(Changed(), (PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  Reset(12, 12);
  MoveTo(dc_, 4, 2);
  LineTo(dc_, 0, 0);
  EXPECT_EQ(Changed(), (PixelSet{{4, 2}, {3, 2}, {2, 1}, {1, 1}}));
}

TEST_F(CoverageTest, ClosedOutlineCoversOneMoreColumnAndRow) {
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 4, 0);
  LineTo(dc_, 4, 3);
  LineTo(dc_, 0, 3);
  LineTo(dc_, 0, 0);
  EXPECT_EQ(Changed(), Ring(0, 0, 4, 3));
  EXPECT_EQ(Changed().size(), 14u);
}

TEST_F(CoverageTest, NullPenMovesWithoutDrawing) {
  SelectObject(dc_, GetStockObject(NULL_PEN));
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 5, 0);
  EXPECT_TRUE(Changed().empty());
  EXPECT_EQ(MoveTo(dc_, 1, 1), static_cast<DWORD>(MAKELONG(5, 0)));
  Selected pen(dc_, CreatePen(PS_NULL, 7, kRedRef));
  LineTo(dc_, 8, 8);
  EXPECT_TRUE(Changed().empty());
}

TEST_F(CoverageTest, PolygonFillsOneColumnAndRowMoreThanRectangle) {
  const POINT box[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}, {1, 1}};
  SelectObject(dc_, GetStockObject(NULL_PEN));
  {
    Selected brush(dc_, CreateSolidBrush(kRedRef));
    Polygon(dc_, box, 5);
  }
  EXPECT_EQ(PixelsOf(surface_, kRed), Box(1, 1, 4, 3));
  EXPECT_EQ(Changed().size(), 12u);

  Reset(12, 12);
  Selected brush(dc_, CreateSolidBrush(kRedRef));
  Polygon(dc_, box, 5);
  EXPECT_EQ(PixelsOf(surface_, kBlack), Ring(1, 1, 5, 4));
  EXPECT_EQ(PixelsOf(surface_, kRed), Box(2, 2, 4, 3));
}

// Short spans are stored one pixel at a time and longer ones by the widest stores the
// processor has, aligned from the first cache line on: every length and every starting
// column within a cache line, and a box of whole rows, fills exactly its pixels, through
// FillRect and through a polygon.
TEST_F(CoverageTest, SpansOfEveryLengthFillExactlyTheirPixels) {
  struct Shape {
    const char* name;
    void (*draw)(HDC dc, HBRUSH brush, int16_t left, int16_t top, int16_t right, int16_t bottom);
  };
  const Shape shapes[] = {
      {"FillRect",
       [](HDC dc, HBRUSH brush, int16_t left, int16_t top, int16_t right, int16_t bottom) {
         const RECT r{left, top, right, bottom};
         FillRect(dc, &r, brush);
       }},
      {"Polygon",
       [](HDC dc, HBRUSH, int16_t left, int16_t top, int16_t right, int16_t bottom) {
         const POINT box[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
         Polygon(dc, box, 4);
       }},
  };
  constexpr int kWidth = 96;
  for (const Shape& shape : shapes) {
    for (int left = 0; left < 17; ++left) {
      for (int length = 1; left + length <= kWidth; ++length) {
        Reset(kWidth, 4);
        SelectObject(dc_, GetStockObject(NULL_PEN));
        const HBRUSH red = CreateSolidBrush(kRedRef);
        Selected brush(dc_, red);
        shape.draw(dc_, red, static_cast<int16_t>(left), 1, static_cast<int16_t>(left + length), 3);
        ASSERT_EQ(Changed(), Box(left, 1, left + length - 1, 2))
            << shape.name << " from " << left << ", " << length << " pixels";
        ASSERT_EQ(PixelsOf(surface_, kRed), Changed()) << shape.name;
      }
    }
  }
}

TEST_F(CoverageTest, SlopedPolygonEdgesFollowTheTopLeftRule) {
  struct Case {
    std::vector<POINT> points;
    PixelSet filled;
  };
  const Case cases[] = {
      {{{0, 0}, {2, 2}, {2, 4}, {0, 6}, {0, 0}},
       {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 4}, {1, 4}, {0, 5}}},
      {{{0, 0}, {2, 2}, {6, 2}, {8, 0}, {0, 0}}, Union(Box(0, 0, 7, 0), Box(1, 1, 6, 1))},
      // Without the repeated closing point the outline is closed all the same.
      {{{0, 0}, {2, 2}, {6, 2}, {8, 0}}, Union(Box(0, 0, 7, 0), Box(1, 1, 6, 1))},
      // Degenerate outlines fill nothing.
      {{{3, 3}, {3, 3}, {3, 3}}, {}},
      {{{1, 1}, {9, 1}, {5, 1}}, {}},
  };
  for (const auto& c : cases) {
    Reset(12, 12);
    SelectObject(dc_, GetStockObject(NULL_PEN));
    Selected brush(dc_, CreateSolidBrush(kRedRef));
    Polygon(dc_, c.points.data(), static_cast<int>(c.points.size()));
    EXPECT_EQ(Changed(), c.filled) << "polygon of " << c.points.size() << " points";
  }
}

TEST_F(CoverageTest, AlternateLeavesTheHoleWindingFillsIt) {
  const POINT p[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0},
                     {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};
  SelectObject(dc_, GetStockObject(NULL_PEN));
  Selected brush(dc_, CreateSolidBrush(kRedRef));
  EXPECT_EQ(GetPolyFillMode(dc_), ALTERNATE);
  Polygon(dc_, p, 10);
  EXPECT_EQ(Changed(), Minus(Box(0, 0, 5, 5), Box(2, 2, 3, 3)));
  EXPECT_EQ(SetPolyFillMode(dc_, WINDING), ALTERNATE);
  Polygon(dc_, p, 10);
  EXPECT_EQ(Changed(), Box(0, 0, 5, 5));
}

TEST_F(CoverageTest, ViewportOriginIsSetNotAdded) {
  EXPECT_EQ(SetViewportOrg(dc_, 5, 5), 0u);
  EXPECT_EQ(SetViewportOrg(dc_, 1, 1), static_cast<DWORD>(MAKELONG(5, 5)));
  Rectangle(dc_, 0, 0, 2, 2);
  EXPECT_EQ(Changed(), Box(1, 1, 2, 2));
  EXPECT_EQ(PixelsOf(surface_, kBlack), Box(1, 1, 2, 2));
  EXPECT_EQ(GetPixel(dc_, 0, 0), static_cast<COLORREF>(0));
  POINT pts[] = {{3, 4}};
  EXPECT_TRUE(DPtoLP(dc_, pts, 1));
  EXPECT_EQ(pts[0].x, 2);
  EXPECT_EQ(pts[0].y, 3);
}

TEST_F(CoverageTest, SelectionBarsOfACell) {
  Reset(100, 60);
  SelectObject(dc_, GetStockObject(NULL_PEN));
  Selected brush(dc_, CreateSolidBrush(kRedRef));
  const int m = 3;
  Rectangle(dc_, 0, 0, 0 + m, 60);
  Rectangle(dc_, 0, 0, 100, 0 + m);
  Rectangle(dc_, 100 - m, 0, 100, 60);
  Rectangle(dc_, 0, 60 - m, 100, 60);
  const PixelSet expected = Union(Union(Box(0, 0, 1, 58), Box(0, 0, 98, 1)),
                                  Union(Box(97, 0, 98, 58), Box(0, 57, 98, 58)));
  EXPECT_EQ(Changed(), expected);

  Reset(30, 30);  // m = 1: nothing
  SelectObject(dc_, GetStockObject(NULL_PEN));
  Rectangle(dc_, 0, 0, 1, 30);
  Rectangle(dc_, 29, 0, 30, 30);
  EXPECT_TRUE(Changed().empty());
}

TEST_F(CoverageTest, CellOutlineSpillsIntoTheNextCellAndIsClipped) {
  Reset(12, 6);
  SetViewportOrg(dc_, 0, 0);
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 6, 0);
  LineTo(dc_, 6, 6);
  LineTo(dc_, 0, 6);
  LineTo(dc_, 0, 0);
  // Row 6 lies outside the client area; column 6 is the second cell's first column.
  EXPECT_EQ(Changed(), Union(Box(0, 0, 6, 0), Union(Box(0, 0, 0, 5), Box(6, 0, 6, 5))));
  SetViewportOrg(dc_, 6, 0);
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 6, 0);
  LineTo(dc_, 6, 6);
  LineTo(dc_, 0, 6);
  LineTo(dc_, 0, 0);
  EXPECT_EQ(Changed(), Union(Box(0, 0, 11, 0), Union(Box(0, 0, 0, 5), Box(6, 0, 6, 5))));
}

TEST_F(CoverageTest, EllipseStaysInsideItsBox) {
  SelectObject(dc_, GetStockObject(NULL_PEN));
  Selected brush(dc_, CreateSolidBrush(kRedRef));
  Ellipse(dc_, 0, 0, 7, 7);
  const PixelSet got = Changed();
  EXPECT_TRUE(got.count({3, 3}));
  for (const auto& corner : PixelSet{{0, 0}, {5, 0}, {0, 5}, {5, 5}})
    EXPECT_FALSE(got.count(corner));
  for (const auto& [x, y] : got) {
    EXPECT_LT(x, 6);
    EXPECT_LT(y, 6);
    EXPECT_TRUE(got.count({5 - x, y}) && got.count({x, 5 - y}) && got.count({y, x}));
  }
  // A box only two wide (the PM dot at stroke 1): one column of two pixels.
  Reset(12, 12);
  SelectObject(dc_, GetStockObject(NULL_PEN));
  SelectObject(dc_, GetStockObject(BLACK_BRUSH));
  Ellipse(dc_, 0, 1, 2, 4);
  EXPECT_EQ(Changed(), Box(0, 1, 0, 2));
}

TEST_F(CoverageTest, EllipseFillsThePixelCentresInsideItsBox) {
  // Null pen: the box loses its last column and row, then a pixel is filled when its
  // centre lies on or inside the inscribed ellipse (doubled coordinates keep it exact).
  for (int w = 1; w <= 12; ++w) {
    for (int h = 1; h <= 11; ++h) {
      Reset(16, 16);
      SelectObject(dc_, GetStockObject(NULL_PEN));
      SelectObject(dc_, GetStockObject(BLACK_BRUSH));
      const int l = 2, t = 3, r = l + w + 1, b = t + h + 1;
      Ellipse(dc_, l, t, r, b);
      PixelSet expected;
      for (int y = t; y < t + h; ++y) {
        for (int x = l; x < l + w; ++x) {
          const int64_t dx = 2 * x + 1 - (2 * l + w), dy = 2 * y + 1 - (2 * t + h);
          if (dx * dx * h * h + dy * dy * w * w <= int64_t{w} * w * h * h) expected.insert({x, y});
        }
      }
      EXPECT_EQ(Changed(), expected) << w << " x " << h;
    }
  }
}

TEST_F(CoverageTest, EllipseWithPenHasAThinClosedOutline) {
  Selected brush(dc_, CreateSolidBrush(kRedRef));
  Ellipse(dc_, 1, 1, 11, 9);
  const PixelSet black = PixelsOf(surface_, kBlack);
  const PixelSet red = PixelsOf(surface_, kRed);
  const PixelSet all = Union(black, red);
  EXPECT_FALSE(red.empty());
  for (const auto& [x, y] : all) {
    EXPECT_GE(x, 1);
    EXPECT_LE(x, 10);
    EXPECT_GE(y, 1);
    EXPECT_LE(y, 8);
  }
  // Every red pixel's four neighbours are painted: the outline closes the fill.
  for (const auto& [x, y] : red) {
    for (const auto& n : PixelSet{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      EXPECT_TRUE(all.count(n)) << x << "," << y;
    }
  }
  // And every black pixel touches the outside.
  for (const auto& [x, y] : black) {
    const bool edge = !all.count({x - 1, y}) || !all.count({x + 1, y}) || !all.count({x, y - 1}) ||
                      !all.count({x, y + 1});
    EXPECT_TRUE(edge) << x << "," << y;
  }
}

TEST_F(CoverageTest, AnalogFaceFirstSteps) {
  Reset(12, 12);
  Rectangle(dc_, 0, 0, 6, 6);
  EXPECT_EQ(PixelsOf(surface_, kBlack), Ring(0, 0, 5, 5));
  HPEN nullPen = CreatePen(PS_NULL, 1, kRedRef);
  HGDIOBJ oldPen = SelectObject(dc_, nullPen);
  Selected brush(dc_, CreateSolidBrush(kRedRef));
  Rectangle(dc_, 0, 0, 6, 6);
  EXPECT_EQ(PixelsOf(surface_, kRed), Box(0, 0, 4, 4));
  EXPECT_EQ(PixelsOf(surface_, kBlack), Union(Box(5, 0, 5, 5), Box(0, 5, 5, 5)));
  SelectObject(dc_, oldPen);
  DeleteObject(nullPen);
}

TEST_F(CoverageTest, WidePensAreCentredOnTheLine) {
  Selected pen(dc_, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
  MoveTo(dc_, 2, 5);
  LineTo(dc_, 8, 5);
  EXPECT_EQ(Changed(), Box(1, 4, 8, 6));
  Reset(12, 12);
  Selected even(dc_, CreatePen(PS_SOLID, 2, RGB(0, 0, 0)));
  MoveTo(dc_, 5, 2);
  LineTo(dc_, 5, 6);
  EXPECT_EQ(Changed(), Box(5, 2, 6, 6));  // the extra pixel to the right and down
}

TEST_F(CoverageTest, WidePenRectangleAndInsideFrame) {
  {
    Selected pen(dc_, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
    Selected brush(dc_, CreateSolidBrush(kRedRef));
    Rectangle(dc_, 2, 2, 10, 10);
    // The one-pixel border x = 2 and x = 9 thickened to 1..3 and 8..10.
    EXPECT_EQ(PixelsOf(surface_, kBlack), Minus(Box(1, 1, 10, 10), Box(4, 4, 7, 7)));
    EXPECT_EQ(PixelsOf(surface_, kRed), Box(4, 4, 7, 7));
  }
  Reset(12, 12);
  Selected pen(dc_, CreatePen(PS_INSIDEFRAME, 2, RGB(0, 0, 0)));
  Selected brush(dc_, CreateSolidBrush(kRedRef));
  Rectangle(dc_, 2, 2, 10, 10);
  EXPECT_EQ(PixelsOf(surface_, kBlack), Minus(Box(2, 2, 9, 9), Box(4, 4, 7, 7)));
  EXPECT_EQ(PixelsOf(surface_, kRed), Box(4, 4, 7, 7));
}

TEST_F(CoverageTest, FillRectPatBltPolylineAndPixels) {
  HBRUSH red = CreateSolidBrush(kRedRef);
  const RECT r{1, 1, 4, 3};
  EXPECT_EQ(FillRect(dc_, &r, red), 1);
  EXPECT_EQ(PixelsOf(surface_, kRed), Box(1, 1, 3, 2));
  EXPECT_EQ(PixelsOf(surface_, kBlack), PixelSet{});  // the pen plays no part
  Reset(12, 12);
  HGDIOBJ old = SelectObject(dc_, red);
  EXPECT_TRUE(PatBlt(dc_, 5, 5, -2, 3, PATCOPY));
  EXPECT_EQ(Changed(), Box(3, 5, 4, 7));
  EXPECT_FALSE(PatBlt(dc_, 0, 0, 2, 2, SRCCOPY));
  SelectObject(dc_, old);
  DeleteObject(red);

  Reset(12, 12);
  const POINT chain[] = {{1, 1}, {4, 1}, {4, 4}};
  MoveTo(dc_, 9, 9);
  EXPECT_TRUE(Polyline(dc_, chain, 3));
  EXPECT_EQ(Changed(), Union(Box(1, 1, 3, 1), Box(4, 1, 4, 3)));
  EXPECT_EQ(GetCurrentPosition(dc_), static_cast<DWORD>(MAKELONG(9, 9)));

  Reset(12, 12);
  EXPECT_EQ(SetPixel(dc_, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(SurfacePixel(surface_, 3, 4), 0x010203u);
  EXPECT_EQ(GetPixel(dc_, 3, 4), RGB(1, 2, 3));
  EXPECT_EQ(SetPixel(dc_, 12, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc_, -1, 0), CLR_INVALID);
}

TEST_F(CoverageTest, ClipRectangleBoundsEveryCall) {
  const RECT clip{2, 3, 7, 8};
  Reset(12, 12, &clip);
  Selected brush(dc_, CreateSolidBrush(kRedRef));
  const POINT tri[] = {{-50, -50}, {60, -40}, {0, 70}};
  Rectangle(dc_, -100, -100, 100, 100);
  Ellipse(dc_, -30, -30, 40, 40);
  Polygon(dc_, tri, 3);
  MoveTo(dc_, -20, 5);
  LineTo(dc_, 30, 5);
  EXPECT_EQ(SetPixel(dc_, 0, 0, 0), CLR_INVALID);
  EXPECT_EQ(Changed(), Box(2, 3, 6, 7));
  RECT box;
  EXPECT_EQ(GetClipBox(dc_, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 8);
}

TEST_F(CoverageTest, HugeCoordinatesNeverWriteOutside) {
  const int big = INT_MAX, small = INT_MIN;
  Selected pen(dc_, CreatePen(PS_SOLID, 1000, RGB(0, 0, 0)));
  Selected brush(dc_, CreateSolidBrush(kRedRef));
  const POINT spiky[] = {{-32768, -32768}, {32767, 5}, {-32768, 32767}, {5, -32768}};
  Rectangle(dc_, small, small, big, big);
  Ellipse(dc_, small, small, big, big);
  Polygon(dc_, spiky, 4);
  MoveTo(dc_, small, big);
  LineTo(dc_, big, small);
  SetViewportOrg(dc_, big, small);
  Rectangle(dc_, small, big, 0, 0);
  PatBlt(dc_, small, big, big, small, PATCOPY);
  // Whatever was painted, the surface is still 12 x 12 and the sanitizers saw no stray write.
  EXPECT_EQ(surface_.pixels.size(), 144u);
  EXPECT_FALSE(Changed().empty());
}

TEST_F(CoverageTest, StretchBltRepeatsWhenEnlargingAndDropsWhenShrinking) {
  HDC mem = CreateCompatibleDC(dc_);
  HBITMAP bm = CreateCompatibleBitmap(dc_, 4, 1);
  HGDIOBJ oldBm = SelectObject(mem, bm);
  const COLORREF src[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(10, 20, 30), RGB(40, 50, 60)};
  for (int x = 0; x < 4; ++x) SetPixel(mem, x, 0, src[x]);

  EXPECT_EQ(SetStretchBltMode(dc_, COLORONCOLOR), BLACKONWHITE);
  ASSERT_TRUE(StretchBlt(dc_, 0, 0, 4, 2, mem, 0, 0, 2, 1, SRCCOPY));
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(GetPixel(dc_, 0, y), src[0]);
    EXPECT_EQ(GetPixel(dc_, 1, y), src[0]);
    EXPECT_EQ(GetPixel(dc_, 2, y), src[1]);
    EXPECT_EQ(GetPixel(dc_, 3, y), src[1]);
  }
  EXPECT_EQ(GetPixel(dc_, 0, 2), RGB(255, 255, 255));

  ASSERT_TRUE(StretchBlt(dc_, 5, 5, 2, 1, mem, 0, 0, 4, 1, SRCCOPY));
  EXPECT_EQ(GetPixel(dc_, 5, 5), src[0]);
  EXPECT_EQ(GetPixel(dc_, 6, 5), src[2]);

  // BitBlt copies one to one; a source beyond the bitmap leaves the destination alone.
  ASSERT_TRUE(BitBlt(dc_, 8, 8, 3, 1, mem, 2, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(dc_, 8, 8), src[2]);
  EXPECT_EQ(GetPixel(dc_, 9, 8), src[3]);
  EXPECT_EQ(GetPixel(dc_, 10, 8), RGB(255, 255, 255));
  EXPECT_FALSE(StretchBlt(dc_, 0, 0, 1, 1, mem, 0, 0, 1, 1, PATCOPY));
  // Huge destination rectangles cost only their visible part.
  EXPECT_TRUE(StretchBlt(dc_, -1000000, -1000000, 2000000, 2000000, mem, 0, 0, 4, 1, SRCCOPY));

  // The default mode ANDs the dropped columns together, WHITEONBLACK ORs them.
  const COLORREF mixed[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0x0F, 0xF0, 0x33),
                            RGB(0xF0, 0x0F, 0x55)};
  for (int x = 0; x < 4; ++x) SetPixel(mem, x, 0, mixed[x]);
  SetStretchBltMode(dc_, BLACKONWHITE);
  StretchBlt(dc_, 0, 10, 2, 1, mem, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(dc_, 0, 10), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 1, 10), RGB(0x00, 0x00, 0x11));
  SetStretchBltMode(dc_, WHITEONBLACK);
  StretchBlt(dc_, 0, 11, 2, 1, mem, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(dc_, 0, 11), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc_, 1, 11), RGB(0xFF, 0xFF, 0x77));

  SelectObject(mem, oldBm);
  DeleteObject(bm);
  DeleteDC(mem);
}

}  // namespace
