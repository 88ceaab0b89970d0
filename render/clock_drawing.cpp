#include "render/clock_drawing.h"

#include <cmath>

#include "render/analog_face.h"
#include "render/digital_face.h"
#include "render/geometry.h"
#include "render/labels.h"
#include "render/picture_face.h"

const char* DrawClockBackground(const ClockRecord& record, HDC dc, HINSTANCE instance,
                                const char* picturePath) {
  if (!CellIsDrawable(record)) return nullptr;
  const char* fault = nullptr;
  switch (FaceKind(record)) {
    case STYLE_ANALOG:
      DrawAnalogFace(record, dc);
      break;
    case STYLE_DIGITAL:
      DrawSolidDigitalFace(record, dc);
      break;
    case STYLE_WORLD:
      DrawPictureFace(record, dc, instance, "WORLD");
      break;
    case STYLE_BITMAP:
      fault = DrawUserPictureFace(record, dc, instance, picturePath);
      break;
    default:
      break;
  }
  DrawLabels(record, dc);
  return fault;
}

void DrawClockTime(const ClockRecord& record, HDC dc, const char* previousTime) {
  if (!CellIsDrawable(record)) return;
  switch (FaceKind(record)) {
    case STYLE_ANALOG:
      DrawHands(record, dc);
      break;
    case STYLE_DIGITAL:
    case STYLE_WORLD:
    case STYLE_BITMAP:
      DrawDigits(record, dc, previousTime);
      break;
    default:
      break;
  }
}

const char* RedrawClock(const ClockRecord& record, HDC dc, HINSTANCE instance,
                        const char* picturePath) {
  const char* fault = DrawClockBackground(record, dc, instance, picturePath);
  DrawClockTime(record, dc, nullptr);
  return fault;
}

void DrawSelectionMark(const ClockRecord& record, HDC dc) {
  if (!CellIsDrawable(record)) return;
  const RECT& r = record.rect;
  SaveDC(dc);
  HBRUSH brush = CreateSolidBrush(record.pointerColor);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, brush);
  DrawLabels(record, dc);
  const int16_t halfWidth = static_cast<int16_t>((r.right - r.left) / 2);
  const int16_t halfHeight = static_cast<int16_t>((r.bottom - r.top) / 2);
  const int m = static_cast<int>(std::trunc(MinInt(halfWidth, halfHeight) * 0.1));
  // Filled by the brush alone, each bar covers one column and one row less than its box.
  Rectangle(dc, r.left, r.top, r.left + m, r.bottom);
  Rectangle(dc, r.left, r.top, r.right, r.top + m);
  Rectangle(dc, r.right - m, r.top, r.right, r.bottom);
  Rectangle(dc, r.left, r.bottom - m, r.right, r.bottom);
  RestoreDC(dc, -1);
  DeleteObject(brush);
}

void EraseClockHands(const ClockRecord& record, HDC dc) {
  if (!CellIsDrawable(record)) return;
  if (FaceKind(record) == STYLE_ANALOG) EraseHands(record, dc);
}
