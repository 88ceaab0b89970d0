/*
 * Checks the arithmetic under the faces without drawing anything: truncation to pixels, rotation
 * in place, and the layouts computed from a record's rectangle. The expected values are exact
 * because a different rounding would move edges and hands by a pixel.
 */
#include "render/geometry.h"

#include <gtest/gtest.h>

#include "tests/render/render_test_support.h"

TEST(Geometry, MinIntTakesTheSmallerSignedValue) {
  EXPECT_EQ(MinInt(7, 7), 7);
  EXPECT_EQ(MinInt(-1, 0), -1);
  EXPECT_EQ(MinInt(0, -1), -1);
  EXPECT_EQ(MinInt(300, 299), 299);
}

TEST(Geometry, ToIntPointsTruncatesTowardZero) {
  // Rounding down would give -1 for -0.6 and -8 for -7.99; truncation gives 0 and -7.
  const DPOINT points[] = {{-0.6, 9.9999}, {-7.99, 0.4}, {3.0, -3.0}};
  POINT ints[3];
  ToIntPoints(points, ints, 3);
  EXPECT_EQ(ints[0].x, 0);
  EXPECT_EQ(ints[0].y, 9);
  EXPECT_EQ(ints[1].x, -7);
  EXPECT_EQ(ints[1].y, 0);
  EXPECT_EQ(ints[2].x, 3);
  EXPECT_EQ(ints[2].y, -3);
}

TEST(Geometry, RotationIsClockwiseOnScreenAndAccumulates) {
  DPOINT up[2] = {{0, -10}, {0, -10}};
  // Screen y grows downwards, so (0, -10) points up. The points are changed in place, which is why
  // the second call carries on from 3 o'clock.
  RotatePoints(up, 2, kStep90Degrees);  // 12 o'clock to 3 o'clock
  EXPECT_NEAR(up[0].x, 10, 1e-6);
  EXPECT_NEAR(up[0].y, 0, 1e-6);
  RotatePoints(up, 2, kStep90Degrees);  // on to 6 o'clock
  EXPECT_NEAR(up[1].x, 0, 1e-6);
  EXPECT_NEAR(up[1].y, 10, 1e-6);
  // The stored quarter step is a little more than a quarter turn: a whole coordinate comes
  // out just below the integer, and truncation takes the next one toward zero.
  DPOINT p = {0, -10};
  RotatePoint(p, kStep90Degrees);
  RotatePoint(p, kStep90Degrees);
  RotatePoint(p, kStep90Degrees);
  POINT ints[1];
  ToIntPoints(&p, ints, 1);
  // Three quarter turns from 12 o'clock end at 9 o'clock, with x just short of -10, and truncation
  // makes that -9.
  EXPECT_EQ(ints[0].x, -9);
}

TEST(Geometry, FaceLayoutOfTheWorkedCells) {
  struct Case {
    int w, h;
    FaceLayout expected;
  };
  const Case cases[] = {
      {20, 20, {20, 20, 1, 2, 1, 7}},
      {300, 140, {300, 140, 27, 20, 10, 52}},
      {200, 150, {200, 150, 19, 21, 6, 56}},
      {120, 90, {120, 90, 11, 12, 4, 33}},
      {4, 3, {4, 3, 1, 1, 1, 1}},  // clamped to 1
  };
  for (const Case& c : cases) {
    // The offset of 10 shows that the layout depends on the cell's size, not its position.
    const ClockRecord record = RecordAt(10, 10, 10 + c.w, 10 + c.h, STYLE_DIGITAL);
    const FaceLayout l = ComputeFaceLayout(record);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(l.cellWidth, c.expected.cellWidth);
    EXPECT_EQ(l.cellHeight, c.expected.cellHeight);
    EXPECT_EQ(l.windowInset, c.expected.windowInset);
    EXPECT_EQ(l.windowTop, c.expected.windowTop);
    EXPECT_EQ(l.bevel, c.expected.bevel);
    EXPECT_EQ(l.windowHeight, c.expected.windowHeight);
  }
}

TEST(Geometry, CellGeometryHasRadiusZeroBelowTwoPixels) {
  EXPECT_EQ(ComputeCellGeometry(RecordAt(0, 0, 1, 100, STYLE_ANALOG)).radius, 0);
  EXPECT_EQ(ComputeCellGeometry(RecordAt(0, 0, 100, 1, STYLE_ANALOG)).radius, 0);
  // The cell is 201 x 100: the centre is 10 + 201 / 2 = 110 and 20 + 50 = 70, and the radius is
  // half the shorter side.
  const CellGeometry g = ComputeCellGeometry(RecordAt(10, 20, 211, 120, STYLE_ANALOG));
  EXPECT_EQ(g.centerX, 110);
  EXPECT_EQ(g.centerY, 70);
  EXPECT_EQ(g.radius, 50);
}
