// The drawing calls of one cell as the display makes them: a user picture is read from the
// file the configuration search path finds for its bitmapPath, and one that fails falls back
// to the star field with its message queued (display/picture_faults.h).
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

void DrawCellBackground(ClockRecord& record, HDC dc, HINSTANCE instance);
void RedrawCell(ClockRecord& record, HDC dc, HINSTANCE instance);
