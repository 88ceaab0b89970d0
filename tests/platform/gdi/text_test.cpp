// Text: extents, alignment, opaque boxes, colour purity and idempotence, font resolution.
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "tests/platform/gdi/gdi_test_support.h"

namespace {

LOGFONT Font(int height, const char* face, int weight = FW_NORMAL) {
  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfQuality = PROOF_QUALITY;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

HFONT MakeFont(const LOGFONT& lf) { return CreateFontIndirect(&lf); }

int Width(DWORD extent) { return LOWORD(extent); }
int Height(DWORD extent) { return HIWORD(extent); }

class TextTest : public SurfaceTest {
 protected:
  void SetUp() override { Reset(96, 48); }
  DWORD Extent(const char* s) { return GetTextExtent(dc_, s, static_cast<int>(std::strlen(s))); }
  void Out(int x, int y, const char* s) { TextOut(dc_, x, y, s, static_cast<int>(std::strlen(s))); }
};

TEST_F(TextTest, TransparentBlanksChangeNothingOpaqueFillsTheExtentBox) {
  SetBkMode(dc_, TRANSPARENT);
  Out(0, 0, "  ");
  EXPECT_TRUE(Changed().empty());
  SetBkMode(dc_, OPAQUE);
  SetBkColor(dc_, kGreenRef);
  Out(0, 0, "  ");
  const DWORD e = Extent("  ");
  ASSERT_GT(Width(e), 0);
  EXPECT_EQ(Changed(), Box(0, 0, Width(e) - 1, Height(e) - 1));
  EXPECT_EQ(PixelsOf(surface_, kGreen), Changed());
}

TEST_F(TextTest, AlignmentPlacesTheExtentBox) {
  Selected font(dc_, MakeFont(Font(-12, "Arial")));
  const DWORD e = Extent("Ab");
  const int w = Width(e), h = Height(e);
  SetBkColor(dc_, kGreenRef);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));
  EXPECT_EQ(tm.tmHeight, h);
  struct Case {
    UINT align;
    int x, y;
    int left, top;
  };
  const Case cases[] = {
      {TA_LEFT | TA_TOP, 3, 2, 3, 2},
      {TA_LEFT | TA_BOTTOM, 0, 20, 0, 20 - h},
      {TA_RIGHT | TA_TOP, 40, 0, 40 - w, 0},
      {TA_CENTER | TA_TOP, 40, 0, 40 - w / 2, 0},
      {TA_LEFT | TA_BASELINE, 5, 30, 5, 30 - tm.tmAscent},
  };
  for (const auto& c : cases) {
    Reset(96, 48);
    SelectObject(dc_, MakeFont(Font(-12, "Arial")));
    SetBkColor(dc_, kGreenRef);
    SetTextAlign(dc_, c.align);
    Out(c.x, c.y, "Ab");
    EXPECT_EQ(Changed(), Box(c.left, c.top, c.left + w - 1, c.top + h - 1)) << c.align;
    DeleteObject(SelectObject(dc_, GetStockObject(SYSTEM_FONT)));
  }
}

TEST_F(TextTest, UpdateCPAdvancesTheCurrentPosition) {
  SetTextAlign(dc_, TA_UPDATECP);
  MoveTo(dc_, 4, 4);
  Out(0, 0, "Hi");
  EXPECT_EQ(LOWORD(GetCurrentPosition(dc_)), 4 + Width(Extent("Hi")));
  EXPECT_EQ(HIWORD(GetCurrentPosition(dc_)), 4);
}

TEST_F(TextTest, ExtentIsTheSumOfTheCharacters) {
  for (const LOGFONT& lf : {Font(-12, "Times New Roman", 700), Font(-17, "Arial"),
                            Font(14, "Courier New"), Font(0, "System")}) {
    HFONT f = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc_, f);
    const std::string text = "Wellington 12:59 Dec 01,2026";
    int sum = 0;
    for (char c : text) sum += Width(GetTextExtent(dc_, &c, 1));
    EXPECT_EQ(Width(Extent(text.c_str())), sum) << lf.lfFaceName;
    EXPECT_EQ(Width(GetTextExtent(dc_, "", 0)), 0);
    SelectObject(dc_, old);
    DeleteObject(f);
  }
}

TEST_F(TextTest, AStringDrawsAsItsCharactersAtTheirSummedAdvances) {
  const char* text = "office Wavy\tfluff\n12:59 \x80\x81\x9F";
  for (const LOGFONT& lf : {Font(-12, "Times New Roman", 700), Font(-16, "Arial")}) {
    Reset(200, 30);
    Selected font(dc_, MakeFont(lf));
    SetBkMode(dc_, TRANSPARENT);
    Out(3, 4, text);
    const std::vector<uint32_t> whole = surface_.pixels;
    std::fill(surface_.pixels.begin(), surface_.pixels.end(), kWhite);
    int x = 3;
    for (const char* c = text; *c; ++c) {
      TextOut(dc_, x, 4, c, 1);
      x += Width(GetTextExtent(dc_, c, 1));
    }
    EXPECT_EQ(surface_.pixels, whole) << lf.lfFaceName;
  }
}

