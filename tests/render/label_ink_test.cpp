#include "render/label_ink.h"

#include <gtest/gtest.h>

#include "render/geometry.h"
#include "render/labels.h"
#include "tests/render/render_test_support.h"

TEST(LabelInk, HoldsEveryPixelTheLabelsChange) {
  struct Case {
    const char* name;
    int left, top, width, height;
    uint16_t style;
    uint8_t date;
    int16_t fontHeight;
    uint8_t italic;
  };
  const Case cases[] = {
      {"Tokyo", 10, 10, 200, 150, STYLE_ANALOG, DATE_WMDY, 0, 0},
      {"Santiago de Chile", 31, 7, 121, 97, STYLE_ANALOG, DATE_MDY, -20, 1},
      {"S\xC3\xA3o Paulo", 5, 12, 160, 160, STYLE_DIGITAL | STYLE_24H, DATE_WMDY, 0, 0},
      {"Wellington", 3, 3, 40, 30, STYLE_ANALOG, DATE_NONE, -30, 0},
      {"", 20, 20, 150, 100, STYLE_ANALOG, DATE_MDY, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClockRecord record =
        RecordAt(c.left, c.top, c.left + c.width, c.top + c.height, c.style);
    SetName(record, c.name);
    record.dateStyle = c.date;
    record.fontHeight = c.fontHeight;
    record.fontItalic = c.italic;
    record.timeValue = MakeTimeValue(2026, 12, 1, 10, 0, 0);
    record.textColor = kBlack;
    RECT box;
    ASSERT_TRUE(FindLabelInk(record, &box));
    Canvas canvas(260, 220);
    DrawLabels(record, canvas.dc());
    const CellGeometry cell = ComputeCellGeometry(record);
    const RECT ink = canvas.Bounds(kBlack, 0, 0, 260, 220);
    if (ink.right == 0) {
      EXPECT_GE(box.left, box.right);
      continue;
    }
    EXPECT_LE(box.left + cell.centerX, ink.left);
    EXPECT_LE(box.top + cell.centerY, ink.top);
    EXPECT_GE(box.right + cell.centerX, ink.right);
    EXPECT_GE(box.bottom + cell.centerY, ink.bottom);
    // Tight: a pixel to spare on each side.
    EXPECT_EQ(box.right - box.left, ink.right - ink.left + 2);
    EXPECT_EQ(box.bottom - box.top, ink.bottom - ink.top + 2);
  }
}

TEST(LabelInk, FollowsTheDateAndTheCellSize) {
  ClockRecord record = RecordAt(0, 0, 200, 150, STYLE_ANALOG);
  SetName(record, "Tokyo");
  record.dateStyle = DATE_WMDY;
  record.timeValue = MakeTimeValue(2026, 12, 1, 10, 0, 0);
  RECT first, again, otherDay, smaller;
  ASSERT_TRUE(FindLabelInk(record, &first));
  record.rect = {40, 30, 240, 180};  // the same look elsewhere
  ASSERT_TRUE(FindLabelInk(record, &again));
  EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0);
  record.timeValue = MakeTimeValue(2026, 12, 3, 10, 0, 0);  // "Thu,Dec 03,2026" is wider
  ASSERT_TRUE(FindLabelInk(record, &otherDay));
  EXPECT_NE(std::memcmp(&first, &otherDay, sizeof first), 0);
  record.rect = {0, 0, 60, 150};  // the date line shrunk to fit
  ASSERT_TRUE(FindLabelInk(record, &smaller));
  EXPECT_LT(smaller.right - smaller.left, first.right - first.left);
  DropLabelInk();
}
