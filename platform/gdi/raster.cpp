#include "platform/gdi/raster.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace gdi {
namespace {

// Quotients that round toward +infinity and -infinity (den > 0).
int64_t CeilDiv(int64_t num, int64_t den) {
  int64_t q = num / den;
  if (num % den != 0 && num > 0) ++q;
  return q;
}
int64_t FloorDiv(int64_t num, int64_t den) {
  int64_t q = num / den;
  if (num % den != 0 && num < 0) --q;
  return q;
}

int32_t FloorDiv32(int32_t num, int32_t den) {
  int32_t q = num / den;
  if (num % den != 0 && num < 0) --q;
  return q;
}

void FillColumn(const Canvas& canvas, int64_t x, int64_t y0, int64_t y1, uint32_t pixel) {
  if (x < canvas.x0 || x >= canvas.x1) return;
  y0 = std::max<int64_t>(y0, canvas.y0);
  y1 = std::min<int64_t>(y1, canvas.y1);
  Surface& s = *canvas.surface;
  for (int64_t y = y0; y < y1; ++y) s.pixels[static_cast<size_t>(y) * s.width + x] = pixel;
}

struct Span {
  int64_t lo = 0;
  int64_t hi = -1;  // inclusive; empty when hi < lo
  bool Empty() const { return hi < lo; }
};

Span Intersect(Span a, Span b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

// The largest X >= 0 with X^2 * b2 <= k, from a guess within a pixel or so. T is wide
// enough for (X + 1)^2 * b2.
template <typename T>
int64_t LargestHalf(int64_t guess, T b2, T k) {
  T x = guess;
  while (x > 0 && x * x * b2 > k) --x;
  while ((x + 1) * (x + 1) * b2 <= k) ++x;
  return static_cast<int64_t>(x);
}

// The row of an ellipse inscribed in the box: pixel centres (x + 0.5, y + 0.5) on or inside
// the ellipse, in exact integer arithmetic on doubled coordinates. For a box up to 2^15 a side
// (every ellipse a surface shows whole) 64 bits hold every product: X <= a, so
// (X + 1)^2 * b^2 <= (2^15 + 1)^2 * 2^30 < 2^61; larger boxes take 128 bits.
Span EllipseRow(const Figure& f, int64_t y) {
  if (y < f.top || y >= f.bottom) return {};
  const int64_t a = f.right - f.left;
  const int64_t b = f.bottom - f.top;
  const int64_t yy = 2 * y + 1 - (f.top + f.bottom);
  constexpr int64_t kNarrow = int64_t{1} << 15;
  int64_t xm;
  if (a <= kNarrow && b <= kNarrow) {
    const int64_t b2 = b * b, rest = b2 - yy * yy;
    if (rest < 0) return {};
    // A first guess in doubles, made exact below.
    const double approx =
        static_cast<double>(a) * std::sqrt(static_cast<double>(rest)) / static_cast<double>(b);
    xm = LargestHalf<int64_t>(static_cast<int64_t>(approx), b2, a * a * rest);
  } else {
    const __int128 b2 = static_cast<__int128>(b) * b;
    const __int128 rest = b2 - static_cast<__int128>(yy) * yy;
    if (rest < 0) return {};
    // a and b are below 2^30: the guess is within a pixel or so.
    const double approx = static_cast<double>(a) *
                          std::sqrt(static_cast<double>(static_cast<int64_t>(rest))) /
                          static_cast<double>(b);
    xm = LargestHalf<__int128>(static_cast<int64_t>(approx), b2,
                               static_cast<__int128>(a) * a * rest);
  }
  const int64_t sum = f.left + f.right;
  return {CeilDiv(sum - 1 - xm, 2), FloorDiv(sum - 1 + xm, 2)};
}

// A primitive marks the box it reaches once, then draws its parts on a canvas that marks
// nothing.
Canvas Marked(const Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  MarkDrawn(canvas, x0, y0, x1, y1);
  Canvas parts = canvas;
  parts.drawn = nullptr;
  return parts;
}

// A rectangle's rows as boxes: the pen's band of penWidth around the brush's box, or all
// pen when no brush pixel is left inside it.
void DrawBox(const Canvas& canvas, const Figure& f, int penWidth, uint32_t penPixel, bool brush,
             uint32_t brushPixel) {
  const int64_t w = penWidth;
  const int64_t il = f.left + w, it = f.top + w, ir = f.right - w, ib = f.bottom - w;
  if (w == 0 || il >= ir || it >= ib) {
    if (w != 0) {
      FillBox(canvas, f.left, f.top, f.right, f.bottom, penPixel);
    } else if (brush) {
      FillBox(canvas, f.left, f.top, f.right, f.bottom, brushPixel);
    }
    return;
  }
  FillBox(canvas, f.left, f.top, f.right, it, penPixel);
  FillBox(canvas, f.left, ib, f.right, f.bottom, penPixel);
  FillBox(canvas, f.left, it, il, ib, penPixel);
  FillBox(canvas, ir, it, f.right, ib, penPixel);
  if (brush) FillBox(canvas, il, it, ir, ib, brushPixel);
}

// Where the aligned stores of lanes pixels each, of n >= lanes pixels from p on, start: the
// next multiple of their size (within the first store), or as far as leaves one store.
size_t FirstAligned(const uint32_t* p, size_t n, size_t lanes) {
  const uintptr_t bytes = lanes * sizeof(uint32_t);
  const uintptr_t skip = (bytes - (reinterpret_cast<uintptr_t>(p) & (bytes - 1))) & (bytes - 1);
  return std::min(static_cast<size_t>(skip / sizeof(uint32_t)), n - lanes);
}

// n pixels from p on: one unaligned store at the start, aligned ones from there on, and one
// unaligned store that ends at the last pixel (a compiler's loop ends in narrower and
// narrower stores, a third of its time on the rows of a clock cell).
__attribute__((target("avx512f"))) void FillPixels16(uint32_t* p, size_t n, uint32_t pixel) {
  const __m512i value = _mm512_set1_epi32(static_cast<int>(pixel));
  if (n < 16) {
    _mm512_mask_storeu_epi32(p, static_cast<__mmask16>((1u << n) - 1), value);
    return;
  }
  _mm512_storeu_si512(p, value);
  size_t i = FirstAligned(p, n, 16);
  for (; i + 64 <= n; i += 64) {
    _mm512_storeu_si512(p + i, value);
    _mm512_storeu_si512(p + i + 16, value);
    _mm512_storeu_si512(p + i + 32, value);
    _mm512_storeu_si512(p + i + 48, value);
  }
  for (; i + 16 <= n; i += 16) _mm512_storeu_si512(p + i, value);
  _mm512_storeu_si512(p + (n - 16), value);
}

__attribute__((target("avx2"))) void FillPixels8(uint32_t* p, size_t n, uint32_t pixel) {
  if (n < 8) {
    for (size_t i = 0; i < n; ++i) p[i] = pixel;
    return;
  }
  const __m256i value = _mm256_set1_epi32(static_cast<int>(pixel));
  auto at = [p](size_t i) { return reinterpret_cast<__m256i*>(p + i); };
  _mm256_storeu_si256(at(0), value);
  size_t i = FirstAligned(p, n, 8);
  for (; i + 32 <= n; i += 32) {
    _mm256_storeu_si256(at(i), value);
    _mm256_storeu_si256(at(i + 8), value);
    _mm256_storeu_si256(at(i + 16), value);
    _mm256_storeu_si256(at(i + 24), value);
  }
  for (; i + 8 <= n; i += 8) _mm256_storeu_si256(at(i), value);
  _mm256_storeu_si256(at(n - 8), value);
}

void FillPixels1(uint32_t* p, size_t n, uint32_t pixel) {
  for (size_t i = 0; i < n; ++i) p[i] = pixel;
}

using PixelsFill = void (*)(uint32_t* p, size_t n, uint32_t pixel);

PixelsFill ChoosePixelsFill() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return FillPixels16;
  if (__builtin_cpu_supports("avx2")) return FillPixels8;
  return FillPixels1;
}

}  // namespace