TEST_F(TextTest, GlyphsHaveOnlyTheTextColourAndRepeatingChangesNothing) {
  const LOGFONT fonts[] = {Font(-12, "Times New Roman", 700), Font(-15, "Arial"), [] {
                             LOGFONT lf = Font(-14, "Times New Roman");
                             lf.lfItalic = 1;
                             lf.lfUnderline = 1;
                             lf.lfStrikeOut = 1;
                             return lf;
                           }()};
  for (const LOGFONT& lf : fonts) {
    Reset(96, 48);
    Selected font(dc_, CreateFontIndirect(&lf));
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(200, 10, 30));
    SetTextAlign(dc_, TA_CENTER | TA_TOP);
    Out(48, 10, "Z\xFCrich Qy");
    const PixelSet once = Changed();
    EXPECT_GT(once.size(), 20u);
    EXPECT_EQ(PixelsOf(surface_, 0xC80A1E), once);
    const std::vector<uint32_t> before = surface_.pixels;
    Out(48, 10, "Z\xFCrich Qy");
    EXPECT_EQ(surface_.pixels, before);
  }
}

TEST_F(TextTest, HeightsFollowTheSignOfLfHeight) {
  for (int em : {9, 12, 16, 23}) {
    HFONT f = MakeFont(Font(-em, "Times New Roman"));
    HGDIOBJ old = SelectObject(dc_, f);
    TEXTMETRIC tm;
    GetTextMetrics(dc_, &tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, em);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    SelectObject(dc_, old);
    DeleteObject(f);
  }
  for (int cell : {12, 16, 20, 30}) {
    HFONT f = MakeFont(Font(cell, "Arial"));
    HGDIOBJ old = SelectObject(dc_, f);
    TEXTMETRIC tm;
    GetTextMetrics(dc_, &tm);
    EXPECT_LE(tm.tmHeight, cell);
    EXPECT_GE(tm.tmHeight, cell - 2);
    SelectObject(dc_, old);
    DeleteObject(f);
  }
}

TEST_F(TextTest, WidthWeightAndFacesResolveAsExpected) {
  auto extentOf = [&](const LOGFONT& lf) {
    HFONT f = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc_, f);
    const int w = Width(Extent("Buenos Aires"));
    SelectObject(dc_, old);
    DeleteObject(f);
    return w;
  };
  const LOGFONT plain = Font(-14, "Arial");
  const int natural = extentOf(plain);
  EXPECT_GT(extentOf(Font(-14, "Arial", FW_BOLD)), natural);
  LOGFONT wide = plain;
  HFONT f = CreateFontIndirect(&plain);
  HGDIOBJ old = SelectObject(dc_, f);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  SelectObject(dc_, old);
  DeleteObject(f);
  wide.lfWidth = static_cast<int16_t>(2 * tm.tmAveCharWidth);
  const int stretched = extentOf(wide);
  EXPECT_GT(stretched, natural * 3 / 2);
  EXPECT_LT(stretched, natural * 5 / 2);

  // Windows faces and missing ones land on the Liberation faces.
  EXPECT_EQ(extentOf(Font(-14, "System")), extentOf(Font(-14, "Liberation Sans")));
  EXPECT_EQ(extentOf(Font(-14, "MS Sans Serif")), natural);
  EXPECT_EQ(extentOf(Font(-14, "helv")), natural);
  EXPECT_EQ(extentOf(Font(-14, "Times New Roman")), extentOf(Font(-14, "Liberation Serif")));
  LOGFONT missing = Font(-14, "No Such Face Anywhere");
  EXPECT_EQ(extentOf(missing), natural);
  missing.lfPitchAndFamily = FF_ROMAN;
  EXPECT_EQ(extentOf(missing), extentOf(Font(-14, "Times New Roman")));
}

