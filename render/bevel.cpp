/*
 * Fills bevel pieces as closed four-sided polygons and strokes the cell border, handing each brush
 * and pen to the caller's DcScope, which deletes them.
 */
#include "render/bevel.h"

#include <cstdint>

void DrawBevels(HDC dc, DcScope& scope, std::span<const BevelPiece> pieces) {
  for (const BevelPiece& piece : pieces) {
    POINT points[5];
    for (int i = 0; i < 4; ++i) {
      points[i].x = static_cast<int16_t>(piece.x[i]);
      points[i].y = static_cast<int16_t>(piece.y[i]);
    }
    points[4] = points[0];
    scope.SelectBrush(CreateSolidBrush(piece.color));
    Polygon(dc, points, 5);
  }
}

void DrawCellOutline(HDC dc, DcScope& scope, int width, int height) {
  // Displaces the caller's null pen, so bevels must be filled before this.
  scope.SelectPen(CreatePen(PS_SOLID, 1, kBevelBlack));
  MoveTo(dc, 0, 0);
  LineTo(dc, width, 0);
  LineTo(dc, width, height);
  LineTo(dc, 0, height);
  LineTo(dc, 0, 0);
}
