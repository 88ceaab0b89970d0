// The analog face: a bevelled rectangle in the face colour with tick marks, and the hour
// and minute hands, drawn or covered in the face colour.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"
#include "render/geometry.h"

void DrawAnalogFace(const ClockRecord& record, HDC dc);
// Both hands (cover false) or their cover shapes (cover true), with the caller's pen and
// brush, about the cell centre.
void DrawHandShapes(const ClockRecord& record, HDC dc, bool cover);
// The hands over what the face and labels left.
void DrawHands(const ClockRecord& record, HDC dc);
// Covers the hands in the face colour and draws the labels again where the covers reached
// them, so that the cell shows the face and labels alone.
void EraseHands(const ClockRecord& record, HDC dc);

// The five points of a hand or its cover before truncation, already rotated, relative to
// the cell centre.
void HourHandPoints(const ClockRecord& record, bool cover, DPOINT points[5]);
void MinuteHandPoints(const ClockRecord& record, bool cover, DPOINT points[5]);
double HourHandAngle(const ClockRecord& record);
double MinuteHandAngle(const ClockRecord& record);