// A font the program keeps drawing with stays resolved however many others pass through
// the cache, and one asked for once is let go: the cache neither drops everything at once
// nor grows without end.
TEST_F(TextTest, TheFontCacheLetsGoOfTheLeastRecentlyUsed) {
  const LOGFONT kept = Font(-12, "Arial");
  const std::shared_ptr<const TextFont> first = Toolkit().TextFontResolve(kept);
  ASSERT_NE(first, nullptr);
  const std::weak_ptr<const TextFont> once = Toolkit().TextFontResolve(Font(-12, "Courier New"));
  ASSERT_FALSE(once.expired());
  for (int i = 0; i < 600; ++i) {
    // Precisions the back end ignores: each a LOGFONT of its own, all the same face.
    LOGFONT other = Font(-12, "Times New Roman");
    other.lfOutPrecision = static_cast<BYTE>(i % 256);
    other.lfClipPrecision = static_cast<BYTE>(1 + i / 256);
    ASSERT_NE(Toolkit().TextFontResolve(other), nullptr);
    if (i % 50 == 0) {
      ASSERT_EQ(Toolkit().TextFontResolve(kept), first) << "after " << i << " others";
    }
  }
  EXPECT_EQ(Toolkit().TextFontResolve(kept), first);
  EXPECT_TRUE(once.expired());
}

TEST_F(TextTest, TextIsClippedAndHugePositionsAreHarmless) {
  const RECT clip{10, 5, 30, 15};
  Reset(96, 48, &clip);
  Selected font(dc_, MakeFont(Font(-40, "Arial", FW_BOLD)));
  Out(0, 0, "WWWW");
  const PixelSet changed = Changed();
  EXPECT_FALSE(changed.empty());
  for (const auto& [x, y] : changed) EXPECT_TRUE(x >= 10 && x < 30 && y >= 5 && y < 15);
  EXPECT_TRUE(TextOut(dc_, INT_MAX, INT_MIN, "x", 1));
  EXPECT_TRUE(TextOut(dc_, 0, 0, "", 0));
  EXPECT_FALSE(TextOut(dc_, 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOut(dc_, 0, 0, "x", -1));
  EXPECT_EQ(GetTextExtent(HandleFromValue<HDC>(1), "x", 1), 0u);
}

// Labels draw from kept glyphs; every string must come out as Qt draws it in one run, in
// every font the labels make (shrunk, stretched, italic, bold, other faces), wherever the
// string lies against the clip.
TEST_F(TextTest, KeptGlyphsDrawWhatQtDrawsForTheWholeString) {
  auto withWidth = [](LOGFONT lf, int width) {
    lf.lfWidth = static_cast<int16_t>(width);
    return lf;
  };
  auto italic = [](LOGFONT lf) {
    lf.lfItalic = 1;
    return lf;
  };
  const LOGFONT fonts[] = {
      Font(-12, "Times New Roman", FW_BOLD),
      Font(-16, "Arial"),
      italic(Font(-14, "Times New Roman", FW_BOLD)),
      italic(Font(-9, "Arial", 300)),
      Font(10, "Courier New"),
      Font(23, "No Such Face", FW_HEAVY),
      withWidth(Font(-12, "Times New Roman", FW_BOLD), 5),
      withWidth(Font(-7, "Times New Roman", FW_BOLD), 3),
      withWidth(italic(Font(-20, "Arial", FW_BOLD)), 14),
      Font(-1, "Arial"),
      Font(0, "System"),
      Font(-60, "Times New Roman"),
      Font(-100, "Arial", FW_BOLD),  // glyphs wider than 64 pixels
  };
  const char* texts[] = {"Buenos Aires",
                         "Z\xFCrich Qy",
                         "office Wavy\tfluff",
                         "Mon,Jun 22,2026",
                         "\x80\x81\x9F\xFF\xE9 ij",
                         "WWW|iii"};
  struct Place {
    int x, y;
    UINT align;
  };
  const Place places[] = {{60, 20, TA_CENTER | TA_TOP},
                          {-7, -5, TA_LEFT | TA_TOP},
                          {115, 44, TA_RIGHT | TA_BOTTOM},
                          {30, 30, TA_LEFT | TA_BASELINE}};
  const RECT clip{3, 2, 100, 40};
  for (const LOGFONT& lf : fonts) {
    for (const char* text : texts) {
      for (const Place& p : places) {
        std::vector<uint32_t> drawn[2];
        for (int kept = 0; kept < 2; ++kept) {
          Toolkit().TextFontUseGlyphs(kept == 1);
          Reset(120, 48, &clip);
          Selected font(dc_, MakeFont(lf));
          SetBkMode(dc_, TRANSPARENT);
          SetTextColor(dc_, RGB(10, 20, 30));
          SetTextAlign(dc_, p.align);
          TextOut(dc_, p.x, p.y, text, static_cast<int>(std::strlen(text)));
          drawn[kept] = surface_.pixels;
        }
        EXPECT_EQ(drawn[1], drawn[0])
            << lf.lfFaceName << " " << lf.lfHeight << " width " << lf.lfWidth << " italic "
            << int{lf.lfItalic} << " \"" << text << "\" at " << p.x << "," << p.y;
      }
    }
  }
  Toolkit().TextFontUseGlyphs(true);
}

}  // namespace
