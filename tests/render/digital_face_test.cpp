/*
 * Checks the digital clock face from its time text to its pixels. A record gets a cell rectangle,
 * a style and a time; FormatTime turns the time into five characters, ComputeDigitLayout places
 * one box for each, and DrawDigits paints them, skipping those equal to a previous text when it is
 * given one. The solid face is probed pixel by pixel, and the digits are drawn on a surface of
 * marker pixels, so what was left alone can be counted. The last test compares DrawDigits with a
 * plain clear-and-draw loop over the same layout.
 */
#include "render/digital_face.h"

#include <gtest/gtest.h>

#include <string>

#include "render/seven_segment.h"
#include "tests/render/render_test_support.h"

namespace {

constexpr COLORREF kFace = 0x00FF0000;  // the default day colour
// The background of the window and of the character cells; kPointer is the colour of the strokes
// and the PM dot. COLORREF keeps red in the low byte, so these are green and yellow.
constexpr COLORREF kTick = 0x0000FF00;
constexpr COLORREF kPointer = 0x0000FFFF;

// The cell's size plays no part in the text; only the style and the time vary between calls. The
// buffer of 8 holds the five characters and their terminator.
std::string TimeText(uint16_t style, int hour, int minute) {
  ClockRecord record = RecordAt(0, 0, 200, 150, style);
  SetTime(record, hour, minute);
  char text[8];
  FormatTime(record, text);
  return text;
}

}  // namespace

TEST(DigitalFace, TimeTextInBothHourModes) {
  const uint16_t h12 = STYLE_DIGITAL | STYLE_12H;
  const uint16_t h24 = STYLE_DIGITAL | STYLE_24H;
  // The hour is padded with a blank and the minute with a zero, so the text keeps five characters
  // and each one its cell. The 12-hour mode subtracts 12 only from 13 on: 13 gives 1, 12 stays 12,
  // and midnight stays 0 rather than becoming 12.
  EXPECT_EQ(TimeText(h24, 23, 59), "23:59");
  EXPECT_EQ(TimeText(h24, 9, 5), " 9:05");
  EXPECT_EQ(TimeText(h24, 0, 15), " 0:15");
  EXPECT_EQ(TimeText(h12, 13, 5), " 1:05");
  EXPECT_EQ(TimeText(h12, 12, 30), "12:30");
  EXPECT_EQ(TimeText(h12, 0, 15), " 0:15");
  EXPECT_EQ(TimeText(h12, 23, 0), "11:00");
  EXPECT_EQ(TimeText(STYLE_ANALOG, 15, 0), "15:00");  // only the 12-hour mode folds
  // Values a damaged file may hold stay within the five characters.
  EXPECT_EQ(TimeText(h24, 123, 7), "12:07");
  EXPECT_EQ(TimeText(h24, -5, -3), "-5:-3");
}

TEST(DigitalFace, CharacterCellsOfTheWorkedCells) {
  struct Case {
    int w, h, thickness;
    RECT cells[5];
  };
  // Right and bottom are exclusive: the first box, 28 to 51 by 33 to 78, is 23 wide and 45 high.
  // The colon has a full-width box too, but the steps between left edges differ: 34, 30, 26, 30 in
  // the larger cell.
  const Case cases[] = {
      {200,
       150,
       5,
       {{28, 33, 51, 78},
        {62, 33, 85, 78},
        {92, 33, 115, 78},
        {118, 33, 141, 78},
        {148, 33, 171, 78}}},
      {120,
       90,
       3,
       {{17, 20, 30, 46}, {38, 20, 51, 46}, {56, 20, 69, 46}, {71, 20, 84, 46}, {89, 20, 102, 46}}},
  };
  for (const Case& c : cases) {
    const DigitLayout layout = ComputeDigitLayout(RecordAt(0, 0, c.w, c.h, STYLE_DIGITAL));
    EXPECT_EQ(layout.thickness, c.thickness);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " cell " << i);
      EXPECT_EQ(layout.cells[i].left, c.cells[i].left);
      EXPECT_EQ(layout.cells[i].top, c.cells[i].top);
      EXPECT_EQ(layout.cells[i].right, c.cells[i].right);
      EXPECT_EQ(layout.cells[i].bottom, c.cells[i].bottom);
    }
  }
  // A cell too narrow for a sixth of a pitch still strokes one pixel.
  EXPECT_EQ(ComputeDigitLayout(RecordAt(0, 0, 30, 30, STYLE_DIGITAL)).thickness, 1);
  // The cells follow the record's cell across the client area.
  const DigitLayout moved = ComputeDigitLayout(RecordAt(200, 150, 400, 300, STYLE_DIGITAL));
  // The first box of the 200 x 150 cell shifted by the record's corner: 200 + 28 and 150 + 33.
  EXPECT_EQ(moved.cells[0].left, 228);
  EXPECT_EQ(moved.cells[0].top, 183);
}

