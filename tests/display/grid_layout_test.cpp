/*
 * Checks how a client area is divided into cells for a number of clocks. ComputeGrid chooses rows
 * and columns, ComputeCellRect turns them and a cell index into a rectangle, and LayoutClockCells
 * stores the rectangles in the clock table. The grids here with more columns than rows fill row by
 * row, those with more rows column by column. Without clocks or area the results are zero.
 */
#include "display/grid_layout.h"

#include <gtest/gtest.h>

namespace {

RECT Client(int w, int h) { return RECT{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)}; }

TEST(ComputeGrid, Table) {
  struct Case {
    int w, h, count, rows, cols;
  } cases[] = {
      {300, 300, 1, 1, 1},   {400, 400, 4, 2, 2},   {600, 400, 2, 1, 2},  {600, 400, 5, 2, 3},
      {800, 200, 3, 1, 3},   {400, 600, 7, 4, 2},   {640, 480, 6, 3, 2},  {640, 480, 12, 4, 3},
      {1000, 400, 10, 2, 5}, {600, 400, 49, 5, 10}, {640, 480, 50, 8, 7}, {200, 800, 3, 3, 1},
      {1000, 100, 3, 1, 3},
  };
  for (const Case& c : cases) {
    // Starting at -1 makes a call that leaves the outputs unwritten fail.
    int16_t rows = -1, cols = -1;
    EXPECT_EQ(ComputeGrid(static_cast<int16_t>(c.count), Client(c.w, c.h), &rows, &cols), 0);
    EXPECT_EQ(rows, c.rows) << c.w << "x" << c.h << " " << c.count;
    EXPECT_EQ(cols, c.cols) << c.w << "x" << c.h << " " << c.count;
  }
}

TEST(ComputeGrid, NoClocksOrNoAreaGiveNoCells) {
  struct Case {
    int count;
    RECT client;
  } cases[] = {{0, Client(400, 400)},
               {-3, Client(400, 400)},
               {5, Client(0, 400)},
               {5, Client(400, 0)},
               {5, RECT{100, 100, 50, 200}}};
  for (const Case& c : cases) {
    int16_t rows = -1, cols = -1;
    ComputeGrid(static_cast<int16_t>(c.count), c.client, &rows, &cols);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(cols, 0);
    EXPECT_EQ(ComputeCellRect(c.client, rows, cols, 0).right, 0);
  }
  // Passes a valid 2 x 2 grid, so the reversed rectangle itself has to be recognised as empty.
  EXPECT_EQ(ComputeCellRect(RECT{100, 100, 50, 200}, 2, 2, 0).right, 0);
  ClockRecord table[CLOCK_SLOTS];
  // A stale rectangle, to show that a layout without area clears it.
  table[0].rect = RECT{1, 2, 3, 4};
  LayoutClockCells(table, 1, Client(0, 0));
  EXPECT_EQ(table[0].rect.right, 0);
}

void ExpectRect(const RECT& r, int l, int t, int rr, int b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rr);
  EXPECT_EQ(r.bottom, b);
}

TEST(ComputeCellRect, RowByRowInAWideArea) {
  ClockRecord table[CLOCK_SLOTS];
  LayoutClockCells(table, 5, Client(600, 400));
  ExpectRect(table[0].rect, 0, 0, 200, 200);
  ExpectRect(table[1].rect, 200, 0, 400, 200);
  ExpectRect(table[2].rect, 400, 0, 600, 200);
  ExpectRect(table[3].rect, 0, 200, 200, 400);
  ExpectRect(table[4].rect, 200, 200, 400, 400);
  ExpectRect(table[5].rect, 0, 0, 0, 0);  // the sixth cell stays empty
}

TEST(ComputeCellRect, FloatWidthsRoundToSharedEdges) {
  ClockRecord table[CLOCK_SLOTS];
  // 800 / 3 puts the inner edges at 266.67 and 533.33, rounded to 267 and 533. Widths are 267, 266
  // and 267, with no gap between cells.
  LayoutClockCells(table, 3, Client(800, 200));
  ExpectRect(table[0].rect, 0, 0, 267, 200);
  ExpectRect(table[1].rect, 267, 0, 533, 200);
  ExpectRect(table[2].rect, 533, 0, 800, 200);
}

TEST(ComputeCellRect, ColumnByColumnInATallAreaAndOffsetOrigin) {
  ClockRecord table[CLOCK_SLOTS];
  LayoutClockCells(table, 7, Client(400, 600));
  for (int i = 0; i < 4; ++i) ExpectRect(table[i].rect, 0, i * 150, 200, (i + 1) * 150);
  for (int i = 4; i < 7; ++i) ExpectRect(table[i].rect, 200, (i - 4) * 150, 400, (i - 3) * 150);

  const RECT shifted = {10, 20, 410, 620};
  // Index 5 in columns of 4 is column 1, row 1: 10 + 200 = 210 and 20 + 150 = 170.
  ExpectRect(ComputeCellRect(shifted, 4, 2, 5), 210, 170, 410, 320);
}

TEST(ComputeCellRect, FiftyClocksTileTheAreaExactly) {
  ClockRecord table[CLOCK_SLOTS];
  const RECT client = Client(640, 480);
  LayoutClockCells(table, 50, client);
  long area = 0;
  for (int i = 0; i < 50; ++i) {
    area += static_cast<long>(table[i].rect.right - table[i].rect.left) *
            (table[i].rect.bottom - table[i].rect.top);
  }
  // 8 rows x 7 columns filled column by column: 50 cells cover all but the last 6 of the
  // last column.
  const RECT lastUsed = table[49].rect;
  // Index 49 in columns of 8 is column 6, row 1, so with rows 60 high it spans 60 to 120.
  EXPECT_EQ(lastUsed.right, 640);
  EXPECT_EQ(lastUsed.top, 60);
  EXPECT_EQ(lastUsed.bottom, 120);
  EXPECT_EQ(area, 640L * 480 - (640 - lastUsed.left) * (480 - 120));
}

}  // namespace
