#include "render/seven_segment.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

int SegmentMask(char character) {
  switch (character) {
    case ' ':
      return 0x00;
    case '0':
      return 0x3F;
    case '1':
      return 0x0C;
    case '2':
      return 0x76;
    case '3':
      return 0x5E;
    case '4':
      return 0x4D;
    case '5':
      return 0x5B;
    case '6':
      return 0x7B;
    case '7':
      return 0x0E;
    case '8':
      return 0x7F;
    case '9':
      return 0x5F;
    case ':':
      return 0x80;
    case 'A':
    case 'a':
      return 0x6F;
    case 'P':
    case 'p':
      return 0x67;
    default:
      return 0x00;
  }
}

namespace {

struct Strokes {
  int T, q, h, t, r;
};

Strokes StrokesOf(int thickness) {
  Strokes s;
  s.T = thickness;
  s.q = static_cast<int>(std::trunc(0.25 * thickness));
  s.h = static_cast<int>(std::trunc(0.5 * thickness));
  s.t = static_cast<int>(std::trunc(0.75 * thickness));
  s.r = static_cast<int>(std::trunc(thickness / 2.0 + 0.5));
  return s;
}

void Set(POINT* p, std::initializer_list<std::pair<int, int>> xy) {
  int i = 0;
  for (const auto& [x, y] : xy) {
    p[i].x = static_cast<int16_t>(x);
    p[i].y = static_cast<int16_t>(y);
    ++i;
  }
  p[6] = p[0];
}

RECT CircleBox(int thickness, int cx, int cy) {
  const double radius = 1.5 * thickness;
  RECT box;
  box.left = static_cast<int16_t>(std::trunc(cx - radius));
  box.top = static_cast<int16_t>(std::trunc(cy - radius));
  box.right = static_cast<int16_t>(std::trunc(cx + radius));
  box.bottom = static_cast<int16_t>(std::trunc(cy + radius));
  return box;
}

}  // namespace

void SegmentBarPoints(int bar, int thickness, int wc, int hc, POINT points[7]) {
  const auto [T, q, h, t, r] = StrokesOf(thickness);
  const int hh = hc / 2;
  switch (bar) {
    case SEG_UPPER_LEFT:
      Set(points, {{q, q}, {T, t + q}, {T, hh - h}, {h, hh}, {0, hh - h}, {0, h}});
      break;
    case SEG_LOWER_LEFT:
      Set(points, {{h, hh}, {T, hh + h}, {T, hc - T}, {q, hc - q}, {0, hc - 2 * q}, {0, hh + h}});
      break;
    case SEG_UPPER_RIGHT:
      Set(points, {{wc - T + t, q},
                   {wc, 2 * q},
                   {wc, hh - h},
                   {wc - T + h, hh},
                   {wc - T, hh - h},
                   {wc - T, T}});
      break;
    case SEG_LOWER_RIGHT:
      Set(points, {{wc - T + h, hh},
                   {wc, hh + h},
                   {wc, 2 * hh - h},
                   {wc - T + t, 2 * hh - h + q + 1},
                   {wc - T, 2 * hh - h + q + 2 - t},
                   {wc - T, hh + h}});
      break;
    case SEG_TOP:
      Set(points, {{q, q}, {h, 0}, {wc - h, 0}, {wc - h + q, q}, {wc - h + q - t, T}, {t + q, T}});
      break;
    case SEG_BOTTOM:
      Set(points, {{q, hc - q},
                   {t + q, hc - T},
                   {wc - T, hc - T},
                   {wc - T + t, hc - T + t},
                   {wc - T + t - q, hc},
                   {h, hc}});
      break;
    default:  // SEG_MIDDLE
      Set(points, {{h, hh},
                   {2 * h, hh - r},
                   {wc - T, hh - r},
                   {wc - T + h, hh},
                   {wc - T, hh + r},
                   {2 * h, hh + r}});
      break;
  }
}

