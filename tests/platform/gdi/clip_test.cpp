// IntersectClipRect: the clip in device pixels, narrowed by each call, kept by SaveDC.
#include <climits>

#include "tests/platform/gdi/gdi_test_support.h"

namespace {

class ClipTest : public SurfaceTest {
 protected:
  // Every drawing call the layer has, each over the whole surface and beyond.
  void DrawEverywhere() {
    Selected brush(dc_, CreateSolidBrush(kRedRef));
    const POINT triangle[] = {{-40, -40}, {60, -30}, {-10, 60}};
    Rectangle(dc_, -50, -50, 50, 50);
    Ellipse(dc_, -50, -50, 50, 50);
    Polygon(dc_, triangle, 3);
    PatBlt(dc_, -50, -50, 100, 100, PATCOPY);
    for (int y = -20; y < 20; ++y) {
      MoveTo(dc_, -20, y);
      LineTo(dc_, 20, y);
      for (int x = -20; x < 20; ++x) SetPixel(dc_, x, y, kGreenRef);
    }
  }
};

TEST_F(ClipTest, EveryCallStaysInsideTheIntersection) {
  struct Case {
    const char* what;
    RECT deviceClip;  // the surface DC's own clip
    int originX, originY;
    RECT first, second;  // second {0,0,0,0}: a single call
    int result;
    PixelSet drawn;
  };
  const RECT whole = {0, 0, 12, 12};
  const RECT none = {0, 0, 0, 0};
  const Case cases[] = {
      {"logical units through the viewport origin",
       whole,
       3,
       2,
       {0, 0, 4, 4},
       none,
       SIMPLEREGION,
       Box(3, 2, 6, 5)},
      {"right and bottom excluded", whole, 0, 0, {2, 2, 3, 3}, none, SIMPLEREGION, Box(2, 2, 2, 2)},
      {"reversed corners", whole, 0, 0, {8, 9, 4, 5}, none, SIMPLEREGION, Box(4, 5, 7, 8)},
      {"inside the surface DC's own clip",
       {2, 3, 7, 8},
       0,
       0,
       {5, 0, 12, 12},
       none,
       SIMPLEREGION,
       Box(5, 3, 6, 7)},
      {"a second call narrows the first",
       whole,
       0,
       0,
       {0, 0, 8, 8},
       {4, 4, 12, 12},
       SIMPLEREGION,
       Box(4, 4, 7, 7)},
      {"disjoint rectangles leave nothing",
       whole,
       0,
       0,
       {0, 0, 4, 4},
       {6, 6, 9, 9},
       NULLREGION,
       {}},
      {"an empty rectangle leaves nothing", whole, 0, 0, {5, 5, 5, 9}, none, NULLREGION, {}},
      {"beyond the surface",
       whole,
       0,
       0,
       {-30, 10, 30, 40},
       none,
       SIMPLEREGION,
       Box(0, 10, 11, 11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset(12, 12, &c.deviceClip);
    SetViewportOrg(dc_, c.originX, c.originY);
    int result = IntersectClipRect(dc_, c.first.left, c.first.top, c.first.right, c.first.bottom);
    if (c.second.right != 0) {
      result = IntersectClipRect(dc_, c.second.left, c.second.top, c.second.right, c.second.bottom);
    }
    EXPECT_EQ(result, c.result);
    SetViewportOrg(dc_, 0, 0);
    DrawEverywhere();
    EXPECT_EQ(Changed(), c.drawn);
  }
}

TEST_F(ClipTest, TheClipStaysWhereItWasSetWhenTheOriginMoves) {
  SetViewportOrg(dc_, 6, 0);
  IntersectClipRect(dc_, 0, 0, 6, 6);
  SetViewportOrg(dc_, 0, 0);
  RECT box;
  EXPECT_EQ(GetClipBox(dc_, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 6);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 12);
  EXPECT_EQ(box.bottom, 6);
  EXPECT_EQ(GetPixel(dc_, 5, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc_, 6, 0), kWhite);
}

TEST_F(ClipTest, RestoreDCBringsBackTheClipOfItsLevel) {
  // Two cells side by side, each outlined from its corner to one past its far edges, as a
  // face outline is: clipped to its cell, the first leaves the second untouched.
  Reset(12, 6);
  EXPECT_EQ(SaveDC(dc_), 1);
  IntersectClipRect(dc_, 0, 0, 6, 6);
  EXPECT_EQ(SaveDC(dc_), 2);
  IntersectClipRect(dc_, 0, 0, 3, 6);
  EXPECT_TRUE(RestoreDC(dc_, -1));
  const POINT outline[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}};
  Polyline(dc_, outline, 5);
  EXPECT_EQ(Changed(), Union(Box(0, 0, 5, 0), Box(0, 0, 0, 5)));
  EXPECT_TRUE(RestoreDC(dc_, -1));
  Polyline(dc_, outline, 5);
  EXPECT_EQ(PixelsOf(surface_, kBlack),
            Union(Union(Box(0, 0, 5, 0), Box(0, 0, 0, 5)), Box(6, 0, 6, 5)));
}

TEST_F(ClipTest, BadDCAndHugeCoordinates) {
  EXPECT_EQ(IntersectClipRect(nullptr, 0, 0, 4, 4), 0);
  // Coordinates and origins are clamped as for drawing: the first rectangle still covers
  // the surface, the second, moved far up and left by the origin, leaves nothing.
  SetViewportOrg(dc_, INT_MAX, INT_MAX);
  EXPECT_EQ(IntersectClipRect(dc_, INT_MIN, INT_MAX, INT_MAX, INT_MIN), SIMPLEREGION);
  SetViewportOrg(dc_, 0, 0);
  DrawEverywhere();
  EXPECT_EQ(Changed(), Box(0, 0, 11, 11));
  SetViewportOrg(dc_, INT_MIN, INT_MIN);
  EXPECT_EQ(IntersectClipRect(dc_, INT_MIN, INT_MIN, INT_MAX, INT_MAX), NULLREGION);
}

}  // namespace
