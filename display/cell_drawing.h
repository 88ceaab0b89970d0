// The drawing calls of one cell as the display makes them: a user picture is read from the
// file the configuration search path finds for its bitmapPath, and one that fails falls back
// to the star field with its message queued (display/picture_faults.h).
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

// record is one of table's (the wall's table), which a picture's fall-back may change.
void DrawCellBackground(ClockRecord* table, ClockRecord& record, HDC dc, HINSTANCE instance);
void RedrawCell(ClockRecord* table, ClockRecord& record, HDC dc, HINSTANCE instance);