TEST(DigitalFace, SolidFaceEdgesAndFills) {
  // A 200 x 150 cell on a larger surface: layout (200, 150, 19, 21, 6, 56), window frame
  // bottom Y2 = 89, interior x 25..174, y 27..82.
  Canvas canvas(220, 170);
  ClockRecord record = RecordAt(0, 0, 200, 150, STYLE_DIGITAL | STYLE_24H);
  {
    GdiBalance balance(canvas.dc());
    DrawSolidDigitalFace(record, canvas.dc());
  }
  struct Expect {
    int x, y;
    COLORREF color;
    const char* what;
  };
  // The points sit on both sides of the borders, so a shift by one pixel fails: x = 24 is bevel
  // and 25 interior, 174 interior and 175 bevel. The window's bevels run opposite to the outer
  // ones, dark on the left and light on the right, which makes it look sunken.
  const Expect expected[] = {
      {10, 100, kFace, "face"},
      {100, 20, kFace, "face above the window"},
      {3, 75, kWhite, "outer left bevel"},
      {100, 3, kGrey, "outer top bevel"},
      {100, 146, kGrey, "outer bottom bevel"},
      {196, 75, kBlack, "outer right bevel"},
      {25, 27, kTick, "window interior, first pixel"},
      {174, 82, kTick, "window interior, last pixel"},
      {24, 50, kBlack, "window left bevel"},
      {175, 50, kWhite, "window right bevel"},
      {100, 26, kGrey, "window top bevel"},
      {100, 83, kGrey, "window bottom bevel"},
      {100, 89, kFace, "below the window frame"},
      {100, 0, kBlack, "outline top"},
      {0, 75, kBlack, "outline left"},
      {200, 75, kBlack, "outline right, one column past the cell"},
      {100, 150, kBlack, "outline bottom, one row past the cell"},
      {201, 75, kWhite, "nothing beyond the outline"},
      {100, 151, kWhite, "nothing beyond the outline"},
  };
  for (const Expect& e : expected) EXPECT_EQ(canvas.At(e.x, e.y), e.color) << e.what;
  // The night face goes over the day face on the same canvas, so the point checked as day colour
  // above must be painted again.
  record.isNight = 1;
  DrawSolidDigitalFace(record, canvas.dc());
  EXPECT_EQ(canvas.At(10, 100), record.nightColor);
}

TEST(DigitalFace, DigitsRedrawOnlyTheCharactersThatChanged) {
  Canvas canvas(200, 150, kMarker);
  ClockRecord record = RecordAt(0, 0, 200, 150, STYLE_DIGITAL | STYLE_24H);
  SetTime(record, 12, 35);
  const DigitLayout layout = ComputeDigitLayout(record);
  {
    GdiBalance balance(canvas.dc());
    // The record says 12:35, so against "12:34" only the character at index 4 differs.
    DrawDigits(record, canvas.dc(), "12:34");
  }
  for (int i = 0; i < 4; ++i) {
    const RECT& c = layout.cells[i];
    EXPECT_EQ(canvas.Count(kMarker, c.left, c.top, c.right, c.bottom),
              (c.right - c.left) * (c.bottom - c.top))
        << "character " << i << " was touched";
  }
  const RECT& last = layout.cells[4];
  // No marker may remain in the changed cell: the whole box is cleared before the strokes, or
  // parts of the old digit would show through.
  EXPECT_EQ(canvas.Count(kMarker, last.left, last.top, last.right, last.bottom), 0);
  EXPECT_GT(canvas.Count(kPointer, last.left, last.top, last.right, last.bottom), 0);
  // Nothing outside the five cells changes.
  EXPECT_EQ(canvas.Count(kMarker, 0, 0, 200, last.top), 200 * last.top);

  // The same text again: nothing is drawn.
  canvas.Fill(kMarker);
  // A null previous text would redraw all five characters instead.
  DrawDigits(record, canvas.dc(), "12:35");
  EXPECT_EQ(canvas.Count(kMarker, 0, 0, 200, 150), 200 * 150);
}

