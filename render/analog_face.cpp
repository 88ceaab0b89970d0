#include "render/analog_face.h"

#include <algorithm>
#include <climits>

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

// Copies the kept face into the cell so that the DC reports the boxes the face's own drawing
// marks: the pen box of the outline, then the four lines around the cell, each with its end
// point (everything else the face draws lies inside the first box). When the clip holds the
// whole face and the DC's boxes leave room for one more, those pieces and the one box of the
// face merge into the same boxes, and one copy does.
void CopyKeptFace(HDC dc, const RECT& r, int W, int H, HDC face) {
  RECT clip;
  RECT drawn[SURFACE_DC_MAX_DRAWN];
  if (GetClipBox(dc, &clip) == SIMPLEREGION && clip.left <= r.left && clip.top <= r.top &&
      clip.right > r.right && clip.bottom > r.bottom &&
      GetSurfaceDCDrawn(dc, drawn) < SURFACE_DC_MAX_DRAWN) {
    BitBlt(dc, r.left, r.top, W + 1, H + 1, face, 0, 0, SRCCOPY);
    return;
  }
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
  if (static_cast<size_t>(key.width + 1) * static_cast<size_t>(key.height + 1) * sizeof(uint32_t) >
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

// Both hands or their covers as polygons about the cell centre; ints receives their points,
// the hour hand's five first.
void PolygonHands(const ClockRecord& record, HDC dc, bool cover, POINT ints[10]) {
  const CellGeometry cell = ComputeCellGeometry(record);
  SetViewportOrg(dc, cell.centerX, cell.centerY);
  DPOINT points[5];
  HourHandPoints(record, cover, points);
  ToIntPoints(points, ints, 5);
  Polygon(dc, ints, 5);
  MinuteHandPoints(record, cover, points);
  ToIntPoints(points, ints + 5, 5);
  Polygon(dc, ints + 5, 5);
}

// Whether the convex polygon of four points (and a fifth closing it) reaches into the box
// taken as a closed area. Any pixel the polygon fills meets it, so a polygon that does not
// reach a box grown by a pixel on each side fills no pixel inside it. Two convex shapes
// meet unless the box's axes or a normal of an edge separates them.
bool PolygonReachesBox(const POINT points[5], const RECT& box) {
  const double corners[4][2] = {{static_cast<double>(box.left), static_cast<double>(box.top)},
                                {static_cast<double>(box.right), static_cast<double>(box.top)},
                                {static_cast<double>(box.right), static_cast<double>(box.bottom)},
                                {static_cast<double>(box.left), static_cast<double>(box.bottom)}};
  const auto separates = [&](double nx, double ny) {
    double pMin = 1e300, pMax = -1e300, bMin = 1e300, bMax = -1e300;
    for (int i = 0; i < 4; ++i) {
      const double p = nx * points[i].x + ny * points[i].y;
      pMin = p < pMin ? p : pMin;
      pMax = p > pMax ? p : pMax;
      const double b = nx * corners[i][0] + ny * corners[i][1];
      bMin = b < bMin ? b : bMin;
      bMax = b > bMax ? b : bMax;
    }
    return pMax < bMin || bMax < pMin;
  };
  if (separates(1, 0) || separates(0, 1)) return false;
  for (int i = 0; i < 4; ++i) {
    const double ex = points[i + 1].x - points[i].x;
    const double ey = points[i + 1].y - points[i].y;
    if ((ex != 0 || ey != 0) && separates(-ey, ex)) return false;
  }
  return true;
}

}  // namespace

void DrawAnalogFace(const ClockRecord& record, HDC dc) {
  if (!DrawKeptAnalogFace(record, dc)) PaintAnalogFace(record, dc);
}

void DrawHandShapes(const ClockRecord& record, HDC dc, bool cover) {
  POINT ints[10];
  PolygonHands(record, dc, cover, ints);
}

void DrawHands(const ClockRecord& record, HDC dc) {
  DcScope scope(dc);
  scope.SelectPen(CreatePen(PS_SOLID, 1, record.pointerColor));
  scope.SelectBrush(CreateSolidBrush(record.pointerColor));
  DrawHandShapes(record, dc, false);
}

void EraseHands(const ClockRecord& record, HDC dc) {
  const COLORREF face = FaceColor(record);
  POINT covers[10];
  {
    DcScope scope(dc);
    scope.SelectPen(CreatePen(PS_NULL, 0, face));
    scope.SelectBrush(CreateSolidBrush(face));
    PolygonHands(record, dc, true, covers);
  }
  // The old hands lay over the labels: where their covers reached them, the labels are
  // drawn again, inside the box of the covers that did. Everywhere else the labels' pixels
  // are still theirs.
  RECT ink[LABEL_INK_BOXES];
  const int boxes = FindLabelInk(record, ink);
  bool hour = boxes < 0, minute = boxes < 0;
  for (int i = 0; i < boxes; ++i) {
    hour = hour || PolygonReachesBox(covers, ink[i]);
    minute = minute || PolygonReachesBox(covers + 5, ink[i]);
  }
  if (!hour && !minute) return;
  const CellGeometry cell = ComputeCellGeometry(record);
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (int i = hour ? 0 : 5; i < (minute ? 10 : 5); ++i) {
    x0 = std::min(x0, static_cast<int>(covers[i].x));
    y0 = std::min(y0, static_cast<int>(covers[i].y));
    x1 = std::max(x1, covers[i].x + 1);
    y1 = std::max(y1, covers[i].y + 1);
  }
  SaveDC(dc);
  IntersectClipRect(dc, cell.centerX + x0, cell.centerY + y0, cell.centerX + x1, cell.centerY + y1);
  DrawLabels(record, dc);
  RestoreDC(dc, -1);
}
