/*
 * Checks the boxes FindLabelInk reports against the pixels DrawLabels really changes. The boxes
 * are relative to the cell's centre, so the tests add or subtract the centre from
 * ComputeCellGeometry before comparing them with canvas pixels. With both labels present, the date
 * line's box comes first and the name's second. The date line source outlives the call that sets
 * it, so a test that sets one has to clear it again.
 */
#include "render/label_ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "render/geometry.h"
#include "render/labels.h"
#include "tests/render/render_test_support.h"

// Draws the labels for real and scans the whole canvas, which is larger than the cells, so ink
// that spills out of a cell is caught too.
TEST(LabelInk, HoldsEveryPixelTheLabelsChange) {
  struct Case {
    const char* name;
    int left, top, width, height;
    uint16_t style;
    uint8_t date;
    int16_t fontHeight;
    uint8_t italic;
  };
  // The cells sit at different offsets and sizes, so a box that forgot the centre would miss. A
  // font height of 0 takes the default, -30 in a cell 40 wide has to shrink to fit, and the empty
  // name leaves the date line alone.
  const Case cases[] = {
      {"Tokyo", 10, 10, 200, 150, STYLE_ANALOG, DATE_WMDY, 0, 0},
      {"Santiago de Chile", 31, 7, 121, 97, STYLE_ANALOG, DATE_MDY, -20, 1},
      {"S\xC3\xA3o Paulo", 5, 12, 160, 160, STYLE_DIGITAL | STYLE_24H, DATE_WMDY, 0, 0},
      {"Wellington", 3, 3, 40, 30, STYLE_ANALOG, DATE_NONE, -30, 0},
      {"", 20, 20, 150, 100, STYLE_ANALOG, DATE_MDY, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClockRecord record = RecordAt(c.left, c.top, c.left + c.width, c.top + c.height, c.style);
    SetName(record, c.name);
    record.dateStyle = c.date;
    record.fontHeight = c.fontHeight;
    record.fontItalic = c.italic;
    record.timeValue = MakeTimeValue(2026, 12, 1, 10, 0, 0);
    // Black on the white canvas lets the scan take each black pixel as ink.
    record.textColor = kBlack;
    RECT boxes[LABEL_INK_BOXES];
    const int count = FindLabelInk(record, boxes);
    ASSERT_GE(count, 0);
    Canvas canvas(260, 220);
    DrawLabels(record, canvas.dc());
    const CellGeometry cell = ComputeCellGeometry(record);
    // Starts inside out, so the first box replaces all four sides.
    RECT bounds = {32767, 32767, -32767, -32767};
    for (int i = 0; i < count; ++i) {
      bounds.left = std::min(bounds.left, boxes[i].left);
      bounds.top = std::min(bounds.top, boxes[i].top);
      bounds.right = std::max(bounds.right, boxes[i].right);
      bounds.bottom = std::max(bounds.bottom, boxes[i].bottom);
    }
    int outside = 0, ink = 0;
    for (int y = 0; y < 220; ++y) {
      for (int x = 0; x < 260; ++x) {
        if (canvas.At(x, y) != kBlack) continue;
        ++ink;
        bool inside = false;
        for (int i = 0; i < count; ++i) {
          const RECT& b = boxes[i];
          // Strict on both sides because a box keeps a spare pixel around its ink: ink in columns
          // 20 to 29 gives left 19 and right 31, and 29 < 31 - 1 still holds.
          inside = inside || (x - cell.centerX > b.left && x - cell.centerX < b.right - 1 &&
                              y - cell.centerY > b.top && y - cell.centerY < b.bottom - 1);
        }
        outside += !inside;
      }
    }
    EXPECT_EQ(outside, 0);
    if (ink == 0) {
      EXPECT_EQ(count, 0);
      continue;
    }
    // Tight: a pixel to spare on each side of the ink.
    const RECT drawn = canvas.Bounds(kBlack, 0, 0, 260, 220);
    EXPECT_EQ(bounds.left + cell.centerX, drawn.left - 1);
    EXPECT_EQ(bounds.top + cell.centerY, drawn.top - 1);
    EXPECT_EQ(bounds.right + cell.centerX, drawn.right + 1);
    EXPECT_EQ(bounds.bottom + cell.centerY, drawn.bottom + 1);
  }
}

// The name below the centre and the date line above it are boxes of their own, so that the
// hands about the centre meet neither unless they reach them.
TEST(LabelInk, TheNameAndTheDateLineComeApart) {
  ClockRecord record = RecordAt(0, 0, 200, 150, STYLE_ANALOG);
  SetName(record, "Tokyo");
  record.dateStyle = DATE_WMDY;
  record.timeValue = MakeTimeValue(2026, 12, 1, 10, 0, 0);
  RECT boxes[LABEL_INK_BOXES];
  ASSERT_EQ(FindLabelInk(record, boxes), 2);
  // In whole numbers, 150 / 4 is 37, so the bottom may be at most -35.
  EXPECT_LE(boxes[0].bottom, -(150 / 4) + 2);  // the date line ends at a quarter above
  // The name starts at height / 3.8, written as 10 / 38 to stay in integers: 39, less one for the
  // spare pixel.
  EXPECT_GE(boxes[1].top, 150 * 10 / 38 - 1);  // the name starts below the centre
}

TEST(LabelInk, FollowsTheDateAndTheCellSize) {
  ClockRecord record = RecordAt(0, 0, 200, 150, STYLE_ANALOG);
  SetName(record, "Tokyo");
  record.dateStyle = DATE_WMDY;
  record.timeValue = MakeTimeValue(2026, 12, 1, 10, 0, 0);
  // The date line's box, the first.
  RECT first[LABEL_INK_BOXES], again[LABEL_INK_BOXES], otherDay[LABEL_INK_BOXES],
      smaller[LABEL_INK_BOXES];
  ASSERT_EQ(FindLabelInk(record, first), 2);
  // Still 200 x 150, so the centre-relative boxes must match byte for byte.
  record.rect = {40, 30, 240, 180};  // the same look elsewhere
  ASSERT_EQ(FindLabelInk(record, again), 2);
  EXPECT_EQ(std::memcmp(first, again, 2 * sizeof(RECT)), 0);
  record.timeValue = MakeTimeValue(2026, 12, 3, 10, 0, 0);  // "Thu,Dec 03,2026" is wider
  ASSERT_EQ(FindLabelInk(record, otherDay), 2);
  EXPECT_NE(std::memcmp(&first[0], &otherDay[0], sizeof(RECT)), 0);
  // Labels may take 15/16 of the cell's width, here 56 pixels.
  record.rect = {0, 0, 60, 150};  // the date line shrunk to fit
  ASSERT_EQ(FindLabelInk(record, smaller), 2);
  EXPECT_LT(smaller[0].right - smaller[0].left, first[0].right - first[0].left);
  DropLabelInk();
}

namespace {

bool GivesWords(const ClockRecord&, char* text, size_t size) {
  std::snprintf(text, size, "%s", "-1 h Sun,Oct 31 02:00 and more words");
  return true;
}

}  // namespace

// The words a source gives the date line are what is measured, not the date.
TEST(LabelInk, FollowsTheWordsOfTheDateLine) {
  ClockRecord record = RecordAt(0, 0, 300, 150, STYLE_ANALOG);
  SetName(record, "London");
  record.dateStyle = DATE_MDY;
  record.timeValue = MakeTimeValue(2027, 10, 25, 10, 0, 0);
  RECT date[LABEL_INK_BOXES], words[LABEL_INK_BOXES];
  ASSERT_EQ(FindLabelInk(record, date), 2);
  SetDateLineSource(GivesWords);
  ASSERT_EQ(FindLabelInk(record, words), 2);
  // Cleared before the comparisons, so later tests measure dates again.
  SetDateLineSource(nullptr);
  EXPECT_GT(words[0].right - words[0].left, date[0].right - date[0].left);
  // The name's box must not move when only the date line's words change.
  EXPECT_EQ(std::memcmp(&words[1], &date[1], sizeof(RECT)), 0);
  DropLabelInk();
}
