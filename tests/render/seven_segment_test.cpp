#include "render/seven_segment.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/render/render_test_support.h"

namespace {

// Seven points describe a six-cornered bar: the last repeats the first to close the outline.
std::vector<std::pair<int, int>> Points(int bar, int t, int wc, int hc) {
  POINT p[7];
  SegmentBarPoints(bar, t, wc, hc, p);
  std::vector<std::pair<int, int>> out;
  for (const POINT& q : p) out.emplace_back(q.x, q.y);
  return out;
}

using PointList = std::vector<std::pair<int, int>>;

void ExpectBox(const RECT& box, int l, int t, int r, int b) {
  EXPECT_EQ(box.left, l);
  EXPECT_EQ(box.top, t);
  EXPECT_EQ(box.right, r);
  EXPECT_EQ(box.bottom, b);
}

// The two colour literals must stay equal to kBack and kFore, which the pixel checks compare
// against.
DigitCell Cell(HDC dc, int thickness, int left, int top, int right, int bottom) {
  return DigitCell{static_cast<int16_t>(thickness),
                   static_cast<int16_t>(left),
                   static_cast<int16_t>(top),
                   static_cast<int16_t>(right),
                   static_cast<int16_t>(bottom),
                   0x0000FF00,
                   0x000000FF,
                   dc};
}

constexpr COLORREF kBack = 0x0000FF00;
constexpr COLORREF kFore = 0x000000FF;

}  // namespace

TEST(SevenSegment, CharacterTable) {
  const char* chars = " 0123456789:AaPp#";
  const int masks[] = {0x00, 0x3F, 0x0C, 0x76, 0x5E, 0x4D, 0x5B, 0x7B, 0x0E,
                       0x7F, 0x5F, 0x80, 0x6F, 0x6F, 0x67, 0x67, 0x00};
  // Pairs the arrays by index and stops at the string's end, so a new character needs its mask at
  // the same position.
  for (int i = 0; chars[i] != '\0'; ++i) EXPECT_EQ(SegmentMask(chars[i]), masks[i]) << chars[i];
}

TEST(SevenSegment, ShapesAtThicknessFour) {
  // T = 4, Wc = 18, Hc = 30: q = 1, h = 2, t = 3, r = 2, hh = 15.
  EXPECT_EQ(Points(SEG_MIDDLE, 4, 18, 30),
            (PointList{{2, 15}, {4, 13}, {14, 13}, {16, 15}, {14, 17}, {4, 17}, {2, 15}}));
  EXPECT_EQ(Points(SEG_UPPER_LEFT, 4, 18, 30),
            (PointList{{1, 1}, {4, 4}, {4, 13}, {2, 15}, {0, 13}, {0, 2}, {1, 1}}));
  EXPECT_EQ(Points(SEG_LOWER_RIGHT, 4, 18, 30),
            (PointList{{16, 15}, {18, 17}, {18, 28}, {17, 30}, {14, 28}, {14, 17}, {16, 15}}));
  // The dots are 12 wide, centred by (18 - 12) / 2 = 3, and the lower box is the upper one moved
  // down by hh = 15.
  ExpectBox(ColonDotBox(4, 18, 30, false), 3, 1, 15, 13);
  ExpectBox(ColonDotBox(4, 18, 30, true), 3, 16, 15, 28);
  ExpectBox(PmDotBox(4), 0, 6, 12, 18);
}

TEST(SevenSegment, ThicknessOneGivesThinStripsAlongTheEdges) {
  // q, h and t are 0 and r is 1.
  EXPECT_EQ(Points(SEG_TOP, 1, 10, 20),
            (PointList{{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 1}, {0, 1}, {0, 0}}));
  EXPECT_EQ(Points(SEG_MIDDLE, 1, 10, 20),
            (PointList{{0, 10}, {0, 9}, {9, 9}, {9, 10}, {9, 11}, {0, 11}, {0, 10}}));
  ExpectBox(PmDotBox(1), 0, 1, 2, 4);
}

TEST(SevenSegment, MiddleBarPixels) {
  Canvas canvas(40, 50);
  // Declared after the canvas so that its destructor compares the counts while the DC still
  // exists.
  GdiBalance balance(canvas.dc());
  DrawSegments(Cell(canvas.dc(), 4, 10, 10, 28, 40), SEG_MIDDLE);
  // The bar (2,15) (4,13) (14,13) (16,15) (14,17) (4,17), moved to the cell at (10, 10):
  // its flat top row is y = 23, its tips reach x = 12 and 25 on row 25, nothing below 26.
  EXPECT_EQ(canvas.Bounds(kFore, 0, 0, 40, 50).left, 12);
  EXPECT_EQ(canvas.Bounds(kFore, 0, 0, 40, 50).top, 23);
  EXPECT_EQ(canvas.Bounds(kFore, 0, 0, 40, 50).right, 26);
  EXPECT_EQ(canvas.Bounds(kFore, 0, 0, 40, 50).bottom, 27);
  // The fill leaves out the right edge: corners 4 and 14 become columns 14 to 23, so 24 stays
  // white like 13.
  for (int x = 14; x < 24; ++x) EXPECT_EQ(canvas.At(x, 23), kFore) << x;
  EXPECT_EQ(canvas.At(13, 23), kWhite);
  EXPECT_EQ(canvas.At(24, 23), kWhite);
  EXPECT_EQ(canvas.At(12, 25), kFore);
}

