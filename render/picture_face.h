// The picture faces: the built-in star field ("WORLD") or a bitmap file of the user's,
// stretched over the whole cell, with the digit window on top.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

void DrawPictureFace(const ClockRecord& record, HDC dc, HINSTANCE instance, LPCSTR resourceName);
// Draws picturePath, the file the caller found for bitmapPath (null when it found none). The
// decoded picture is kept while the file's stamp stays the same, so a file edited on disk
// shows at the next drawing and one that vanished falls back as one never there. A file
// that cannot be used is drawn as the star field, and its message for the user (a string of
// the program's own, never freed) is returned; null means the picture was drawn. Drawing
// changes no clock and opens no window: what follows a fault is the caller's choice.
const char* DrawUserPictureFace(const ClockRecord& record, HDC dc, HINSTANCE instance,
                                const char* picturePath);
