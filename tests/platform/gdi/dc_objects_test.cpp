// DC defaults, SaveDC/RestoreDC, and the lifetime rules of GDI objects and DCs.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/win_automation.h"
#include "tests/platform/gdi/gdi_test_support.h"

namespace {

class DCTest : public SurfaceTest {};

TEST_F(DCTest, FreshDCHoldsTheDefaults) {
  EXPECT_EQ(GetTextColor(dc_), 0x000000u);
  EXPECT_EQ(GetBkColor(dc_), 0xFFFFFFu);
  EXPECT_EQ(GetBkMode(dc_), OPAQUE);
  EXPECT_EQ(GetMapMode(dc_), MM_TEXT);
  EXPECT_EQ(GetStretchBltMode(dc_), BLACKONWHITE);
  EXPECT_EQ(GetPolyFillMode(dc_), ALTERNATE);
  EXPECT_EQ(GetTextAlign(dc_), 0u);
  EXPECT_EQ(GetViewportOrg(dc_), 0u);
  EXPECT_EQ(GetCurrentPosition(dc_), 0u);
  EXPECT_EQ(GetSaveDCDepth(dc_), 0);
  EXPECT_EQ(SelectObject(dc_, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc_, GetStockObject(NULL_BRUSH)), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc_, GetStockObject(ANSI_VAR_FONT)), GetStockObject(SYSTEM_FONT));
  EXPECT_LE(HandleValue(dc_), 0xFFFFu);
  EXPECT_LE(HandleValue(GetStockObject(SYSTEM_FONT)), 0xFFFFu);
}

TEST_F(DCTest, RestoreDCBringsBackPenBrushAndOrigin) {
  HBRUSH red = CreateSolidBrush(kRedRef);
  EXPECT_EQ(SaveDC(dc_), 1);
  SetViewportOrg(dc_, 4, 4);
  SelectObject(dc_, GetStockObject(NULL_PEN));
  SelectObject(dc_, red);
  EXPECT_TRUE(RestoreDC(dc_, -1));
  Rectangle(dc_, 0, 0, 3, 3);
  EXPECT_EQ(PixelsOf(surface_, kBlack), Ring(0, 0, 2, 2));
  EXPECT_EQ(Changed(), Ring(0, 0, 2, 2));
  EXPECT_TRUE(DeleteObject(red));
}

TEST_F(DCTest, SaveLevelsNestAndRestoreByNumberOrOffset) {
  EXPECT_EQ(SaveDC(dc_), 1);
  SetTextColor(dc_, 0x111111);
  EXPECT_EQ(SaveDC(dc_), 2);
  SetTextColor(dc_, 0x222222);
  EXPECT_EQ(SaveDC(dc_), 3);
  SetTextColor(dc_, 0x333333);
  EXPECT_TRUE(RestoreDC(dc_, -1));
  EXPECT_EQ(GetTextColor(dc_), 0x222222u);
  EXPECT_EQ(GetSaveDCDepth(dc_), 2);
  EXPECT_TRUE(RestoreDC(dc_, -1));
  EXPECT_EQ(GetTextColor(dc_), 0x111111u);
  EXPECT_EQ(SaveDC(dc_), 2);
  SetTextColor(dc_, 0x444444);
  EXPECT_TRUE(RestoreDC(dc_, 1));  // level 1 and everything after it
  EXPECT_EQ(GetTextColor(dc_), 0x000000u);
  EXPECT_EQ(GetSaveDCDepth(dc_), 0);
}

TEST_F(DCTest, UnbalancedRestoreIsRefusedAndChangesNothing) {
  EXPECT_FALSE(RestoreDC(dc_, -1));
  EXPECT_FALSE(RestoreDC(dc_, 1));
  SaveDC(dc_);
  SetBkColor(dc_, 0x123456);
  EXPECT_FALSE(RestoreDC(dc_, 0));
  EXPECT_FALSE(RestoreDC(dc_, 2));
  EXPECT_FALSE(RestoreDC(dc_, -2));
  EXPECT_EQ(GetBkColor(dc_), 0x123456u);
  EXPECT_EQ(GetSaveDCDepth(dc_), 1);
  EXPECT_TRUE(RestoreDC(dc_, -1));
}

