// The five drawing entry points: a clock's face and labels, its time, a whole redraw, the
// selection mark, and the covering of analog hands (labels restored under them) before a
// tick recomputes them. They choose by the face kind, draw inside the record's cell and hand
// the DC back as it came.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

// The face (analog, solid digital, star field, user picture; none for another face kind),
// then the labels. A user picture is read from picturePath, the file the caller found for
// bitmapPath (null when none); one that fails is drawn as the star field and its message is
// returned (null when nothing failed). The record is only read.
const char* DrawClockBackground(const ClockRecord& record, HDC dc, HINSTANCE instance,
                                const char* picturePath);
// The hands (over the labels the background drew) or the digits that differ from previousTime
// (all of them when it is null).
void DrawClockTime(const ClockRecord& record, HDC dc, const char* previousTime);
// The background and the time; returns what DrawClockBackground returns.
const char* RedrawClock(const ClockRecord& record, HDC dc, HINSTANCE instance,
                        const char* picturePath);
void DrawSelectionMark(const ClockRecord& record, HDC dc);
void EraseClockHands(const ClockRecord& record, HDC dc);
