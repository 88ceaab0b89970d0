/*
 * Draws clock records through the public entry points onto a Canvas and then reads the pixels
 * back, so the checks rest on what reached the surface. Records come from RecordAt and are filled
 * in by hand with name, date and time, and the unchanged or changed style tells which path a
 * drawing took. Tests that may raise a message box install a recorder first and remove it at the
 * end, because the hook and its list outlive a test.
 */
#include "render/clock_drawing.h"

#include <gtest/gtest.h>

#include "platform/win_automation.h"
#include "tests/render/render_test_support.h"

namespace {

constexpr COLORREF kPointer = 0x0000FFFF;
constexpr COLORREF kText = 0x00000080;

}  // namespace

TEST(ClockDrawing, SelectionBarsWithMFive) {
  // Cell (10, 20, 110, 120): m = trunc(50 x 0.1) = 5; null-pen bars lose their last column
  // and row, so each is 4 wide and the cell's last column and row stay.
  Canvas canvas(130, 140);
  ClockRecord record = RecordAt(10, 20, 110, 120, STYLE_ANALOG);
  SetName(record, "");
  {
    GdiBalance balance(canvas.dc());
    DrawSelectionMark(record, canvas.dc());
  }
  // Bounds gives exclusive right and bottom edges: 109 and 119 mean the last painted column is 108
  // and the last row 118, one short of the cell's own 109 and 119.
  EXPECT_EQ(canvas.Bounds(kPointer, 0, 0, 130, 140).left, 10);
  EXPECT_EQ(canvas.Bounds(kPointer, 0, 0, 130, 140).top, 20);
  EXPECT_EQ(canvas.Bounds(kPointer, 0, 0, 130, 140).right, 109);
  EXPECT_EQ(canvas.Bounds(kPointer, 0, 0, 130, 140).bottom, 119);
  for (int x = 10; x < 14; ++x) EXPECT_EQ(canvas.At(x, 70), kPointer) << x;  // left bar
  EXPECT_EQ(canvas.At(14, 70), kWhite);
  for (int x = 105; x < 109; ++x) EXPECT_EQ(canvas.At(x, 70), kPointer) << x;  // right bar
  EXPECT_EQ(canvas.At(104, 70), kWhite);
  EXPECT_EQ(canvas.At(109, 70), kWhite);
  EXPECT_EQ(canvas.At(60, 23), kPointer);  // top bar y 20..23
  EXPECT_EQ(canvas.At(60, 24), kWhite);
  EXPECT_EQ(canvas.At(60, 115), kPointer);  // bottom bar y 115..118
  EXPECT_EQ(canvas.At(60, 119), kWhite);
  EXPECT_EQ(canvas.At(60, 114), kWhite);
  // The bars span x 10..108 and y 20..118, which is 99 x 99; the untouched middle is x 14..104 and
  // y 24..114, which is 91 x 91.
  EXPECT_EQ(canvas.Count(kPointer, 0, 0, 130, 140), 99 * 99 - 91 * 91);
}

TEST(ClockDrawing, SelectionMarkOfASmallCellIsInvisibleButRedrawsTheLabels) {
  Canvas canvas(40, 40);
  ClockRecord record = RecordAt(0, 0, 30, 19, STYLE_ANALOG);  // shorter half-side 9: m = 0
  SetName(record, "A");
  DrawSelectionMark(record, canvas.dc());
  EXPECT_EQ(canvas.Count(kPointer, 0, 0, 40, 40), 0);
  // No background or label call precedes the mark, so the text pixels can only come from
  // DrawSelectionMark itself.
  EXPECT_GT(canvas.Count(kText, 0, 0, 40, 40), 0);
}

