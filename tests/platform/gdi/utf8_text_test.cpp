// Text in UTF-8 draws its characters: the same pixels and extent as the same characters in
// Windows-1252, and characters Windows-1252 lacks as themselves.
#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/gdi/gdi_test_support.h"

namespace {

LOGFONT Font(int height, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWeight = FW_NORMAL;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

class Utf8TextTest : public SurfaceTest {
 protected:
  // The pixels of text drawn at (x, y) in the given font, and its extent.
  std::vector<uint32_t> Drawn(const LOGFONT& lf, const std::string& text, int x, int y,
                              DWORD* extent) {
    Reset(160, 48);
    LOGFONT own = lf;
    Selected font(dc_, CreateFontIndirect(&own));
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(10, 20, 30));
    const int n = static_cast<int>(text.size());
    *extent = GetTextExtent(dc_, text.data(), n);
    TextOut(dc_, x, y, text.data(), n);
    return surface_.pixels;
  }
};

TEST_F(Utf8TextTest, SameCharactersDrawAlikeInEitherEncoding) {
  struct Case {
    const char* cp1252;
    const char* utf8;
  };
  const Case cases[] = {
      {"S\xE3o Paulo", "S\xC3\xA3o Paulo"},
      {"Z\xFCrich Stra\xDF"
       "e",
       "Z\xC3\xBCrich Stra\xC3\x9F"
       "e"},
      {"\x80 5 \x9C", "\xE2\x82\xAC 5 \xC5\x93"},
  };
  for (const LOGFONT& lf : {Font(-16, "Arial"), Font(-13, "Times New Roman")}) {
    for (const Case& c : cases) {
      DWORD e1 = 0, e2 = 0;
      const std::vector<uint32_t> a = Drawn(lf, c.cp1252, 4, 6, &e1);
      const std::vector<uint32_t> b = Drawn(lf, c.utf8, 4, 6, &e2);
      EXPECT_EQ(e2, e1) << c.cp1252;
      EXPECT_EQ(b, a) << c.cp1252;
    }
  }
}

// "Ōsaka" is no "Osaka" and no "ÅŒsaka" (its two bytes read one by one); the ink stays in
// the box the extent gives it.
TEST_F(Utf8TextTest, CharactersWithoutAWindows1252ByteDrawAsThemselves) {
  const LOGFONT lf = Font(-20, "Arial");
  DWORD eMacron = 0, ePlain = 0, eBytes = 0;
  const std::vector<uint32_t> macron = Drawn(lf, "\xC5\x8Csaka", 10, 10, &eMacron);
  const PixelSet ink = Changed();
  const std::vector<uint32_t> plain = Drawn(lf, "Osaka", 10, 10, &ePlain);
  const std::vector<uint32_t> bytes = Drawn(lf, "\xC5\x8Csaka \xE9", 10, 10, &eBytes);
  EXPECT_NE(macron, plain);
  EXPECT_EQ(LOWORD(eMacron), LOWORD(ePlain));  // the same advance: O with a mark above
  EXPECT_GT(LOWORD(eBytes), LOWORD(ePlain));   // Windows-1252: two characters for the O
  ASSERT_FALSE(ink.empty());
  for (const auto& [x, y] : ink) {
    EXPECT_GE(x, 10);
    EXPECT_LT(x, 10 + LOWORD(eMacron));
    EXPECT_GE(y, 10);
    EXPECT_LT(y, 10 + HIWORD(eMacron));
  }
}

}  // namespace
