// On X11 a window's surface goes to its native window directly, without the toolkit's
// backing store: the surface is then the only copy of the window's pixels in the program.
#pragma once

#include <cstdint>

#include "platform/backend/toolkit_backend.h"

class QRect;

// Whether surfaces can be put to windows as they are: an X11 display whose root visual has
// 24 bits a pixel in 32-bit units of the surface's byte order.
bool QtCanPutSurfaces();
// Sends the puts made so far.
void QtFlushDisplay();
// Puts the surface's pixels of rect (device pixels, inside the surface) to the native window
// at the same place; false when there is no X11 connection.
bool QtPutSurface(uintptr_t window, const user::WindowPixels& surface, const QRect& rect);
