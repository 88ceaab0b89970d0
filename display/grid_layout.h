// The grid the clocks are tiled in: rows and columns that follow the window's shape, and the
// cell rectangles in fill order.
#pragma once

#include <cstdint>

#include "clocks/clock_record.h"
#include "platform/win.h"

// Rows and columns for count clocks in clientRect; returns 0. With 0 clocks or an empty
// client area both outputs are 0 (no cells).
int16_t ComputeGrid(int16_t count, RECT clientRect, int16_t* rowsOut, int16_t* colsOut);
// The rectangle of cell number cell (in fill order) of a rows x cols grid; an empty
// rectangle when the grid has no such cell.
RECT ComputeCellRect(RECT clientRect, int16_t rows, int16_t cols, int cell);
// Lays out the first count slots of table over clientRect (the paint's layout step).
void LayoutClockCells(ClockRecord* table, int16_t count, RECT clientRect);