TEST_F(DCTest, RestoreCoversEveryAttribute) {
  HFONT font = CreateFont(-10, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SaveDC(dc_);
  SetViewportOrg(dc_, 3, 2);
  SetTextColor(dc_, 0x010101);
  SetBkColor(dc_, 0x020202);
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_CENTER | TA_BOTTOM);
  SetStretchBltMode(dc_, COLORONCOLOR);
  SetPolyFillMode(dc_, WINDING);
  MoveTo(dc_, 7, 7);
  SelectObject(dc_, font);
  RestoreDC(dc_, -1);
  EXPECT_EQ(GetViewportOrg(dc_), 0u);
  EXPECT_EQ(GetTextColor(dc_), 0u);
  EXPECT_EQ(GetBkColor(dc_), 0xFFFFFFu);
  EXPECT_EQ(GetBkMode(dc_), OPAQUE);
  EXPECT_EQ(GetTextAlign(dc_), 0u);
  EXPECT_EQ(GetStretchBltMode(dc_), BLACKONWHITE);
  EXPECT_EQ(GetPolyFillMode(dc_), ALTERNATE);
  EXPECT_EQ(GetCurrentPosition(dc_), 0u);
  EXPECT_EQ(SelectObject(dc_, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
  EXPECT_TRUE(DeleteObject(font));
}

TEST_F(DCTest, SettersRefuseUnknownModes) {
  EXPECT_EQ(SetBkMode(dc_, 7), 0);
  EXPECT_EQ(SetPolyFillMode(dc_, 0), 0);
  EXPECT_EQ(SetStretchBltMode(dc_, 9), 0);
  EXPECT_EQ(SetMapMode(dc_, 8), 0);
  EXPECT_EQ(SetMapMode(dc_, MM_TEXT), MM_TEXT);
  EXPECT_EQ(GetBkMode(dc_), OPAQUE);
}

class ObjectTest : public SurfaceTest {};

TEST_F(ObjectTest, CreateAndDeleteKeepTheCount) {
  const int base = GetGdiObjectCount();
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HBRUSH brush = CreateSolidBrush(0);
  HFONT font = CreateFont(-12, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 2, 0, "Times New Roman");
  HBITMAP bitmap = CreateCompatibleBitmap(dc_, 3, 3);
  EXPECT_EQ(GetGdiObjectCount(), base + 4);
  for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(bitmap)}) {
    EXPECT_TRUE(DeleteObject(o));
    EXPECT_FALSE(DeleteObject(o));  // a deleted handle is refused
    EXPECT_EQ(SelectObject(dc_, o), nullptr);
  }
  EXPECT_EQ(GetGdiObjectCount(), base);
}

TEST_F(ObjectTest, StockObjectsSurviveDeletion) {
  const int base = GetGdiObjectCount();
  for (int n :
       {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
    HGDIOBJ o = GetStockObject(n);
    ASSERT_NE(o, nullptr) << n;
    EXPECT_TRUE(DeleteObject(o));
    EXPECT_NE(SelectObject(dc_, o), nullptr) << n;
  }
  EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(GetGdiObjectCount(), base);
}

TEST_F(ObjectTest, ForeignAndWrongKindHandlesAreRefused) {
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  const RECT r{0, 0, 4, 4};
  EXPECT_EQ(FillRect(dc_, &r, reinterpret_cast<HBRUSH>(pen)), 0);
  EXPECT_EQ(SelectObject(dc_, reinterpret_cast<HGDIOBJ>(dc_)), nullptr);
  EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(dc_)));
  EXPECT_FALSE(Rectangle(reinterpret_cast<HDC>(pen), 0, 0, 3, 3));
  for (uintptr_t v : {uintptr_t{0}, uintptr_t{1}, uintptr_t{0x4FFF}, uintptr_t{0x8FFF},
                      uintptr_t{0xFFFFFFFF}, ~uintptr_t{0}}) {
    HDC bad = HandleFromValue<HDC>(v);
    EXPECT_FALSE(LineTo(bad, 1, 1));
    EXPECT_EQ(SaveDC(bad), 0);
    EXPECT_EQ(GetSaveDCDepth(bad), -1);
    EXPECT_EQ(SelectObject(dc_, HandleFromValue<HGDIOBJ>(v)), nullptr);
    EXPECT_EQ(GetObject(HandleFromValue<HGDIOBJ>(v), 0, nullptr), 0);
  }
  EXPECT_TRUE(Changed().empty());
  DeleteObject(pen);
}

