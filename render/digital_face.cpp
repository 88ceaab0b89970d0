/*
 * Turns a record's hour and minute into five characters and shows them in a bevelled window. Face
 * and digits are drawn by separate calls that line up because both start from ComputeFaceLayout:
 * the solid face fills the window, ComputeDigitLayout splits the same window into cells, and
 * DrawDigits compares the new text with the old to redraw the cells that changed. The record's
 * tickColor is the ground in both, so a cleared cell blends into the window.
 */
#include "render/digital_face.h"

#include <cmath>
#include <cstdio>

#include "render/bevel.h"
#include "render/digit_cache.h"
#include "render/gdi_scope.h"
#include "render/geometry.h"
#include "render/seven_segment.h"

namespace {

bool ShowsPmDot(const ClockRecord& record) {
  return record.isPm != 0 && (record.style & STYLE_12H) != 0;
}

int16_t Trunc16(double value) { return static_cast<int16_t>(std::trunc(value)); }

}  // namespace

void FormatTime(const ClockRecord& record, char* text) {
  int h = record.hour;
  // Hour 15 becomes 3 and prints as " 3", while 12 stays 12.
  if ((record.style >> 8) == 0x02 && record.hour > 12) h = record.hour % 12;
  // Written digit by digit: the timer tick formats every clock's time twice. Values from a
  // file outside 0..99 are cut to their first two printed characters.
  char hours[8];
  if (h >= 0 && h <= 99) {
    hours[0] = h >= 10 ? static_cast<char>('0' + h / 10) : ' ';
    hours[1] = static_cast<char>('0' + h % 10);
  } else {
    // Such a value prints at least two characters, a minus sign and a digit or three digits, so
    // hours[0] and hours[1] are both set.
    std::snprintf(hours, sizeof hours, "%d", h);
  }
  char minutes[8];
  const int m = record.minute;
  if (m >= 0 && m <= 99) {
    minutes[0] = static_cast<char>('0' + m / 10);
    minutes[1] = static_cast<char>('0' + m % 10);
  } else {
    std::snprintf(minutes, sizeof minutes, "%d", m);
  }
  text[0] = hours[0];
  text[1] = hours[1];
  text[2] = ':';
  text[3] = minutes[0];
  text[4] = minutes[1];
  text[5] = '\0';
}

DigitLayout ComputeDigitLayout(const ClockRecord& record) {
  const FaceLayout layout = ComputeFaceLayout(record);
  const int w = layout.cellWidth;
  const int h = layout.cellHeight;
  // The window between its bevels is about three quarters of the cell wide, split here into five
  // advances. A 240 x 160 cell at the origin gives cw 36, m 6, g 4.5 and thickness 6.
  const float cw = static_cast<float>(w * 0.75 / 5.0);
  const float m = static_cast<float>(h * 3.0 / 80.0);
  const float g = static_cast<float>(cw / 8.0);
  int thickness = static_cast<int>(std::trunc(cw / 6.0));
  if (thickness < 1) thickness = 1;
  const int x0 =
      static_cast<int>(std::trunc(record.rect.left + layout.windowInset + layout.bevel + g));
  const int yTop = record.rect.top + layout.windowTop + layout.bevel;
  const int yBottom = static_cast<int>(std::trunc(h * 3.0 / 8.0 + yTop));

  DigitLayout digits;
  digits.thickness = static_cast<int16_t>(thickness);
  for (int i = 0; i < TIME_TEXT_LENGTH; ++i) {
    RECT& cell = digits.cells[i];
    // Adding 0.9 before truncation rounds a positive value up once its fraction reaches a tenth.
    // In the 240 x 160 cell x0 is 34 and yTop 30, so the rows run from 36 to 84 and cell 1 from 75
    // to 102.
    cell.top = Trunc16(yTop + m + 0.9);
    cell.bottom = Trunc16(yBottom - m + 0.9);
    cell.left = Trunc16(x0 + i * static_cast<double>(cw) + g + 0.9);
    cell.right = Trunc16(x0 + (i + 1) * static_cast<double>(cw) - g + 0.9);
    // The hour tens and both minute digits move left by g while the hour units and the colon stay:
    // cell 0 goes from 39..66 to 34..61 in the same example.
    if (i == 0 || i == 3 || i == 4) {
      cell.left = Trunc16(cell.left - g);
      cell.right = Trunc16(cell.right - g);
    }
  }
  return digits;
}