void FillPixels(uint32_t* p, size_t n, uint32_t pixel) {
  // The widest stores the processor has, chosen at the first fill.
  static const PixelsFill fill = ChoosePixelsFill();
  fill(p, n, pixel);
}

void FillRow(const Canvas& canvas, int64_t y, int64_t x0, int64_t x1, uint32_t pixel) {
  if (y < canvas.y0 || y >= canvas.y1) return;
  x0 = std::max<int64_t>(x0, canvas.x0);
  x1 = std::min<int64_t>(x1, canvas.x1);
  if (x0 >= x1) return;
  MarkDrawn(canvas, x0, y, x1, y + 1);
  Surface& s = *canvas.surface;
  FillSpan(s.pixels.data() + static_cast<size_t>(y) * s.width + x0, x1 - x0, pixel);
}

void FillBox(const Canvas& canvas, int64_t left, int64_t top, int64_t right, int64_t bottom,
             uint32_t pixel) {
  left = std::max<int64_t>(left, canvas.x0);
  right = std::min<int64_t>(right, canvas.x1);
  top = std::max<int64_t>(top, canvas.y0);
  bottom = std::min<int64_t>(bottom, canvas.y1);
  if (left >= right || top >= bottom) return;
  MarkDrawn(canvas, left, top, right, bottom);
  Surface& s = *canvas.surface;
  const size_t width = static_cast<size_t>(s.width);
  uint32_t* row = s.pixels.data() + static_cast<size_t>(top) * width + left;
  const int64_t n = right - left;
  if (n == s.width) {
    FillPixels(row, static_cast<size_t>(n * (bottom - top)), pixel);
    return;
  }
  for (int64_t y = top; y < bottom; ++y, row += width) FillSpan(row, n, pixel);
}

