// The two ways the display surface is redrawn, written against a device context of the main
// window: the paint lays the grid out anew and draws every clock whole; the timer refresh
// recomputes every clock and redraws only what changed. The window procedure brackets them
// with BeginPaint/EndPaint and GetDC/ReleaseDC.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

// wall is the program's clocks; client is the window's client rectangle; instance holds the
// "WORLD" bitmap. A user picture that cannot be read leaves its message queued for
// ShowPictureFaults (picture_faults.h).
void PaintClocks(const ClockWall& wall, HDC dc, RECT client, HINSTANCE instance);
void RefreshClocks(const ClockWall& wall, HDC dc, HINSTANCE instance);
