/*
 * Draws the face of an analog cell and lays its two hands over it or hides them again. Marks and
 * hands are built as double points around the origin, turned by RotatePoints, cut to integers and
 * filled with the viewport origin at the cell centre. Drawing and erasing share DrawHandShapes and
 * take the angles from the record, so the hands must be erased while it still holds the time they
 * were drawn for.
 */
#include "render/analog_face.h"

#include "render/bevel.h"
#include "render/gdi_scope.h"
#include "render/labels.h"

namespace {

// A rectangle centred on (a, 0) at 3 o'clock, as five points.
void MarkPoints(double a, double halfLength, double halfWidth, DPOINT points[5]) {
  points[0] = {a - halfLength, -halfWidth};
  points[1] = {a - halfLength, halfWidth};
  points[2] = {a + halfLength, halfWidth};
  points[3] = {a + halfLength, -halfWidth};
  points[4] = points[0];
}

// Turns the caller's points in place before each polygon, so the first mark lies one step past the
// start. Only the copy in ints is cut to whole pixels, which keeps truncation errors from adding
// up.
void DrawMarks(HDC dc, DPOINT points[5], int count, double step) {
  for (int i = 0; i < count; ++i) {
    RotatePoints(points, 5, step);
    POINT ints[5];
    ToIntPoints(points, ints, 5);
    Polygon(dc, ints, 5);
  }
}

// A diamond hand of the given length and tail, or its bounding box grown by 2 pixels.
void HandPoints(double length, double tail, double width, bool cover, double angle,
                DPOINT points[5]) {
  // The 2 extra pixels make room for the hand's one-pixel outline and for truncation, since the
  // cover is filled with a null pen.
  if (cover) {
    points[0] = {-width / 2 - 2, tail + 2};
    points[1] = {-width / 2 - 2, -length - 2};
    points[2] = {width / 2 + 2, -length - 2};
    points[3] = {width / 2 + 2, tail + 2};
  } else {
    points[0] = {-width / 2, 0};
    points[1] = {0, -length};
    points[2] = {width / 2, 0};
    points[3] = {0, tail};
  }
  points[4] = points[0];
  RotatePoints(points, 5, angle);
}

double HandLength(const ClockRecord& record) { return 0.7 * ComputeCellGeometry(record).radius; }

// A radius of 100 gives a length of 70 and a width of 14; below a length of 40 the width stays at
// 8.
double HandWidth(double length) {
  const double width = length / 5.0;
  return width < 8.0 ? 8.0 : width;
}

}  // namespace

// The remainder puts 15 and 3 hours on the same mark, and the minutes move the hand on: 15:30
// gives 3.5 * 30 = 105 degrees, returned in radians.
double HourHandAngle(const ClockRecord& record) {
  return ((record.hour % 12) + record.minute / 60.0) * 360.0 / 12.0 * kDegreesToRadians;
}

double MinuteHandAngle(const ClockRecord& record) {
  return (record.minute + record.second / 60.0) * 360.0 / 60.0 * kDegreesToRadians;
}

void HourHandPoints(const ClockRecord& record, bool cover, DPOINT points[5]) {
  const double l = HandLength(record);
  HandPoints(0.8 * l, 0.8 * l / 5, HandWidth(l), cover, HourHandAngle(record), points);
}

void MinuteHandPoints(const ClockRecord& record, bool cover, DPOINT points[5]) {
  const double l = HandLength(record);
  HandPoints(l, l / 5, HandWidth(l), cover, MinuteHandAngle(record), points);
}

void DrawAnalogFace(const ClockRecord& record, HDC dc) {
  const FaceLayout layout = ComputeFaceLayout(record);
  const CellGeometry cell = ComputeCellGeometry(record);
  const int W = layout.cellWidth;
  const int H = layout.cellHeight;
  const int b = layout.bevel;
  const RECT& r = record.rect;
  const COLORREF face = FaceColor(record);

  DcScope scope(dc);
  // The outline with the context's own pen (a fresh context's is black) and no fill: the
  // face below fills all the outline leaves, so the cell is filled once.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  scope.SelectPen(CreatePen(PS_NULL, 1, face));
  scope.SelectBrush(CreateSolidBrush(face));
  // With the null pen the last column and row stay unfilled, so the right and bottom outline
  // survive.
  Rectangle(dc, r.left, r.top, r.right, r.bottom);

  scope.SelectBrush(CreateSolidBrush(record.tickColor));
  // Must follow the rectangles above, which use client coordinates.
  SetViewportOrg(dc, cell.centerX, cell.centerY);
  const double a = 0.9 * cell.radius;
  double bigLength = a / 7;
  // A radius of 100 gives 90 / 7, about 12.9; a radius of 30 gives 3.9, raised to 6.
  if (bigLength < 6) bigLength = 6;
  const double bigWidth = 0.6 * bigLength;
  DPOINT points[5];
  // The rotation accumulates: the small marks fall at 4, 5, ... 12, 1, 2 and 3 o'clock.
  MarkPoints(a, 0.35 * bigLength, 0.35 * bigWidth, points);
  DrawMarks(dc, points, 12, kStep30Degrees);
  MarkPoints(a, bigLength / 2, bigWidth / 2, points);
  DrawMarks(dc, points, 4, kStep90Degrees);

  SetViewportOrg(dc, r.left, r.top);
  scope.SelectPen(CreatePen(PS_NULL, 0, face));
  const BevelPiece bevels[] = {
      {kBevelWhite, {0, b, b, 0}, {0, b, H - b, H}},          // left
      {kBevelGrey, {0, b, W - b, W}, {0, b, b, 0}},           // top
      {kBevelGrey, {0, b, W - b, W}, {H, H - b, H - b, H}},   // bottom
      {kBevelBlack, {W, W - b, W - b, W}, {H, H - b, b, 0}},  // right
  };
  DrawBevels(dc, scope, bevels);
  // Comes last because it replaces the null pen the bevels are filled with.
  DrawCellOutline(dc, scope, W, H);
}

// Leaves the viewport origin at the cell centre, so the caller needs a DcScope around the call to
// get its own origin back.
void DrawHandShapes(const ClockRecord& record, HDC dc, bool cover) {
  const CellGeometry cell = ComputeCellGeometry(record);
  SetViewportOrg(dc, cell.centerX, cell.centerY);
  DPOINT points[5];
  POINT ints[5];
  HourHandPoints(record, cover, points);
  ToIntPoints(points, ints, 5);
  Polygon(dc, ints, 5);
  MinuteHandPoints(record, cover, points);
  ToIntPoints(points, ints, 5);
  Polygon(dc, ints, 5);
}

void DrawHands(const ClockRecord& record, HDC dc) {
  // The labels go first so that the hands lie over them.
  DrawLabels(record, dc);
  DcScope scope(dc);
  scope.SelectPen(CreatePen(PS_SOLID, 1, record.pointerColor));
  scope.SelectBrush(CreateSolidBrush(record.pointerColor));
  DrawHandShapes(record, dc, false);
}

void EraseHands(const ClockRecord& record, HDC dc) {
  const COLORREF face = FaceColor(record);
  DcScope scope(dc);
  scope.SelectPen(CreatePen(PS_NULL, 0, face));
  scope.SelectBrush(CreateSolidBrush(face));
  DrawHandShapes(record, dc, true);
}
