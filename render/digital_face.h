// The digital faces' time text, the solid bevelled face and the five-character display.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

#define TIME_TEXT_LENGTH 5

// Hour (blank-padded, 12-hour form when the style asks for it), colon and two-digit minute,
// terminated: text must hold at least 6 characters.
void FormatTime(const ClockRecord& record, char* text);

// The five character cells of the digit window in client coordinates, and the stroke.
struct DigitLayout {
  int16_t thickness;
  RECT cells[TIME_TEXT_LENGTH];
};
DigitLayout ComputeDigitLayout(const ClockRecord& record);

void DrawSolidDigitalFace(const ClockRecord& record, HDC dc);
// Draws the characters that differ from previousTime (all five when it is null).
void DrawDigits(const ClockRecord& record, HDC dc, const char* previousTime);
