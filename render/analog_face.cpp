#include "render/analog_face.h"

#include "render/bevel.h"
#include "render/face_cache.h"
#include "render/gdi_scope.h"
#include "render/label_ink.h"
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

double HandWidth(double length) {
  const double width = length / 5.0;
  return width < 8.0 ? 8.0 : width;
}

}  // namespace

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

namespace {

// The face as its own calls draw it; the outline takes the DC's pen.
void PaintAnalogFace(const ClockRecord& record, HDC dc) {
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
  Rectangle(dc, r.left, r.top, r.right, r.bottom);

  scope.SelectBrush(CreateSolidBrush(record.tickColor));
  SetViewportOrg(dc, cell.centerX, cell.centerY);
  const double a = 0.9 * cell.radius;
  double bigLength = a / 7;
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
  DrawCellOutline(dc, scope, W, H);
}

// Below this radius the large tick marks, never shorter than 6 pixels, may reach out of the
// cell; such faces are drawn directly.
constexpr int kKeptRadius = 40;

// Copies the kept face into the cell piece by piece, in the order and boxes in which its
// own drawing marks the DC as drawn: the outline's pen box, then the four lines around the
// cell, each with its end point. Everything else the face draws lies inside the first box.
void CopyKeptFace(HDC dc, const RECT& r, int W, int H, HDC face) {
  struct Piece {
    int x, y, width, height;
  };
  const Piece pieces[] = {
      {0, 0, W, H}, {0, 0, W + 1, 1}, {W, 0, 1, H + 1}, {0, H, W + 1, 1}, {0, 0, 1, H + 1}};
  for (const Piece& p : pieces) {
    BitBlt(dc, r.left + p.x, r.top + p.y, p.width, p.height, face, p.x, p.y, SRCCOPY);
  }
}

// Draws the face from its kept copy, drawing and keeping it first when needed; false when
// the DC is not one whose drawing the copy reproduces: a viewport origin moved, or a pen of
// its own for the outline.
bool DrawKeptAnalogFace(const ClockRecord& record, HDC dc) {
  const CellGeometry cell = ComputeCellGeometry(record);
  if (cell.radius < kKeptRadius || GetViewportOrg(dc) != 0) return false;
  FaceKey key;
  key.width = cell.width;
  key.height = cell.height;
  key.face = FaceColor(record);
  key.tick = record.tickColor;
  key.fillMode = GetPolyFillMode(dc);
  if (static_cast<size_t>(key.width + 1) * static_cast<size_t>(key.height + 1) * 4 >
      kFaceCacheBytes) {
    return false;
  }
  {
    DcScope scope(dc);
    HGDIOBJ blackPen = GetStockObject(BLACK_PEN);
    if (SelectObject(dc, blackPen) != blackPen) return false;
  }
  HDC face = FindKeptFace(key);
  if (face == nullptr) {
    HDC offscreen = CreateOffscreenDC(key.width + 1, key.height + 1);
    if (offscreen == nullptr) return false;
    ClockRecord placed = record;
    placed.rect = {0, 0, static_cast<int16_t>(key.width), static_cast<int16_t>(key.height)};
    SetPolyFillMode(offscreen, key.fillMode);
    PaintAnalogFace(placed, offscreen);
    if (!KeepFace(key, offscreen)) {
      DeleteDC(offscreen);
      return false;
    }
    face = offscreen;
  }
  CopyKeptFace(dc, record.rect, key.width, key.height, face);
  return true;
}

}  // namespace

void DrawAnalogFace(const ClockRecord& record, HDC dc) {
  if (!DrawKeptAnalogFace(record, dc)) PaintAnalogFace(record, dc);
}

// Both hands or their covers as polygons, about the cell centre; box receives the box of
// their points (right and bottom included).
void PolygonHands(const ClockRecord& record, HDC dc, bool cover, RECT* box) {
  const CellGeometry cell = ComputeCellGeometry(record);
  SetViewportOrg(dc, cell.centerX, cell.centerY);
  DPOINT points[5];
  POINT ints[10];
  HourHandPoints(record, cover, points);
  ToIntPoints(points, ints, 5);
  Polygon(dc, ints, 5);
  MinuteHandPoints(record, cover, points);
  ToIntPoints(points, ints + 5, 5);
  Polygon(dc, ints + 5, 5);
  *box = {ints[0].x, ints[0].y, ints[0].x, ints[0].y};
  for (const POINT& p : ints) {
    if (p.x < box->left) box->left = p.x;
    if (p.x > box->right) box->right = p.x;
    if (p.y < box->top) box->top = p.y;
    if (p.y > box->bottom) box->bottom = p.y;
  }
}

void DrawHandShapes(const ClockRecord& record, HDC dc, bool cover) {
  RECT box;
  PolygonHands(record, dc, cover, &box);
}

void DrawHands(const ClockRecord& record, HDC dc) {
  DcScope scope(dc);
  scope.SelectPen(CreatePen(PS_SOLID, 1, record.pointerColor));
  scope.SelectBrush(CreateSolidBrush(record.pointerColor));
  DrawHandShapes(record, dc, false);
}

void EraseHands(const ClockRecord& record, HDC dc) {
  const COLORREF face = FaceColor(record);
  RECT covered;
  {
    DcScope scope(dc);
    scope.SelectPen(CreatePen(PS_NULL, 0, face));
    scope.SelectBrush(CreateSolidBrush(face));
    PolygonHands(record, dc, true, &covered);
  }
  // The old hands lay over the labels: where their covers reached them, the labels are
  // drawn again. Everywhere else the labels' pixels are still theirs, and drawing them
  // again would change none.
  RECT ink;
  if (FindLabelInk(record, &ink) &&
      (ink.left >= ink.right || covered.right < ink.left || covered.left >= ink.right ||
       covered.bottom < ink.top || covered.top >= ink.bottom)) {
    return;
  }
  DrawLabels(record, dc);
}
