#include "display/grid_layout.h"

#include <cmath>

int16_t ComputeGrid(int16_t count, RECT clientRect, int16_t* rowsOut, int16_t* colsOut) {
  const int w = clientRect.right - clientRect.left;
  const int h = clientRect.bottom - clientRect.top;
  int rows = 0;
  int cols = 0;
  if (count >= 1 && w > 0 && h > 0) {
    double ratio = static_cast<double>(w) / h;
    const bool tall = ratio < 1;
    if (tall) ratio = 1 / ratio;
    const int k = static_cast<int>(std::lround(ratio));

    // a lines of b cells: each pass adds k cells to every line, then one more line.
    int a = 1;
    int b = 0;
    int p = 1;
    if (count == 1) {
      b = 1;
    } else {
      while (p < count) {
        b += k;
        p = a * b;
        if (p >= count) break;
        ++a;
        p = a * b;
      }
    }
    if (a > 1) {
      while (a * b - count >= a) --b;
    }
    const bool oneShortLine = a == 1 && b > count;
    if (!tall) {
      cols = oneShortLine ? count : b;
      rows = oneShortLine ? 1 : a;
    } else {
      cols = oneShortLine ? 1 : a;
      rows = oneShortLine ? count : b;
    }
  }
  if (rowsOut != nullptr) *rowsOut = static_cast<int16_t>(rows);
  if (colsOut != nullptr) *colsOut = static_cast<int16_t>(cols);
  return 0;
}

RECT ComputeCellRect(RECT clientRect, int16_t rows, int16_t cols, int cell) {
  RECT r = {0, 0, 0, 0};
  const int w = clientRect.right - clientRect.left;
  const int h = clientRect.bottom - clientRect.top;
  if (rows <= 0 || cols <= 0 || w <= 0 || h <= 0 || cell < 0 || cell >= rows * cols) return r;
  // Wide grids fill row by row, tall ones column by column.
  const int row = cols >= rows ? cell / cols : cell % rows;
  const int col = cols >= rows ? cell % cols : cell / rows;
  const float cw = static_cast<float>(w) / static_cast<float>(cols);
  const float rh = static_cast<float>(h) / static_cast<float>(rows);
  auto edge = [](int origin, int index, float size) {
    return static_cast<int16_t>(
        std::trunc(static_cast<double>(origin) + index * static_cast<double>(size) + 0.5));
  };
  r.left = edge(clientRect.left, col, cw);
  r.top = edge(clientRect.top, row, rh);
  r.right = edge(clientRect.left, col + 1, cw);
  r.bottom = edge(clientRect.top, row + 1, rh);
  return r;
}

void LayoutClockCells(ClockRecord* table, int16_t count, RECT clientRect) {
  int16_t rows = 0;
  int16_t cols = 0;
  ComputeGrid(count, clientRect, &rows, &cols);
  for (int i = 0; i < count && i < MAX_CLOCKS; ++i) {
    table[i].rect = ComputeCellRect(clientRect, rows, cols, i);
  }
}