TEST_F(ObjectTest, DeletingASelectedObjectWaitsUntilItIsDeselected) {
  const int base = GetGdiObjectCount();
  HBRUSH red = CreateSolidBrush(kRedRef);
  HGDIOBJ old = SelectObject(dc_, red);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_EQ(GetGdiObjectCount(), base + 1);
  EXPECT_EQ(SelectObject(dc_, red), nullptr);  // refused for new uses
  Rectangle(dc_, 0, 0, 4, 4);                  // still draws with it
  EXPECT_EQ(PixelsOf(surface_, kRed), Box(1, 1, 2, 2));
  EXPECT_EQ(SelectObject(dc_, old), red);
  EXPECT_EQ(GetGdiObjectCount(), base);
}

TEST_F(ObjectTest, AnObjectHeldBySaveLevelsLivesUntilTheLastGoes) {
  const int base = GetGdiObjectCount();
  HBRUSH red = CreateSolidBrush(kRedRef);
  HBRUSH green = CreateSolidBrush(kGreenRef);
  SaveDC(dc_);
  SelectObject(dc_, red);
  SaveDC(dc_);
  SelectObject(dc_, green);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(green));
  EXPECT_EQ(GetGdiObjectCount(), base + 2);
  RestoreDC(dc_, -1);  // back to red; green is gone
  EXPECT_EQ(GetGdiObjectCount(), base + 1);
  Rectangle(dc_, 0, 0, 4, 4);
  EXPECT_EQ(PixelsOf(surface_, kRed), Box(1, 1, 2, 2));
  RestoreDC(dc_, -1);
  EXPECT_EQ(GetGdiObjectCount(), base);
}

TEST_F(ObjectTest, DrawingStepThatDeletesWhatItStillHoldsLeavesNothingBehind) {
  const int base = GetGdiObjectCount();
  SaveDC(dc_);
  HPEN nullPen = CreatePen(PS_NULL, 1, 0);
  HBRUSH tick = CreateSolidBrush(kRedRef);
  SelectObject(dc_, nullPen);
  SelectObject(dc_, tick);
  DeleteObject(tick);
  DeleteObject(nullPen);
  HPEN secondNull = CreatePen(PS_NULL, 0, 0);
  SelectObject(dc_, secondNull);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  SelectObject(dc_, white);
  EXPECT_EQ(GetGdiObjectCount(), base + 2);
  DeleteObject(secondNull);
  DeleteObject(white);
  RestoreDC(dc_, -1);
  EXPECT_EQ(GetGdiObjectCount(), base);
  EXPECT_EQ(GetSaveDCDepth(dc_), 0);
}

TEST_F(ObjectTest, ReleasingADCFreesWhatWasMarked) {
  const int base = GetGdiObjectCount();
  const int dcs = GetDCCount();
  Surface other;
  InitSurface(&other, 4, 4, kWhite);
  HDC second = CreateSurfaceDC(&other, nullptr);
  EXPECT_EQ(GetDCCount(), dcs + 1);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  SelectObject(second, pen);
  SaveDC(second);
  DeleteObject(pen);
  EXPECT_FALSE(DeleteDC(second));  // a surface DC is released, not deleted
  EXPECT_TRUE(ReleaseSurfaceDC(second));
  EXPECT_FALSE(ReleaseSurfaceDC(second));
  EXPECT_EQ(GetGdiObjectCount(), base);
  EXPECT_EQ(GetDCCount(), dcs);
}

