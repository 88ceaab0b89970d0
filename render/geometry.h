// Arithmetic shared by every face: cell sizes, rotation of shapes given in floating point,
// and the layout of the digit window.
#pragma once

#include <cstdint>

#include "clocks/clock_record.h"

struct DPOINT {
  double x;
  double y;
};

struct FaceLayout {
  int16_t cellWidth;
  int16_t cellHeight;
  int16_t windowInset;
  int16_t windowTop;
  int16_t bevel;
  int16_t windowHeight;
};

// Angles in degrees become radians by this rounded pi / 180; the analog face steps by
// exactly 30 and 90 times it.
constexpr double kDegreesToRadians = 0.0174532927372222;
constexpr double kStep30Degrees = 0.5235987821166667;
constexpr double kStep90Degrees = 1.57079634635;

int16_t MinInt(int16_t a, int16_t b);

// Turns the point about the origin; a positive angle turns clockwise on the screen.
void RotatePoint(DPOINT& point, double angle);
void RotatePoints(DPOINT* points, int count, double angle);
// Truncates toward zero.
void ToIntPoints(const DPOINT* points, POINT* intPoints, int count);

FaceLayout ComputeFaceLayout(const ClockRecord& record);

// Sizes of the record's cell: width, height, centre and the radius MinInt(W / 2, H / 2).
struct CellGeometry {
  int width;
  int height;
  int centerX;
  int centerY;
  int radius;
};
CellGeometry ComputeCellGeometry(const ClockRecord& record);

// nightColor while isNight is 1, else dayColor.
COLORREF FaceColor(const ClockRecord& record);
// Low byte of the style word.
inline int FaceKind(const ClockRecord& record) { return record.style & 0xFF; }
// FALSE for a cell of zero or negative width or height: such a cell is never drawn.
bool CellIsDrawable(const ClockRecord& record);