void DrawLine(const Canvas& marking, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int width,
              uint32_t pixel) {
  if (marking.Empty()) return;
  const int64_t dx = x1 - x0;
  const int64_t dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  const int64_t reachBefore = (std::max(width, 1) - 1) / 2, reachAfter = std::max(width, 1) / 2;
  const Canvas canvas =
      Marked(marking, std::min(x0, x1) - reachBefore, std::min(y0, y1) - reachBefore,
             std::max(x0, x1) + reachAfter + 1, std::max(y0, y1) + reachAfter + 1);
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t major0 = xMajor ? x0 : y0;
  const int64_t minor0 = xMajor ? y0 : x0;
  const int64_t dMajor = xMajor ? dx : dy;
  const int64_t dMinor = xMajor ? dy : dx;
  const int64_t n = std::llabs(dMajor);
  const int64_t stepMajor = dMajor > 0 ? 1 : -1;
  const int64_t absMinor = std::llabs(dMinor);
  // Rounded i * absMinor / n, halves down (toward the start).
  auto offset = [&](int64_t i) { return (2 * i * absMinor + n - 1) / (2 * n); };
  const int64_t w = std::max(width, 1);
  const int64_t before = (w - 1) / 2;
  const int64_t after = w / 2;

  const int64_t majorLast = major0 + stepMajor * (n - 1);
  int64_t cFrom = std::min(major0, majorLast) - before;
  int64_t cTo = std::max(major0, majorLast) + after;
  if (absMinor == 0) {
    // Every major coordinate gets the same span: one box.
    if (xMajor) {
      FillBox(canvas, cFrom, minor0 - before, cTo + 1, minor0 + after + 1, pixel);
    } else {
      FillBox(canvas, minor0 - before, cFrom, minor0 + after + 1, cTo + 1, pixel);
    }
    return;
  }
  cFrom = std::max<int64_t>(cFrom, xMajor ? canvas.x0 : canvas.y0);
  cTo = std::min<int64_t>(cTo, (xMajor ? canvas.x1 : canvas.y1) - 1);
  if (w == 1) {
    // One pixel per major coordinate; offset(i) stepped as a quotient and a remainder.
    if (cFrom > cTo) return;
    const int64_t iFrom = stepMajor > 0 ? cFrom - major0 : major0 - cTo;
    const int64_t iTo = stepMajor > 0 ? cTo - major0 : major0 - cFrom;
    const int64_t num = 2 * iFrom * absMinor + n - 1;
    int64_t o = num / (2 * n);
    int64_t rem = num - o * 2 * n;
    const int64_t minorStep = dMinor >= 0 ? 1 : -1;
    Surface& s = *canvas.surface;
    // The major axis is clipped already; when the minor one runs inside the clip from end
    // to end (the common case), the pixels are walked by their index without a test.
    const int64_t oTo = (2 * iTo * absMinor + n - 1) / (2 * n);
    const int64_t minorA = minor0 + minorStep * o, minorB = minor0 + minorStep * oTo;
    const int64_t minorLo = xMajor ? canvas.y0 : canvas.x0;
    const int64_t minorHi = xMajor ? canvas.y1 : canvas.x1;
    if (std::min(minorA, minorB) >= minorLo && std::max(minorA, minorB) < minorHi) {
      const int64_t width = s.width;
      const int64_t majorStride = (xMajor ? 1 : width) * stepMajor;
      const int64_t minorStride = (xMajor ? width : 1) * minorStep;
      const int64_t major = major0 + stepMajor * iFrom;
      int64_t at = xMajor ? minorA * width + major : major * width + minorA;
      uint32_t* const pixels = s.pixels.data();
      for (int64_t i = iFrom; i <= iTo; ++i) {
        pixels[at] = pixel;
        at += majorStride;
        rem += 2 * absMinor;
        if (rem >= 2 * n) {
          at += minorStride;
          rem -= 2 * n;
        }
      }
      return;
    }
    for (int64_t i = iFrom; i <= iTo; ++i) {
      const int64_t major = major0 + stepMajor * i;
      const int64_t minor = minor0 + minorStep * o;
      const int64_t x = xMajor ? major : minor;
      const int64_t y = xMajor ? minor : major;
      if (x >= canvas.x0 && x < canvas.x1 && y >= canvas.y0 && y < canvas.y1) {
        s.pixels[static_cast<size_t>(y) * s.width + x] = pixel;
      }
      rem += 2 * absMinor;
      if (rem >= 2 * n) {
        ++o;
        rem -= 2 * n;
      }
    }
    return;
  }
  for (int64_t c = cFrom; c <= cTo; ++c) {
    // The pixels whose squares reach this major coordinate.
    int64_t ia, ib;
    if (stepMajor > 0) {
      ia = c - after - major0;
      ib = c + before - major0;
    } else {
      ia = major0 - c - before;
      ib = major0 - c + after;
    }
    ia = std::max<int64_t>(ia, 0);
    ib = std::min<int64_t>(ib, n - 1);
    if (ia > ib) continue;
    const int64_t oa = offset(ia);
    const int64_t ob = offset(ib);
    int64_t lo, hi;
    if (dMinor >= 0) {
      lo = minor0 + oa;
      hi = minor0 + ob;
    } else {
      lo = minor0 - ob;
      hi = minor0 - oa;
    }
    lo -= before;
    hi += after;
    if (xMajor) {
      FillColumn(canvas, c, lo, hi + 1, pixel);
    } else {
      FillRow(canvas, c, lo, hi + 1, pixel);
    }
  }
}