TEST_F(ObjectTest, BitmapsGoIntoOneMemoryDCAtATime) {
  const int base = GetGdiObjectCount();
  HDC a = CreateCompatibleDC(dc_);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(dc_, 5, 3);
  EXPECT_EQ(SelectObject(dc_, bm), nullptr);  // never into a window's DC
  HGDIOBJ defaultA = SelectObject(a, bm);
  ASSERT_NE(defaultA, nullptr);
  EXPECT_EQ(SelectObject(b, bm), nullptr);
  BITMAP info{};
  EXPECT_EQ(GetObject(bm, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 5);
  EXPECT_EQ(info.bmHeight, 3);
  EXPECT_EQ(info.bmPlanes, 1);
  EXPECT_EQ(GetDCSurface(a)->width, 5);
  EXPECT_EQ(SelectObject(a, defaultA), bm);
  EXPECT_EQ(GetDCSurface(a)->width, 1);
  EXPECT_NE(SelectObject(b, bm), nullptr);  // free again
  EXPECT_TRUE(DeleteDC(b));                 // deselects it
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_TRUE(DeleteDC(a));
  EXPECT_FALSE(DeleteDC(a));
  EXPECT_EQ(GetGdiObjectCount(), base);
}

// A program that makes and deletes objects and DCs at every paint reuses their slots, so
// the tables stay small, but a deleted handle does not come back with the next ones made.
// (Before the test of a full table, which grows the object table to its end.)
TEST_F(ObjectTest, MadeAndDeletedOneAtATimeTheyReuseAFewSlotsButNotAtOnce) {
  const struct {
    const char* what;
    std::function<uintptr_t()> make;  // makes and deletes one, returns its handle
  } cases[] = {
      {"objects",
       [] {
         HPEN pen = CreatePen(PS_SOLID, 1, 0);
         DeleteObject(pen);
         return HandleValue(pen);
       }},
      {"DCs",
       [this] {
         HDC dc = CreateCompatibleDC(dc_);
         DeleteDC(dc);
         return HandleValue(dc);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const uintptr_t first = c.make();
    uintptr_t largestSlot = 0;
    for (int i = 0; i < 40000; ++i) {
      const uintptr_t h = c.make();
      if (i < 100) EXPECT_NE(h, first);
      largestSlot = std::max(largestSlot, h & 0x3FFF);
    }
    EXPECT_LT(largestSlot, 2048u);
  }
}

TEST_F(ObjectTest, AFullTableRefusesAndRecovers) {
  const int base = GetGdiObjectCount();
  std::vector<HBRUSH> brushes;
  for (HBRUSH b; (b = CreateSolidBrush(0)) != nullptr;) {
    brushes.push_back(b);
    ASSERT_LT(brushes.size(), 0x10000u);
  }
  EXPECT_GT(brushes.size(), 10000u);
  EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), nullptr);
  for (HBRUSH b : brushes) EXPECT_LE(HandleValue(b), 0xFFFFu);
  for (HBRUSH b : brushes) DeleteObject(b);
  EXPECT_EQ(GetGdiObjectCount(), base);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  EXPECT_NE(pen, nullptr);
  DeleteObject(pen);
}

TEST(OffscreenDC, OwnsAWhiteSurfaceOfItsSize) {
  HDC dc = CreateOffscreenDC(7, 5);
  ASSERT_NE(dc, nullptr);
  Surface* s = GetDCSurface(dc);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 7);
  EXPECT_EQ(s->height, 5);
  EXPECT_EQ(NotOf(*s, kWhite).size(), 0u);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GetDCSurface(dc), nullptr);
  EXPECT_EQ(CreateOffscreenDC(0, 5), nullptr);
  EXPECT_EQ(CreateOffscreenDC(40000, 5), nullptr);
}

TEST(SurfaceDC, FollowsItsSurfaceThroughAResize) {
  Surface s;
  InitSurface(&s, 4, 4, kWhite);
  const RECT clip{1, 1, 20, 20};
  HDC dc = CreateSurfaceDC(&s, &clip);
  ASSERT_TRUE(ResizeSurface(&s, 8, 6, 0x0000FF));
  EXPECT_EQ(SurfacePixel(s, 0, 0), kWhite);
  EXPECT_EQ(SurfacePixel(s, 7, 5), 0x0000FFu);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, 0, 0, 100, 100);
  EXPECT_EQ(PixelsOf(s, kBlack), Box(1, 1, 7, 5));
  ASSERT_TRUE(ResizeSurface(&s, 0, 0, 0));  // a minimised window
  EXPECT_TRUE(Rectangle(dc, 0, 0, 100, 100));
  EXPECT_FALSE(ResizeSurface(&s, -1, 3, 0));
  EXPECT_TRUE(ReleaseSurfaceDC(dc));
}

}  // namespace
