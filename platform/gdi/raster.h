// The rasterizer: pixel coverage of lines, boxes, ellipses and polygons on a clipped
// surface. Device coordinates, 64-bit; callers clamp inputs to +-kCoordLimit first, which
// keeps every product below in range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gdi/gdi_state.h"

namespace gdi {

constexpr int64_t kCoordLimit = int64_t{1} << 28;

inline int64_t ClampCoord(int64_t v) {
  return v < -kCoordLimit ? -kCoordLimit : (v > kCoordLimit ? kCoordLimit : v);
}

struct Point64 {
  int64_t x;
  int64_t y;
};

// n pixels from p on, at the widest stores the processor has (chosen when the program
// loads): solid fills are the rasterizer's bulk, and SSE2 alone writes at half the speed of
// memset.
void FillPixels(uint32_t* p, size_t n, uint32_t pixel);
// The same for any n, the short spans of small shapes stored in place without a call or a
// loop: overlapping stores of four pixels, or of one, cover every length up to 32.
[[gnu::always_inline]] inline void FillSpan(uint32_t* p, int64_t n, uint32_t pixel) {
  const uint32_t quad[4] = {pixel, pixel, pixel, pixel};
  if (n > 32) {
    FillPixels(p, static_cast<size_t>(n), pixel);
  } else if (n > 16) {
    for (int i = 0; i < 16; i += 4) {
      std::memcpy(p + i, quad, sizeof quad);
      std::memcpy(p + n - 16 + i, quad, sizeof quad);
    }
  } else if (n > 8) {
    for (int i = 0; i < 8; i += 4) {
      std::memcpy(p + i, quad, sizeof quad);
      std::memcpy(p + n - 8 + i, quad, sizeof quad);
    }
  } else if (n >= 4) {
    std::memcpy(p, quad, sizeof quad);
    std::memcpy(p + n - 4, quad, sizeof quad);
  } else if (n > 0) {
    p[0] = pixel;
    p[n / 2] = pixel;
    p[n - 1] = pixel;
  }
}

// Pixels x0 <= x < x1 of row y.
void FillRow(const Canvas& canvas, int64_t y, int64_t x0, int64_t x1, uint32_t pixel);
// Pixels left <= x < right, top <= y < bottom.
void FillBox(const Canvas& canvas, int64_t left, int64_t top, int64_t right, int64_t bottom,
             uint32_t pixel);

// The line from (x0, y0) to (x1, y1) without its end point. Pixel i of n = max(|dx|, |dy|)
// steps the major axis by one and the minor axis by i * d / n rounded, halves toward the
// start. Wider pens put a width x width square on every pixel, centred with the extra
// pixel of even widths right and down.
void DrawLine(const Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int width,
              uint32_t pixel);

// A polygon filled by the top-left rule: on row y, each edge counts from its upper end
// (inclusive) to its lower end (exclusive) and pixel x is inside when xLeft <= x < xRight,
// spans paired even-odd (ALTERNATE) or by nonzero winding.
void FillPolygon(const Canvas& canvas, const Point64* points, size_t count, bool winding,
                 uint32_t pixel);

// A convex figure in a box (right and bottom exclusive) whose rows are spans: the pen covers
// the pixels within penWidth of the outside (measured along rows and columns), the brush the
// rest. penWidth 0 = no pen.
struct Figure {
  bool ellipse = false;
  int64_t left = 0, top = 0, right = 0, bottom = 0;
};
void DrawFigure(const Canvas& canvas, const Figure& figure, int penWidth, uint32_t penPixel,
                bool brush, uint32_t brushPixel);

}  // namespace gdi
