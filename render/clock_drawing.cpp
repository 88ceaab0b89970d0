/*
 * Draws one clock cell by looking up its face kind in the face table and calling that row's
 * functions. The face goes down first, the labels over it and the hands or digits last, so a
 * background call has to come before a time call. Each entry point either checks CellIsDrawable
 * before it touches the DC or goes through others that do.
 */
#include "render/clock_drawing.h"

#include <cmath>

#include "render/face_table.h"
#include "render/geometry.h"
#include "render/labels.h"

const char* DrawClockBackground(const ClockRecord& record, HDC dc, HINSTANCE instance,
                                const char* picturePath) {
  if (!CellIsDrawable(record)) return nullptr;
  const FaceStyle* face = FaceOfStyle(record.style);
  const char* fault = face ? face->drawFace(record, dc, instance, picturePath) : nullptr;
  DrawLabels(record, dc);
  return fault;
}

void DrawClockTime(const ClockRecord& record, HDC dc, const char* previousTime) {
  if (!CellIsDrawable(record)) return;
  if (const FaceStyle* face = FaceOfStyle(record.style)) face->drawTime(record, dc, previousTime);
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
  // A tenth of the shorter half side, cut down: a 120 x 90 cell has halves 60 and 45, so 4.5
  // becomes 4. A half below 10 gives 0 and empty bars.
  const int m = static_cast<int>(std::trunc(MinInt(halfWidth, halfHeight) * 0.1));
  // Filled by the brush alone, each bar covers one column and one row less than its box.
  Rectangle(dc, r.left, r.top, r.left + m, r.bottom);
  Rectangle(dc, r.left, r.top, r.right, r.top + m);
  Rectangle(dc, r.right - m, r.top, r.right, r.bottom);
  Rectangle(dc, r.left, r.bottom - m, r.right, r.bottom);
  // The brush has to leave the DC before DeleteObject can free it.
  RestoreDC(dc, -1);
  DeleteObject(brush);
}

void EraseClockHands(const ClockRecord& record, HDC dc) {
  if (!CellIsDrawable(record)) return;
  const FaceStyle* face = FaceOfStyle(record.style);
  if (face && face->eraseTime) face->eraseTime(record, dc);
}