namespace {

// An edge walks its crossings xTop + ceil((y - yTop) * dx / dy) row by row as a quotient and
// a remainder (0 <= rem < dy), in exact integers.
struct Edge {
  int64_t yStart, yEnd;  // rows yStart <= y < yEnd, inside the canvas
  int64_t x;             // the crossing on the next row it is stepped to
  int64_t rem, dy, stepX, stepRem;
  int dir;  // +1 downwards, -1 upwards
};

Edge MakeEdge(Point64 a, Point64 b, int64_t yStart, int64_t yEnd) {
  const Point64 top = a.y < b.y ? a : b;
  const Point64 bottom = a.y < b.y ? b : a;
  Edge e;
  e.dir = a.y < b.y ? 1 : -1;
  e.yStart = yStart;
  e.yEnd = yEnd;
  e.dy = bottom.y - top.y;
  const int64_t dx = bottom.x - top.x;
  // ceil(n / dy) = floor((n + dy - 1) / dy). An edge starting on its top row, or one that
  // moves at most two pixels a row, needs no division.
  const int64_t n = (yStart - top.y) * dx + e.dy - 1;
  const int64_t q = yStart == top.y ? 0 : FloorDiv(n, e.dy);
  e.x = top.x + q;
  e.rem = n - q * e.dy;
  if (dx >= 0 && dx < e.dy) {
    e.stepX = 0;
  } else if (dx < 0 && dx >= -e.dy) {
    e.stepX = -1;
  } else if (dx > 0 && dx < 2 * e.dy) {  // up to two pixels a row, as slanted ends are
    e.stepX = 1;
  } else if (dx < 0 && dx >= -2 * e.dy) {
    e.stepX = -2;
  } else {
    // Both differ by under 2^30 (clamped coordinates): a 32-bit division, several times
    // faster than one of 64 bits.
    e.stepX = FloorDiv32(static_cast<int32_t>(dx), static_cast<int32_t>(e.dy));
  }
  e.stepRem = dx - e.stepX * e.dy;
  return e;
}

// The crossing of the current row; moves the edge on to the next.
int64_t StepEdge(Edge& e) {
  const int64_t x = e.x;
  e.rem += e.stepRem;
  const int64_t carry = e.rem >= e.dy ? 1 : 0;  // no branch: a carry is hard to predict
  e.x += e.stepX + carry;
  e.rem -= carry * e.dy;
  return x;
}

// What one pass over the points tells: the box, the first top vertex, and whether the
// outline goes down once and up once (ignoring level edges). Then every row between its
// top and bottom crosses exactly one downward and one upward edge.
struct Outline {
  int64_t minX, maxX, minY, maxY;
  size_t top;
  bool downAndUpOnce;
};

Outline Survey(const Point64* points, size_t count) {
  Outline o{points[0].x, points[0].x, points[0].y, points[0].y, 0, false};
  int changes = 0, first = 0, last = 0;
  for (size_t i = 0; i < count; ++i) {
    const Point64 p = points[i];
    o.minX = std::min(o.minX, p.x);
    o.maxX = std::max(o.maxX, p.x);
    o.maxY = std::max(o.maxY, p.y);
    if (p.y < o.minY) {
      o.minY = p.y;
      o.top = i;
    }
    const int64_t dy = points[i + 1 < count ? i + 1 : 0].y - p.y;
    if (dy == 0) continue;
    const int dir = dy > 0 ? 1 : -1;
    if (last != 0 && dir != last) ++changes;
    if (first == 0) first = dir;
    last = dir;
  }
  if (first != last) ++changes;
  o.downAndUpOnce = changes == 2;
  return o;
}

// One row's step of an edge held in locals. An edge whose slope is a whole number of
// pixels a row (the upright sides and 45-degree ends of digit bars and bevels) has no
// remainder to carry, and its loop is left the registers that the others spill.
template <bool kWhole>
[[gnu::always_inline]] inline void StepLocal(int64_t& x, int64_t& rem, int64_t step,
                                             int64_t stepRem, int64_t dy) {
  if constexpr (kWhole) {
    x += step;
  } else {
    // No branch: a carry is hard to predict.
    rem += stepRem;
    const bool carry = rem >= dy;
    x += step + carry;
    rem -= carry ? dy : 0;
  }
}

// Rows of one span each between two edges, from row on (rows of width pixels). The spans'
// ends need clipping only when the outline reaches out of the clip sideways.
template <bool kClip, bool kLeftWhole, bool kRightWhole>
void FillRowsBetween(Edge& left, Edge& right, uint32_t* row, size_t width, int64_t rows,
                     int64_t clipLeft, int64_t clipRight, uint32_t pixel) {
  // Field by field into locals that the fills cannot touch: a copy of the whole edge would
  // read it in wider pieces than it was just written in, which stalls.
  int64_t lx = left.x, lRem = left.rem, rx = right.x, rRem = right.rem;
  const int64_t lStep = left.stepX, lStepRem = left.stepRem, lDy = left.dy;
  const int64_t rStep = right.stepX, rStepRem = right.stepRem, rDy = right.dy;
  for (; rows > 0; --rows, row += width) {
    int64_t from = std::min(lx, rx), to = std::max(lx, rx);
    StepLocal<kLeftWhole>(lx, lRem, lStep, lStepRem, lDy);
    StepLocal<kRightWhole>(rx, rRem, rStep, rStepRem, rDy);
    if constexpr (kClip) {
      from = std::max(from, clipLeft);
      to = std::min(to, clipRight);
    }
    FillSpan(row + from, to - from, pixel);
  }
  left.x = lx;
  left.rem = lRem;
  right.x = rx;
  right.rem = rRem;
}

template <bool kClip>
void FillBetween(Edge& left, Edge& right, uint32_t* row, size_t width, int64_t rows,
                 int64_t clipLeft, int64_t clipRight, uint32_t pixel) {
  if (left.stepRem == 0) {
    if (right.stepRem == 0) {
      FillRowsBetween<kClip, true, true>(left, right, row, width, rows, clipLeft, clipRight, pixel);
    } else {
      FillRowsBetween<kClip, true, false>(left, right, row, width, rows, clipLeft, clipRight,
                                          pixel);
    }
  } else if (right.stepRem == 0) {
    FillRowsBetween<kClip, false, true>(left, right, row, width, rows, clipLeft, clipRight, pixel);
  } else {
    FillRowsBetween<kClip, false, false>(left, right, row, width, rows, clipLeft, clipRight, pixel);
  }
}

// One side of an outline that goes down once and up once, walked from a top vertex
// forwards or backwards through the points: at is the vertex its current edge starts from.
// Moves it on to its edge that holds row y (skipping level edges and those above); false
// when the side has no such edge, at the bottom.
template <bool kForwards>
bool SideTo(const Point64* points, size_t count, size_t& at, Edge& edge, int64_t y, int64_t yTo) {
  if (edge.yEnd > y) return true;
  for (size_t steps = 0; steps < count; ++steps) {
    size_t next;
    if constexpr (kForwards) {
      next = at + 1 < count ? at + 1 : 0;
    } else {
      next = at > 0 ? at - 1 : count - 1;
    }
    const Point64 a = points[at];
    const Point64 b = points[next];
    at = next;
    if (b.y <= a.y) {
      if (b.y < a.y) return false;  // the bottom: the side turns up
      continue;
    }
    if (b.y <= y) continue;
    edge = MakeEdge(a, b, std::max(a.y, y), std::min(b.y, yTo));
    return edge.yStart < edge.yEnd;
  }
  return false;
}

// Rows yFrom <= y < yTo of an outline that goes down once and up once from vertex top: every
// row crosses one edge of each side, in either fill mode, and the two sides walked down from
// the top bound each row's one span.
void FillDownAndUpOnce(uint32_t* pixels, size_t width, int64_t clipLeft, int64_t clipRight,
                       bool inside, const Point64* points, size_t count, size_t top, int64_t yFrom,
                       int64_t yTo, uint32_t pixel) {
  size_t atA = top, atB = top;
  Edge a, b;
  a.yEnd = b.yEnd = INT64_MIN;
  for (int64_t y = yFrom; y < yTo;) {
    if (!SideTo<true>(points, count, atA, a, y, yTo) ||
        !SideTo<false>(points, count, atB, b, y, yTo)) {
      break;
    }
    const int64_t yStop = std::min(a.yEnd, b.yEnd);
    uint32_t* row = pixels + static_cast<size_t>(y) * width;
    if (inside) {
      FillBetween<false>(a, b, row, width, yStop - y, clipLeft, clipRight, pixel);
    } else {
      FillBetween<true>(a, b, row, width, yStop - y, clipLeft, clipRight, pixel);
    }
    y = yStop;
  }
}

// Rows yFrom <= y < yTo of any outline: each row's crossings sorted and paired even-odd or
// by winding. Kept out of line, so that the common outlines above run in a small frame.
[[gnu::noinline]] void FillByCrossings(uint32_t* pixels, size_t width, int64_t clipLeft,
                                       int64_t clipRight, const Point64* points, size_t count,
                                       int64_t yFrom, int64_t yTo, bool winding, uint32_t pixel) {
  const auto span = [=](int64_t y, int64_t from, int64_t to) {
    from = std::max(from, clipLeft);
    to = std::min(to, clipRight);
    if (from < to) FillSpan(pixels + static_cast<size_t>(y) * width + from, to - from, pixel);
  };
  // A crossing as one number, 4 * x + dir + 1, that sorts as the pair (x, dir) does.
  using Crossing = int64_t;
  auto crossingX = [](Crossing c) { return c >> 2; };
  auto crossingDir = [](Crossing c) { return static_cast<int>(c & 3) - 1; };
  // The clock's shapes have a few points: their edges and crossings stay on the stack.
  constexpr size_t kFew = 16;
  Edge fewEdges[kFew];
  Crossing fewCrossings[kFew];
  std::vector<Edge> manyEdges;
  std::vector<Crossing> manyCrossings;
  Edge* edges = fewEdges;
  Crossing* crossings = fewCrossings;
  if (count > kFew) {
    manyEdges.resize(count);
    manyCrossings.resize(count);
    edges = manyEdges.data();
    crossings = manyCrossings.data();
  }
  size_t edgeCount = 0;
  for (size_t i = 0; i < count; ++i) {
    const Point64 a = points[i];
    const Point64 b = points[i + 1 < count ? i + 1 : 0];
    if (a.y == b.y) continue;
    const int64_t yStart = std::max(std::min(a.y, b.y), yFrom);
    const int64_t yEnd = std::min(std::max(a.y, b.y), yTo);
    if (yStart < yEnd) edges[edgeCount++] = MakeEdge(a, b, yStart, yEnd);
  }
  for (int64_t y = yFrom; y < yTo; ++y) {
    size_t n = 0;
    for (size_t k = 0; k < edgeCount; ++k) {
      Edge& e = edges[k];
      if (y < e.yStart || y >= e.yEnd) continue;
      const int dir = e.dir;
      crossings[n++] = 4 * StepEdge(e) + dir + 1;
    }
    // Few crossings per row: an insertion sort.
    for (size_t i = 1; i < n; ++i) {
      const Crossing c = crossings[i];
      size_t k = i;
      for (; k > 0 && c < crossings[k - 1]; --k) crossings[k] = crossings[k - 1];
      crossings[k] = c;
    }
    if (!winding) {
      for (size_t i = 0; i + 1 < n; i += 2) {
        span(y, crossingX(crossings[i]), crossingX(crossings[i + 1]));
      }
      continue;
    }
    int sum = 0;
    int64_t start = 0;
    for (size_t i = 0; i < n; ++i) {
      if (sum == 0) start = crossingX(crossings[i]);
      sum += crossingDir(crossings[i]);
      if (sum == 0) span(y, start, crossingX(crossings[i]));
    }
  }
}

}  // namespace

