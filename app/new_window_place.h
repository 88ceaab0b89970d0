// Where a copy started by File New opens: beside the window that started it, moved right
// and down as cascaded windows are, rather than exactly over it. The place reaches the new
// copy in its environment, so its command line stays the path of the file alone.
#pragma once

#include <cstddef>

#include "platform/win.h"

#define NEW_WINDOW_PLACE_VARIABLE "HORIVAN_NEW_WINDOW_AT"
// Pixels right and down of the opener's top-left corner.
#define NEW_WINDOW_OFFSET 32

// The variable's value for a copy opened from a window at opener: "x,y", the top-left
// corner the new window takes.
void FormatNewWindowPlace(const RECT& opener, char* text, size_t size);
// Reads "x,y" (two decimal numbers, each within a window coordinate); FALSE for anything
// else, leaving *at alone.
BOOL ParseNewWindowPlace(const char* text, POINT* at);
// At start-up: keeps the place the environment hands in, if it is one, and removes the
// variable, so that nothing this copy starts inherits it.
void TakeNewWindowPlace();
// Moves rect, keeping its size, to the place kept by TakeNewWindowPlace; with none kept, or
// a place that would carry the rectangle past the coordinate range, rect stays.
void ApplyNewWindowPlace(RECT* rect);