RECT ColonDotBox(int thickness, int wc, int hc, bool lower) {
  const int cy = static_cast<int>(std::trunc((lower ? 0.75 : 0.25) * hc));
  return CircleBox(thickness, wc / 2, cy);
}

RECT PmDotBox(int thickness) {
  return CircleBox(thickness, static_cast<int>(std::trunc(1.5 * thickness)),
                   static_cast<int>(std::trunc(3.0 * thickness)));
}

namespace {

// A null-pen ellipse fills its box less the last column and row.
bool EllipseInside(const RECT& box, int wc, int hc) {
  return std::min(box.left, box.right) >= 0 && std::max(box.left, box.right) - 1 <= wc &&
         std::min(box.top, box.bottom) >= 0 && std::max(box.top, box.bottom) - 1 <= hc;
}

// A polygon fills no pixel right of or below its last point.
bool BarInside(int bar, int thickness, int wc, int hc) {
  POINT points[7];
  SegmentBarPoints(bar, thickness, wc, hc, points);
  for (const POINT& p : points) {
    if (p.x < 0 || p.x > wc || p.y < 0 || p.y > hc) return false;
  }
  return true;
}

}  // namespace

bool SegmentsInsideCell(int mask, int thickness, int wc, int hc) {
  for (int part = SEG_UPPER_LEFT; part <= SEG_PM_DOT; part <<= 1) {
    if ((mask & part) == 0) continue;
    bool inside;
    if (part == SEG_COLON) {
      inside = EllipseInside(ColonDotBox(thickness, wc, hc, false), wc, hc) &&
               EllipseInside(ColonDotBox(thickness, wc, hc, true), wc, hc);
    } else if (part == SEG_PM_DOT) {
      inside = EllipseInside(PmDotBox(thickness), wc, hc);
    } else {
      inside = BarInside(part, thickness, wc, hc);
    }
    if (!inside) return false;
  }
  return true;
}

void ClearCharacterCell(const DigitCell& cell) {
  const HDC dc = cell.dc;
  SaveDC(dc);
  HBRUSH brush = CreateSolidBrush(cell.backColor);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, brush);
  Rectangle(dc, cell.left, cell.top, cell.right + 1, cell.bottom + 1);
  RestoreDC(dc, -1);
  DeleteObject(brush);
}

void DrawCharacter(const DigitCell& cell, char character, int withDot) {
  int mask = SegmentMask(character);
  if (withDot) mask |= SEG_PM_DOT;
  DrawSegments(cell, mask);
}

void DrawSegments(const DigitCell& cell, int mask) {
  static constexpr int kOrder[] = {SEG_UPPER_LEFT,  SEG_LOWER_LEFT, SEG_UPPER_RIGHT,
                                   SEG_LOWER_RIGHT, SEG_TOP,        SEG_BOTTOM,
                                   SEG_MIDDLE,      SEG_COLON,      SEG_PM_DOT};
  const HDC dc = cell.dc;
  const int wc = cell.right - cell.left;
  const int hc = cell.bottom - cell.top;
  SaveDC(dc);
  SetViewportOrg(dc, cell.left, cell.top);
  HBRUSH brush = CreateSolidBrush(cell.foreColor);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, brush);
  // Bits above the nine parts are never drawn; the pass limit keeps them from looping.
  for (int pass = 0; pass < 16 && (mask & 0x1FF) != 0; ++pass) {
    for (int part : kOrder) {
      if ((mask & part) == 0) continue;
      mask &= ~part;
      if (part == SEG_COLON) {
        for (bool lower : {false, true}) {
          const RECT box = ColonDotBox(cell.thickness, wc, hc, lower);
          Ellipse(dc, box.left, box.top, box.right, box.bottom);
        }
      } else if (part == SEG_PM_DOT) {
        const RECT box = PmDotBox(cell.thickness);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
      } else {
        POINT points[7];
        SegmentBarPoints(part, cell.thickness, wc, hc, points);
        Polygon(dc, points, 7);
      }
    }
  }
  RestoreDC(dc, -1);
  DeleteObject(brush);
}
