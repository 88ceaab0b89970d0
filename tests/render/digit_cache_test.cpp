#include "render/digit_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/render/render_test_support.h"

namespace {

constexpr int kSide = 96;
constexpr uint32_t kUntouched = 0x00ABCDEF;
constexpr COLORREF kBack = 0x0000FF00;
constexpr COLORREF kFore = 0x000000FF;
constexpr char kCharacters[] = " 0123456789:AP";

using Box = std::tuple<int, int, int, int>;

// A surface's pixels after a drawing and the boxes its DC noted as drawn.
struct Result {
  std::vector<uint32_t> pixels;
  std::vector<Box> drawn;
};

// How a test DC is set up before the cell is drawn into it.
struct DcSetup {
  const RECT* clip = nullptr;    // the surface DC's own clip
  RECT narrowed = {0, 0, 0, 0};  // IntersectClipRect when not empty
  int viewportX = 0;
  int viewportY = 0;
  int fillMode = ALTERNATE;
};

template <typename Draw>
Result DrawOn(const DcSetup& setup, Draw draw) {
  Surface surface;
  InitSurface(&surface, kSide, kSide, kUntouched);
  HDC dc = CreateSurfaceDC(&surface, setup.clip);
  if (setup.narrowed.right > setup.narrowed.left) {
    IntersectClipRect(dc, setup.narrowed.left, setup.narrowed.top, setup.narrowed.right,
                      setup.narrowed.bottom);
  }
  SetViewportOrg(dc, setup.viewportX, setup.viewportY);
  SetPolyFillMode(dc, setup.fillMode);
  {
    GdiBalance balance(dc);
    draw(dc);
  }
  RECT rects[SURFACE_DC_MAX_DRAWN];
  const int n = GetSurfaceDCDrawn(dc, rects);
  ReleaseSurfaceDC(dc);
  Result result{surface.pixels, {}};
  for (int i = 0; i < n; ++i) {
    result.drawn.emplace_back(rects[i].left, rects[i].top, rects[i].right, rects[i].bottom);
  }
  return result;
}

DigitCell CellAt(int x, int y, int wc, int hc, int thickness, COLORREF back = kBack,
                 COLORREF fore = kFore) {
  return DigitCell{static_cast<int16_t>(thickness),
                   static_cast<int16_t>(x),
                   static_cast<int16_t>(y),
                   static_cast<int16_t>(x + wc),
                   static_cast<int16_t>(y + hc),
                   back,
                   fore,
                   nullptr};
}

Result Direct(const DcSetup& setup, DigitCell cell, int mask) {
  return DrawOn(setup, [&](HDC dc) {
    cell.dc = dc;
    ClearCharacterCell(cell);
    DrawSegments(cell, mask);
  });
}

Result Cached(const DcSetup& setup, DigitCell cell, int mask) {
  return DrawOn(setup, [&](HDC dc) {
    cell.dc = dc;
    DrawCharacterCell(cell, mask);
  });
}

int MaskOf(char character, bool dot) { return SegmentMask(character) | (dot ? SEG_PM_DOT : 0); }

// Draws the cell through the cache twice, first with nothing kept (the drawing is made and
// copied), then from the drawing kept for the same cell elsewhere; both must be what the
// direct calls give. Returns whether a drawing was kept.
bool ExpectCachedEqualsDirect(const DcSetup& setup, const DigitCell& cell, int mask,
                              const std::string& what) {
  DropKeptCharacters();
  const Result direct = Direct(setup, cell, mask);
  const Result first = Cached(setup, cell, mask);
  EXPECT_EQ(first.pixels, direct.pixels) << what << ", first drawing";
  EXPECT_EQ(first.drawn, direct.drawn) << what << ", first drawing";
  const bool kept = KeptCharacterCount() == 1;

  DropKeptCharacters();
  DigitCell elsewhere = cell;
  elsewhere.left = static_cast<int16_t>(cell.left + 13);
  elsewhere.right = static_cast<int16_t>(cell.right + 13);
  elsewhere.top = static_cast<int16_t>(cell.top + 6);
  elsewhere.bottom = static_cast<int16_t>(cell.bottom + 6);
  Cached(setup, elsewhere, mask);
  const Result copied = Cached(setup, cell, mask);
  EXPECT_EQ(copied.pixels, direct.pixels) << what << ", copied";
  EXPECT_EQ(copied.drawn, direct.drawn) << what << ", copied";
  return kept;
}

std::string Describe(char character, bool dot, int x, int y, int wc, int hc, int thickness) {
  return std::string("'") + character + "'" + (dot ? " with dot" : "") + " at " +
         std::to_string(x) + "," + std::to_string(y) + " size " + std::to_string(wc) + "x" +
         std::to_string(hc) + " stroke " + std::to_string(thickness);
}

}  // namespace

