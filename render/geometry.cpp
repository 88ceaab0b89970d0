#include "render/geometry.h"

#include <cmath>

int16_t MinInt(int16_t a, int16_t b) { return a <= b ? a : b; }

void RotatePoint(DPOINT& point, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double x = point.x;
  const double y = point.y;
  point.x = c * x - s * y;
  point.y = s * x + c * y;
}

void RotatePoints(DPOINT* points, int count, double angle) {
  // The sine and cosine once for all points: the same values RotatePoint takes for each.
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (int i = 0; i < count; ++i) {
    const double x = points[i].x;
    const double y = points[i].y;
    points[i].x = c * x - s * y;
    points[i].y = s * x + c * y;
  }
}

void ToIntPoints(const DPOINT* points, POINT* intPoints, int count) {
  for (int i = 0; i < count; ++i) {
    intPoints[i].x = static_cast<int16_t>(std::trunc(points[i].x));
    intPoints[i].y = static_cast<int16_t>(std::trunc(points[i].y));
  }
}

FaceLayout ComputeFaceLayout(const ClockRecord& record) {
  const int w = record.rect.right - record.rect.left;
  const int h = record.rect.bottom - record.rect.top;
  FaceLayout layout;
  layout.cellWidth = static_cast<int16_t>(w);
  layout.cellHeight = static_cast<int16_t>(h);
  int bevel = w / 30;
  if (bevel <= 0) bevel = 1;
  int inset = w / 8 - bevel;
  if (inset < 1) inset = 1;
  int top = h / 7;
  if (top < 1) top = 1;
  layout.bevel = static_cast<int16_t>(bevel);
  layout.windowInset = static_cast<int16_t>(inset);
  layout.windowTop = static_cast<int16_t>(top);
  layout.windowHeight = static_cast<int16_t>(std::trunc(h * 3.0 / 8.0));
  return layout;
}

CellGeometry ComputeCellGeometry(const ClockRecord& record) {
  CellGeometry g;
  g.width = record.rect.right - record.rect.left;
  g.height = record.rect.bottom - record.rect.top;
  g.centerX = record.rect.left + g.width / 2;
  g.centerY = record.rect.top + g.height / 2;
  g.radius = MinInt(static_cast<int16_t>(g.width / 2), static_cast<int16_t>(g.height / 2));
  return g;
}

COLORREF FaceColor(const ClockRecord& record) {
  return record.isNight == 1 ? record.nightColor : record.dayColor;
}

bool CellIsDrawable(const ClockRecord& record) {
  return record.rect.right > record.rect.left && record.rect.bottom > record.rect.top;
}