void DrawSolidDigitalFace(const ClockRecord& record, HDC dc) {
  const FaceLayout layout = ComputeFaceLayout(record);
  const int W = layout.cellWidth;
  const int H = layout.cellHeight;
  const int inset = layout.windowInset;
  const int wt = layout.windowTop;
  const int b = layout.bevel;
  const int wh = layout.windowHeight;
  const int y2 = wt + wh + 2 * b;

  DcScope scope(dc);
  // The bevel coordinates count from the cell's corner. The scope puts the old origin back on
  // exit, which DrawDigits relies on because its cells are in client coordinates.
  SetViewportOrg(dc, record.rect.left, record.rect.top);
  const COLORREF face = FaceColor(record);
  scope.SelectPen(CreatePen(PS_NULL, 0, face));
  scope.SelectBrush(CreateSolidBrush(face));
  Rectangle(dc, 0, 0, W, H);

  const BevelPiece bevels[] = {
      {kBevelWhite, {0, b, b, 0}, {0, b, H - b, H}},  // outer left
      {kBevelGrey, {0, b, W - b, W}, {0, b, b, 0}},   // outer top
      {kBevelGrey,
       {inset, inset + b, W - inset - b, W - inset},
       {y2, y2 - b, y2 - b, y2}},  // window bottom
      {kBevelWhite,
       {W - inset, W - inset - b, W - inset - b, W - inset},
       {y2, y2 - b, wt + b, wt}},                             // window right
      {kBevelGrey, {0, b, W - b, W}, {H, H - b, H - b, H}},   // outer bottom
      {kBevelBlack, {W, W - b, W - b, W}, {H, H - b, b, 0}},  // outer right
      {kBevelBlack,
       {inset, inset + b, inset + b, inset},
       {wt, wt + b, wt + b + wh, y2}},  // window left
      {kBevelGrey,
       {inset, inset + b, W - inset - b, W - inset},
       {wt, wt + b, wt + b, wt}},  // window top
  };
  DrawBevels(dc, scope, bevels);

  scope.SelectBrush(CreateSolidBrush(record.tickColor));
  // With a null pen the fill stops one pixel short on the right and bottom; the + 1 makes it meet
  // the bevels.
  Rectangle(dc, inset + b, wt + b, W - inset - b + 1, wt + wh + b + 1);

  DrawCellOutline(dc, scope, W, H);
}

void DrawDigits(const ClockRecord& record, HDC dc, const char* previousTime) {
  // FormatTime does not produce '=', so all five characters differ and are drawn.
  const char* previous = previousTime != nullptr ? previousTime : "=====";
  char current[TIME_TEXT_LENGTH + 1];
  FormatTime(record, current);
  const DigitLayout digits = ComputeDigitLayout(record);
  for (int i = 0; i < TIME_TEXT_LENGTH; ++i) {
    DigitCell cell;
    cell.thickness = digits.thickness;
    cell.left = digits.cells[i].left;
    cell.top = digits.cells[i].top;
    cell.right = digits.cells[i].right;
    cell.bottom = digits.cells[i].bottom;
    cell.backColor = record.tickColor;
    cell.foreColor = record.pointerColor;
    cell.dc = dc;
    const int dot = (i == 0 && ShowsPmDot(record)) ? 1 : 0;
    // The dot is drawn at every call: at noon the hour tens "1" stays but the dot appears.
    if (dot) DrawCharacter(cell, current[0], dot);
    // From "12:59" to " 1:00" the colon's cell alone is left as it is. The dot joins the mask
    // because DrawCharacterCell clears the cell first and would wipe the one just drawn.
    if (current[i] != previous[i]) {
      DrawCharacterCell(cell, SegmentMask(current[i]) | (dot ? SEG_PM_DOT : 0));
    }
  }
}