TEST(DigitCache, CopiesEqualDirectDrawingForEveryCharacterAndSize) {
  struct Size {
    int wc, hc, thickness;
    bool kept;  // every character is copied
  };
  // The display's cells and odd ones: odd strokes and sizes, a narrow cell, and a stroke of
  // 1, whose lower right bar reaches a row below the cell and so is drawn directly.
  const Size sizes[] = {{18, 30, 4, true}, {24, 41, 4, true}, {17, 29, 3, true}, {11, 20, 2, true},
                        {25, 37, 5, true}, {13, 23, 3, true}, {12, 31, 2, true}, {9, 16, 1, false}};
  const DcSetup plain;
  for (const Size& s : sizes) {
    for (const char* c = kCharacters; *c != '\0'; ++c) {
      for (bool dot : {false, true}) {
        const std::string what = Describe(*c, dot, 7, 5, s.wc, s.hc, s.thickness);
        const bool kept = ExpectCachedEqualsDirect(plain, CellAt(7, 5, s.wc, s.hc, s.thickness),
                                                   MaskOf(*c, dot), what);
        if (s.kept) EXPECT_TRUE(kept) << what << " was drawn directly";
      }
    }
  }
}

TEST(DigitCache, EveryStrokeAndSizeMatchesDirectDrawingKeptOrNot) {
  // Small and squat cells whose dots and bars reach out of the cleared box among them.
  int kept = 0;
  int direct = 0;
  for (int thickness = 1; thickness <= 6; ++thickness) {
    for (int wc = 1; wc <= 3 * thickness + 8; wc += 2) {
      for (int hc = 1; hc <= 6 * thickness + 8; hc += 3) {
        for (const char* c = kCharacters; *c != '\0'; ++c) {
          for (bool dot : {false, true}) {
            const bool copied = ExpectCachedEqualsDirect(
                DcSetup{}, CellAt(11, 9, wc, hc, thickness), MaskOf(*c, dot),
                Describe(*c, dot, 11, 9, wc, hc, thickness));
            ++(copied ? kept : direct);
          }
        }
      }
    }
  }
  // Both ways were taken.
  EXPECT_GT(kept, 0);
  EXPECT_GT(direct, 0);
}

TEST(DigitCache, ClippedCopiesEqualClippedDrawing) {
  const RECT through = {12, 8, 22, 40};  // cuts the cell on every side
  const RECT beside = {50, 0, 96, 96};   // leaves none of it
  struct Case {
    const char* what;
    DcSetup setup;
  };
  const Case cases[] = {
      {"surface clip through the cell", {&through, {0, 0, 0, 0}, 0, 0, ALTERNATE}},
      {"surface clip beside the cell", {&beside, {0, 0, 0, 0}, 0, 0, ALTERNATE}},
      {"narrowed clip", {nullptr, {9, 13, 30, 27}, 0, 0, ALTERNATE}},
      {"both clips", {&through, {3, 17, 90, 90}, 0, 0, ALTERNATE}},
  };
  for (const Case& k : cases) {
    for (const char* c = kCharacters; *c != '\0'; ++c) {
      for (bool dot : {false, true}) {
        ExpectCachedEqualsDirect(k.setup, CellAt(7, 5, 19, 33, 3), MaskOf(*c, dot),
                                 std::string(k.what) + " " + Describe(*c, dot, 7, 5, 19, 33, 3));
      }
    }
  }
}