TEST(DigitalFace, PmDotInTwelveHourForm) {
  ClockRecord record = RecordAt(0, 0, 200, 150, STYLE_DIGITAL | STYLE_12H);
  const RECT first = ComputeDigitLayout(record).cells[0];
  const RECT dot = PmDotBox(5);  // T = 5: box (0, 7, 14, 22) in the first cell
  // PmDotBox is relative to the character cell, so the cell's corner is added: x = 28 + 7 = 35, y
  // = 33 + 14 = 47.
  const int dotX = first.left + (dot.left + dot.right) / 2;
  const int dotY = first.top + (dot.top + dot.bottom) / 2;

  Canvas canvas(200, 150, kMarker);
  SetTime(record, 13, 5);  // " 1:05" with the dot on the blank
  DrawDigits(record, canvas.dc(), nullptr);
  EXPECT_EQ(canvas.At(dotX, dotY), kPointer);

  // 0:15 has no dot; 24-hour 13:05 has none either.
  SetTime(record, 0, 15);
  DrawDigits(record, canvas.dc(), nullptr);
  // The dot of the earlier drawing is gone because a null previous text clears every cell first.
  EXPECT_EQ(canvas.At(dotX, dotY), kTick);
  record.style = STYLE_DIGITAL | STYLE_24H;
  SetTime(record, 13, 5);
  DrawDigits(record, canvas.dc(), nullptr);
  EXPECT_EQ(canvas.At(dotX, dotY), kTick);

  // At noon the hour tens "1" stays, yet the dot appears.
  record.style = STYLE_DIGITAL | STYLE_12H;
  SetTime(record, 11, 59);
  DrawDigits(record, canvas.dc(), nullptr);
  // The strokes of "1" miss this point, so pointer colour here can come only from the dot.
  EXPECT_EQ(canvas.At(dotX, dotY), kTick);
  SetTime(record, 12, 0);
  // Comparing characters alone would skip the first cell, as "11:59" and "12:00" both begin with
  // "1".
  DrawDigits(record, canvas.dc(), "11:59");
  EXPECT_EQ(canvas.At(dotX, dotY), kPointer);
}

namespace {

// The five characters drawn one by one with the direct calls, as the kept ones must match.
void DrawDigitsDirectly(const ClockRecord& record, HDC dc, const char* previous) {
  char current[8];
  FormatTime(record, current);
  const DigitLayout layout = ComputeDigitLayout(record);
  const bool pm = record.isPm != 0 && (record.style & STYLE_12H) != 0;
  for (int i = 0; i < TIME_TEXT_LENGTH; ++i) {
    const RECT& r = layout.cells[i];
    const DigitCell cell{layout.thickness,    r.left, r.top, r.right, r.bottom, record.tickColor,
                         record.pointerColor, dc};
    const int dot = i == 0 && pm ? 1 : 0;
    // The dot is drawn even when the first character is unchanged, here over the old strokes
    // without a clear. For "11:59" to "12:00", cell 0 gets only this call, cells 1, 3 and 4 are
    // cleared and redrawn, and the colon is skipped.
    if (dot) DrawCharacter(cell, current[0], dot);
    if (previous == nullptr || current[i] != previous[i]) {
      ClearCharacterCell(cell);
      DrawCharacter(cell, current[i], dot);
    }
  }
}

}  // namespace

TEST(DigitalFace, KeptCharactersDrawWhatTheDirectCallsDraw) {
  struct Case {
    RECT cell;
    uint16_t style;
    int hour, minute;
    const char* previous;
  };
  const Case cases[] = {
      {{0, 0, 200, 150}, STYLE_DIGITAL | STYLE_12H, 13, 5, nullptr},
      {{0, 0, 200, 150}, STYLE_DIGITAL | STYLE_12H, 12, 0, "11:59"},
      {{0, 0, 200, 150}, STYLE_DIGITAL | STYLE_12H, 22, 47, "10:46"},
      {{3, 7, 160, 131}, STYLE_DIGITAL | STYLE_24H, 20, 38, nullptr},
      {{11, 5, 97, 77}, STYLE_WORLD | STYLE_12H, 19, 59, nullptr},
      {{1, 1, 321, 219}, STYLE_BITMAP | STYLE_24H, 0, 0, "23:59"},
  };
  for (const Case& c : cases) {
    ClockRecord record = RecordAt(c.cell.left, c.cell.top, c.cell.right, c.cell.bottom, c.style);
    SetTime(record, c.hour, c.minute);
    // Larger than the largest cell, which ends at 321, 219, so a stroke landing outside its cell
    // shows up in the comparison as well.
    Canvas direct(330, 230, kMarker);
    DrawDigitsDirectly(record, direct.dc(), c.previous);
    // Twice: the first drawing keeps the characters, the second copies them.
    for (int pass = 0; pass < 2; ++pass) {
      // A new canvas for each pass, so the second cannot match merely through pixels left by the
      // first.
      Canvas cached(330, 230, kMarker);
      DrawDigits(record, cached.dc(), c.previous);
      EXPECT_TRUE(SameSurface(cached.surface(), direct.surface()))
          << c.hour << ":" << c.minute << " pass " << pass;
    }
  }
}