TEST(SevenSegment, ClearFillsExactlyTheCellAndEightFillsEveryBar) {
  Canvas canvas(40, 50);
  const DigitCell cell = Cell(canvas.dc(), 4, 10, 10, 28, 40);
  {
    // The inner scope ends the balance here, so clearing and drawing are each checked on their
    // own.
    GdiBalance balance(canvas.dc());
    ClearCharacterCell(cell);
  }
  // left..right-1 and top..bottom-1 exactly.
  EXPECT_EQ(canvas.Count(kBack, 0, 0, 40, 50), 18 * 30);
  EXPECT_EQ(canvas.Bounds(kBack, 0, 0, 40, 50).left, 10);
  EXPECT_EQ(canvas.Bounds(kBack, 0, 0, 40, 50).bottom, 40);
  {
    GdiBalance balance(canvas.dc());
    DrawCharacter(cell, '8', 0);
  }
  // One pixel in the middle of each bar.
  const int inside[][2] = {{1, 8}, {1, 22}, {16, 8}, {16, 22}, {9, 1}, {9, 28}, {9, 15}};
  for (const auto& p : inside)
    EXPECT_EQ(canvas.At(10 + p[0], 10 + p[1]), kFore) << p[0] << "," << p[1];
  // The holes of the 8 keep the background.
  EXPECT_EQ(canvas.At(19, 18), kBack);
  EXPECT_EQ(canvas.At(19, 32), kBack);
}

TEST(SevenSegment, BlankDrawsOnlyTheDotAndUnknownCharactersNothing) {
  Canvas canvas(40, 50);
  const DigitCell cell = Cell(canvas.dc(), 4, 10, 10, 28, 40);
  DrawCharacter(cell, ' ', 0);
  DrawCharacter(cell, '#', 0);
  EXPECT_EQ(canvas.Count(kFore, 0, 0, 40, 50), 0);
  DrawCharacter(cell, ' ', 1);
  // The dot's box (0, 6, 12, 18) in the cell; its centre is filled, its corners are not.
  const RECT dot = canvas.Bounds(kFore, 0, 0, 40, 50);
  // Only containment is checked, as a round dot need not reach each side of its box, here (10, 16,
  // 22, 28) on the canvas.
  EXPECT_GE(dot.left, 10);
  EXPECT_GE(dot.top, 16);
  EXPECT_LE(dot.right, 22);
  EXPECT_LE(dot.bottom, 28);
  EXPECT_EQ(canvas.At(16, 22), kFore);
  EXPECT_EQ(canvas.At(10, 16), kWhite);
}

TEST(SevenSegment, ColonIsTwoDots) {
  Canvas canvas(40, 50);
  DrawCharacter(Cell(canvas.dc(), 4, 10, 10, 28, 40), ':', 0);
  EXPECT_EQ(canvas.At(19, 17), kFore);   // upper centre (9, 7)
  EXPECT_EQ(canvas.At(19, 32), kFore);   // lower centre (9, 22)
  EXPECT_EQ(canvas.At(19, 25), kWhite);  // between them
  // The dots' boxes cover rows 11 to 22 and 26 to 37, so splitting at row 24 cuts neither, and
  // equal counts mean equally large dots.
  EXPECT_EQ(canvas.Count(kFore, 0, 0, 40, 24), canvas.Count(kFore, 0, 25, 40, 50));
}

TEST(SevenSegment, WhichPartsStayInsideTheClearedCell) {
  struct Case {
    int mask, thickness, wc, hc;
    bool inside;
    const char* what;
  };
  const Case cases[] = {
      {0x7F | SEG_PM_DOT, 4, 18, 30, true, "an 8 with the dot"},
      {SEG_COLON, 4, 18, 30, true, "the colon"},
      // The dot's box (0, 6, 12, 18) fills columns 0..10 and rows 6..16.
      {SEG_PM_DOT, 4, 11, 17, true, "the dot in the narrowest cell"},
      {SEG_PM_DOT, 4, 10, 17, false, "the dot a column too wide"},
      {SEG_PM_DOT, 4, 11, 16, false, "the dot a row too tall"},
      // The colon's upper dot is centred a quarter down: in a squat cell it reaches above.
      {SEG_COLON, 4, 18, 12, false, "the colon in a squat cell"},
      // At stroke 1 the lower right bar ends two rows below its middle.
      {SEG_LOWER_RIGHT, 1, 9, 16, false, "the lower right bar at stroke 1"},
      {SEG_LOWER_RIGHT, 2, 9, 16, true, "the lower right bar at stroke 2"},
      {SEG_UPPER_RIGHT, 6, 4, 30, false, "a bar thicker than the cell"},
      {0, 6, 1, 1, true, "a blank"},
      {0x200, 6, 1, 1, true, "bits past the parts, never drawn"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentsInsideCell(c.mask, c.thickness, c.wc, c.hc), c.inside) << c.what;
    // Drawn: nothing outside the cell for those inside, some pixel outside for the others.
    Canvas canvas(60, 60);
    DrawSegments(Cell(canvas.dc(), c.thickness, 20, 20, 20 + c.wc, 20 + c.hc), c.mask);
    const int all = canvas.Count(kFore, 0, 0, 60, 60);
    if (all == 0) continue;
    EXPECT_EQ(all == canvas.Count(kFore, 20, 20, 20 + c.wc, 20 + c.hc), c.inside) << c.what;
  }
}