void FillPolygon(const Canvas& canvas, const Point64* points, size_t count, bool winding,
                 uint32_t pixel) {
  if (canvas.Empty() || count < 3) return;
  const Outline outline = Survey(points, count);
  const int64_t yFrom = std::max<int64_t>(outline.minY, canvas.y0);
  const int64_t yTo = std::min<int64_t>(outline.maxY, canvas.y1);
  if (yFrom >= yTo) return;
  // Every crossing lies between the outline's leftmost and rightmost points.
  MarkDrawn(canvas, outline.minX, yFrom, outline.maxX, yTo);
  // The rows are inside the canvas: only the spans' ends need clipping. Locals, not the
  // canvas, so that a fill's stores need no reload of them.
  uint32_t* const pixels = canvas.surface->pixels.data();
  const size_t width = static_cast<size_t>(canvas.surface->width);
  const int64_t clipLeft = canvas.x0, clipRight = canvas.x1;
  if (outline.downAndUpOnce) {
    const bool inside = outline.minX >= clipLeft && outline.maxX <= clipRight;
    FillDownAndUpOnce(pixels, width, clipLeft, clipRight, inside, points, count, outline.top, yFrom,
                      yTo, pixel);
  } else {
    FillByCrossings(pixels, width, clipLeft, clipRight, points, count, yFrom, yTo, winding, pixel);
  }
}