TEST(DigitCache, CellsPartlyOffTheSurfaceEqualDirectDrawing) {
  const int corners[][2] = {{-5, -7}, {85, 80}, {-10, 70}};
  for (const auto& at : corners) {
    for (const char* c = kCharacters; *c != '\0'; ++c) {
      ExpectCachedEqualsDirect(DcSetup{}, CellAt(at[0], at[1], 18, 30, 4), MaskOf(*c, true),
                               Describe(*c, true, at[0], at[1], 18, 30, 4));
    }
  }
}

TEST(DigitCache, MovedOriginAndWindingFillEqualDirectDrawing) {
  // With the origin moved, the clear follows it while the bars do not.
  DcSetup moved;
  moved.viewportX = 5;
  moved.viewportY = -3;
  DcSetup winding;
  winding.fillMode = WINDING;
  for (const char* c = kCharacters; *c != '\0'; ++c) {
    ExpectCachedEqualsDirect(moved, CellAt(20, 20, 18, 30, 4), MaskOf(*c, true),
                             std::string("moved origin ") + *c);
    ExpectCachedEqualsDirect(winding, CellAt(20, 20, 7, 9, 3), MaskOf(*c, true),
                             std::string("winding ") + *c);
  }
}

TEST(DigitCache, ChangedColoursAndStrokesNeverMeetAnOldDrawing) {
  struct Look {
    COLORREF back, fore;
    int thickness;
  };
  const Look looks[] = {{kBack, kFore, 4},      {kFore, kBack, 4}, {kBack, 0x00FF00FF, 4},
                        {0x00010203, kFore, 4}, {kBack, kFore, 3}, {kBack, kFore, 4}};
  DropKeptCharacters();
  for (const Look& look : looks) {
    const DigitCell cell = CellAt(7, 5, 18, 30, look.thickness, look.back, look.fore);
    for (const char* c = "8:P"; *c != '\0'; ++c) {
      EXPECT_EQ(Cached(DcSetup{}, cell, MaskOf(*c, false)).pixels,
                Direct(DcSetup{}, cell, MaskOf(*c, false)).pixels)
          << *c << " back " << look.back << " fore " << look.fore << " stroke " << look.thickness;
    }
  }
  // Same look, different sizes of one character.
  for (int hc : {30, 31, 29}) {
    const DigitCell cell = CellAt(7, 5, 18, hc, 4);
    EXPECT_EQ(Cached(DcSetup{}, cell, SEG_MIDDLE).pixels,
              Direct(DcSetup{}, cell, SEG_MIDDLE).pixels)
        << "height " << hc;
  }
}

TEST(DigitCache, KeptCellsStayWithinTheBound) {
  DropKeptCharacters();
  const int dcs = GetDCCount();
  // Far more looks than the cache holds, all of the largest size it keeps.
  const int hc = static_cast<int>(kDigitCacheCellBytes / sizeof(uint32_t) / 40);
  for (int i = 0; i < 3 * static_cast<int>(kDigitCacheEntries); ++i) {
    const DigitCell cell = CellAt(0, 0, 40, hc, 4, kBack, static_cast<COLORREF>(i));
    Cached(DcSetup{}, cell, SEG_TOP);
    EXPECT_LE(KeptCharacterCount(), kDigitCacheEntries);
    EXPECT_LE(KeptCharacterBytes(), kDigitCacheBytes);
    EXPECT_LE(static_cast<size_t>(GetDCCount() - dcs), kDigitCacheEntries);
  }
  EXPECT_GT(KeptCharacterCount(), 0u);
  // Small cells: the count bounds them.
  for (int i = 0; i < 3 * static_cast<int>(kDigitCacheEntries); ++i) {
    Cached(DcSetup{}, CellAt(0, 0, 9, 15, 1, static_cast<COLORREF>(i), kFore), SEG_TOP);
    EXPECT_LE(KeptCharacterCount(), kDigitCacheEntries);
  }
  EXPECT_EQ(KeptCharacterCount(), kDigitCacheEntries);
  // A cell past the size kept for one is drawn, not kept.
  DropKeptCharacters();
  const DigitCell large = CellAt(2, 2, 80, 60, 9);
  EXPECT_EQ(Cached(DcSetup{}, large, MaskOf('8', false)).pixels,
            Direct(DcSetup{}, large, MaskOf('8', false)).pixels);
  EXPECT_EQ(KeptCharacterCount(), 0u);
  EXPECT_EQ(GetDCCount(), dcs);
}
