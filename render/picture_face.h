// The picture faces: the built-in star field ("WORLD") or a bitmap file of the user's,
// stretched over the whole cell, with the digit window on top.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

// The window that owns the picture faces' message boxes (the main window); returns the
// previous owner. NULL, the start value, gives boxes without an owner.
HWND SetPictureMessageOwner(HWND owner);

void DrawPictureFace(const ClockRecord& record, HDC dc, HINSTANCE instance, LPCSTR resourceName);
// Draws picturePath, the file the caller found for bitmapPath (null when it found none). The
// decoded picture is kept while the file's stamp stays the same, so a file edited on disk
// shows at the next drawing and one that vanished falls back as one never there. A file
// that cannot be used turns the clock into a star-field clock for good (face kind 0x81, the
// hour mode kept) before its one message box opens, then draws the star field.
void DrawUserPictureFace(ClockRecord& record, HDC dc, HINSTANCE instance, const char* picturePath);