void DrawFigure(const Canvas& marking, const Figure& figure, int penWidth, uint32_t penPixel,
                bool brush, uint32_t brushPixel) {
  if (marking.Empty() || figure.left >= figure.right || figure.top >= figure.bottom) return;
  const Canvas canvas = Marked(marking, figure.left, figure.top, figure.right, figure.bottom);
  if (!figure.ellipse) {
    DrawBox(canvas, figure, penWidth, penPixel, brush, brushPixel);
    return;
  }
  const int64_t yFrom = std::max<int64_t>(figure.top, canvas.y0);
  const int64_t yTo = std::min<int64_t>(figure.bottom, canvas.y1);
  const int64_t w = penWidth;
  // A row's span serves itself and the rows w above and below it, and the ellipse's rows
  // mirror about its middle: each is worked out once. Small figures keep them on the stack.
  const int64_t from = std::max(yFrom - w, figure.top);
  const int64_t to = std::min(yTo + w, figure.bottom);
  // Plain pairs: the stack table is not cleared first.
  struct Ends {
    int64_t lo, hi;
  };
  constexpr int64_t kFew = 256;
  Ends few[kFew];
  std::vector<Ends> many;
  Ends* rows = few;
  if (to - from > kFew) {
    many.resize(static_cast<size_t>(to - from));
    rows = many.data();
  }
  const int64_t mirror = figure.top + figure.bottom - 1;
  for (int64_t y = from; y < to; ++y) {
    const int64_t m = mirror - y;
    if (m < y && m >= from) {
      rows[y - from] = rows[m - from];
    } else {
      const Span row = EllipseRow(figure, y);
      rows[y - from] = {row.lo, row.hi};
    }
  }
  auto rowAt = [&](int64_t y) {
    return y >= from && y < to ? Span{rows[y - from].lo, rows[y - from].hi} : Span{};
  };
  for (int64_t y = yFrom; y < yTo; ++y) {
    const Span row = rowAt(y);
    if (row.Empty()) continue;
    if (w == 0) {
      if (brush) FillRow(canvas, y, row.lo, row.hi + 1, brushPixel);
      continue;
    }
    Span inner{row.lo + w, row.hi - w};
    if (!inner.Empty()) inner = Intersect(inner, rowAt(y - w));
    if (!inner.Empty()) inner = Intersect(inner, rowAt(y + w));
    if (inner.Empty()) {
      FillRow(canvas, y, row.lo, row.hi + 1, penPixel);
      continue;
    }
    if (brush) FillRow(canvas, y, inner.lo, inner.hi + 1, brushPixel);
    FillRow(canvas, y, row.lo, inner.lo, penPixel);
    FillRow(canvas, y, inner.hi + 1, row.hi + 1, penPixel);
  }
}

}  // namespace gdi