TEST(ClockDrawing, UnknownFaceKindShowsOnlyTheLabels) {
  Canvas canvas(200, 150);
  ClockRecord record = RecordAt(0, 0, 200, 150, 0x0183);
  SetName(record, "Oslo");
  record.dateStyle = DATE_MDY;
  record.timeValue = MakeTimeValue(2026, 12, 1, 10, 0, 0);
  {
    GdiBalance balance(canvas.dc());
    DrawClockBackground(record, canvas.dc(), nullptr, record.bitmapPath);
    DrawClockTime(record, canvas.dc(), nullptr);
    EraseClockHands(record, canvas.dc());
  }
  const int text = canvas.Count(kText, 0, 0, 200, 150);
  EXPECT_GT(text, 0);
  // White plus text colour accounts for the whole canvas, so no face, window or hand was drawn in
  // a further colour.
  EXPECT_EQ(canvas.Count(kWhite, 0, 0, 200, 150) + text, 200 * 150);
  EXPECT_EQ(record.style, 0x0183);
}

TEST(ClockDrawing, EmptyOrInvertedCellsDrawNothing) {
  // In turn: no width, no height, both sides inverted, and only the width inverted.
  const RECT cells[] = {{50, 50, 50, 90}, {50, 50, 90, 50}, {90, 90, 50, 50}, {50, 50, 40, 100}};
  const uint16_t styles[] = {STYLE_ANALOG, STYLE_DIGITAL | STYLE_24H, STYLE_WORLD | STYLE_12H,
                             STYLE_BITMAP | STYLE_12H, 0x0042};
  SetMessageBoxHook(AutoMessageBoxRecorder);
  for (const RECT& cell : cells) {
    for (const uint16_t style : styles) {
      // The marker fill makes a stray white or black pixel count as a change too.
      Canvas canvas(120, 120, kMarker);
      ClockRecord record = RecordAt(cell.left, cell.top, cell.right, cell.bottom, style);
      {
        GdiBalance balance(canvas.dc());
        RedrawClock(record, canvas.dc(), nullptr, record.bitmapPath);
        DrawSelectionMark(record, canvas.dc());
        EraseClockHands(record, canvas.dc());
      }
      EXPECT_EQ(canvas.Count(kMarker, 0, 0, 120, 120), 120 * 120) << std::hex << style;
      EXPECT_EQ(record.style, style);
    }
  }
  // The list gathers over all 20 pairs of cell and style, the bitmap style included.
  EXPECT_TRUE(AutoMessageBoxes().empty());
  SetMessageBoxHook(nullptr);
  AutoClearMessageBoxes();
}

TEST(ClockDrawing, EveryEntryPointHandsTheContextBack) {
  RegisterResources(&worldBitmapResources);
  SetMessageBoxHook(AutoMessageBoxRecorder);
  const uint16_t styles[] = {STYLE_ANALOG, STYLE_DIGITAL | STYLE_12H, STYLE_WORLD | STYLE_24H,
                             STYLE_BITMAP | STYLE_12H, 0x0007};
  for (const uint16_t style : styles) {
    SCOPED_TRACE(testing::Message() << std::hex << style);
    Canvas canvas(220, 170);
    ClockRecord record = RecordAt(10, 10, 210, 160, style);
    SetName(record, "Buenos Aires");
    record.dateStyle = DATE_WMDY;
    record.timeValue = MakeTimeValue(2026, 6, 21, 13, 5, 0);
    SetTime(record, 13, 5, 0);
    // The missing file sends the bitmap style through its fallback, which turns the record into a
    // star field clock; the calls after the first background run on that style.
    SetMemberString(record.bitmapPath, BITMAP_PATH_SIZE, "no-such-picture.bmp");
    // Declared after the canvas, so it is destroyed first, while the context still exists.
    GdiBalance balance(canvas.dc());
    DrawClockBackground(record, canvas.dc(), nullptr, record.bitmapPath);
    DrawClockTime(record, canvas.dc(), nullptr);
    // The record says 13:05, so in 12-hour form only the last character differs from this earlier
    // text.
    DrawClockTime(record, canvas.dc(), " 1:04");
    EraseClockHands(record, canvas.dc());
    RedrawClock(record, canvas.dc(), nullptr, record.bitmapPath);
    DrawSelectionMark(record, canvas.dc());
    // The viewport origin is back at the client origin.
    EXPECT_EQ(GetViewportOrg(canvas.dc()), 0u);
  }
  SetMessageBoxHook(nullptr);
  AutoClearMessageBoxes();
}
