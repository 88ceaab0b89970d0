// Seven-segment characters: hexagonal bars, the colon's two dots and the PM dot, all
// computed from the character cell and a stroke thickness.
#pragma once

#include <cstdint>

#include "platform/win.h"

struct DigitCell {
  int16_t thickness;  // at least 1
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
  COLORREF backColor;
  COLORREF foreColor;
  HDC dc;
};

#define SEG_UPPER_LEFT 0x01
#define SEG_TOP 0x02
#define SEG_UPPER_RIGHT 0x04
#define SEG_LOWER_RIGHT 0x08
#define SEG_BOTTOM 0x10
#define SEG_LOWER_LEFT 0x20
#define SEG_MIDDLE 0x40
#define SEG_COLON 0x80
#define SEG_PM_DOT 0x100

// The parts of a character; 0 for anything outside the table.
int SegmentMask(char character);

// The seven points of a bar (the last repeats the first), relative to the cell's top-left
// corner, for a cell of width wc and height hc.
void SegmentBarPoints(int bar, int thickness, int wc, int hc, POINT points[7]);
// The boxes of Ellipse for the colon's upper and lower dot and for the PM dot.
RECT ColonDotBox(int thickness, int wc, int hc, bool lower);
RECT PmDotBox(int thickness);
// Whether every shape of the parts in mask keeps inside the cell's cleared box of wc x hc
// pixels, the box each of them marks as drawn included.
bool SegmentsInsideCell(int mask, int thickness, int wc, int hc);

void ClearCharacterCell(const DigitCell& cell);
void DrawCharacter(const DigitCell& cell, char character, int withDot);
void DrawSegments(const DigitCell& cell, int mask);
