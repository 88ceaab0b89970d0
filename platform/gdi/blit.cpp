// BitBlt, StretchBlt and StretchDIBits: nearest-pixel scaling that drops or repeats whole
// rows and columns; BLACKONWHITE and WHITEONBLACK AND or OR the dropped ones together.
// Without dropped pixels to combine, rows are gathered through a column map (copied whole
// at 1:1) and a repeated source row is a copy of the row drawn above.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/raster.h"
#include "platform/win_gdi.h"

namespace gdi {
namespace {

struct Rect64 {
  int64_t x, y, w, h;
};

// One axis of a stretch with both lengths made positive (a negative one mirrors) and the
// destination indices [d0, d1) that fall inside the clip.
struct Axis {
  int64_t dst, dstLen, src, srcLen;
  bool mirror;
  int64_t d0, d1;
};

Axis NormalizeAxis(int64_t dst, int64_t dstLen, int64_t src, int64_t srcLen, int64_t clip0,
                   int64_t clip1) {
  bool mirror = false;
  if (dstLen < 0) {
    dst += dstLen;
    dstLen = -dstLen;
    mirror = !mirror;
  }
  if (srcLen < 0) {
    src += srcLen;
    srcLen = -srcLen;
    mirror = !mirror;
  }
  return {dst,
          dstLen,
          src,
          srcLen,
          mirror,
          std::max<int64_t>(0, clip0 - dst),
          std::min<int64_t>(dstLen, clip1 - dst)};
}

// One axis of a stretch: destination index d (0-based, visible part only) takes source
// indices [first, last) of the source rectangle, in source picture coordinates.
struct AxisMap {
  int64_t from = 0;  // first visible destination index
  std::vector<int64_t> first, last;
};

AxisMap MapAxis(int64_t dst0, int64_t dstLen0, int64_t src0, int64_t srcLen0, int64_t clip0,
                int64_t clip1) {
  AxisMap m;
  const Axis ax = NormalizeAxis(dst0, dstLen0, src0, srcLen0, clip0, clip1);
  const int64_t dst = ax.dst, dstLen = ax.dstLen, src = ax.src, srcLen = ax.srcLen;
  const bool mirror = ax.mirror;
  const int64_t d0 = ax.d0, d1 = ax.d1;
  m.from = dst + d0;
  for (int64_t d = d0; d < d1; ++d) {
    int64_t a = d * srcLen / dstLen;
    int64_t b = std::max(a + 1, (d + 1) * srcLen / dstLen);
    if (mirror) {
      const int64_t ma = srcLen - b;
      b = srcLen - a;
      a = ma;
    }
    m.first.push_back(src + a);
    m.last.push_back(src + b);
  }
  return m;
}

// The nearest-pixel rule of one axis without combining: the visible destination indices
// from .. from + src.size() - 1 whose source index lies inside the picture, and that index.
// The source index is monotone in the destination index, so those form one run.
struct NearestMap {
  int64_t from = 0;
  std::vector<int32_t> src;
  bool contiguous = false;  // src[i] == src[0] + i
};

NearestMap MapNearest(int64_t dst0, int64_t dstLen0, int64_t src0, int64_t srcLen0, int64_t clip0,
                      int64_t clip1, int64_t limit) {
  NearestMap m;
  const Axis ax = NormalizeAxis(dst0, dstLen0, src0, srcLen0, clip0, clip1);
  const int64_t dst = ax.dst, dstLen = ax.dstLen, src = ax.src, srcLen = ax.srcLen;
  const bool mirror = ax.mirror;
  const int64_t d0 = ax.d0, d1 = ax.d1;
  auto sourceOf = [&](int64_t d) {
    const int64_t a = d * srcLen / dstLen;
    return src + (mirror ? srcLen - 1 - a : a);
  };
  auto inside = [&](int64_t d) {
    const int64_t s = sourceOf(d);
    return s >= 0 && s < limit;
  };
  int64_t first = d0, last = std::max(d0, d1);
  while (first < last && !inside(first)) ++first;
  while (last > first && !inside(last - 1)) --last;
  m.from = dst + first;
  m.src.resize(static_cast<size_t>(std::max<int64_t>(last - first, 0)));
  // d * srcLen / dstLen stepped as a quotient and a remainder: no division per index.
  const int64_t whole = srcLen / dstLen, part = srcLen % dstLen;
  int64_t q = first * srcLen / dstLen, r = first * srcLen - q * dstLen;
  for (size_t i = 0; i < m.src.size(); ++i) {
    m.src[i] = static_cast<int32_t>(src + (mirror ? srcLen - 1 - q : q));
    q += whole;
    r += part;
    if (r >= dstLen) {
      ++q;
      r -= dstLen;
    }
  }
  m.contiguous = true;
  for (size_t i = 1; i < m.src.size() && m.contiguous; ++i) {
    m.contiguous = m.src[i] == m.src[0] + static_cast<int32_t>(i);
  }
  return m;
}

// COLORONCOLOR, and any mode where neither axis shrinks: each destination pixel copies one
// source pixel. fetch(sy, map, n, out) writes the source pixels of row sy at map's columns.
// A destination row that takes the same source row as the one above copies that row.
template <typename Fetch>
void StretchNearest(const Canvas& canvas, Rect64 dst, Rect64 src, int64_t srcWidth,
                    int64_t srcHeight, Fetch fetch) {
  const NearestMap cols = MapNearest(dst.x, dst.w, src.x, src.w, canvas.x0, canvas.x1, srcWidth);
  const NearestMap rows = MapNearest(dst.y, dst.h, src.y, src.h, canvas.y0, canvas.y1, srcHeight);
  const size_t n = cols.src.size();
  if (n == 0) return;
  MarkDrawn(canvas, cols.from, rows.from, cols.from + static_cast<int64_t>(n),
            rows.from + static_cast<int64_t>(rows.src.size()));
  Surface& s = *canvas.surface;
  const uint32_t* previous = nullptr;
  int32_t previousRow = -1;
  for (size_t r = 0; r < rows.src.size(); ++r) {
    const int64_t y = rows.from + static_cast<int64_t>(r);
    uint32_t* out = s.pixels.data() + static_cast<size_t>(y) * s.width + cols.from;
    if (previous != nullptr && rows.src[r] == previousRow) {
      std::memcpy(out, previous, n * sizeof(uint32_t));
    } else {
      fetch(rows.src[r], cols, n, out);
    }
    previous = out;
    previousRow = rows.src[r];
  }
}

// Copies the stretched source into the canvas with the rows and columns a shrinking axis
// drops combined by AND (BLACKONWHITE) or OR (WHITEONBLACK); sample(x, y) gives the source
// pixel at picture coordinates inside [0, srcWidth) x [0, srcHeight). Pixels taken from
// outside the source picture leave the destination as it was.
template <typename Sample>
void StretchCombined(const Canvas& canvas, Rect64 dst, Rect64 src, int64_t srcWidth,
                     int64_t srcHeight, int mode, Sample sample) {
  const AxisMap cols = MapAxis(dst.x, dst.w, src.x, src.w, canvas.x0, canvas.x1);
  const AxisMap rows = MapAxis(dst.y, dst.h, src.y, src.h, canvas.y0, canvas.y1);
  MarkDrawn(canvas, cols.from, rows.from, cols.from + static_cast<int64_t>(cols.first.size()),
            rows.from + static_cast<int64_t>(rows.first.size()));
  Surface& s = *canvas.surface;
  for (size_t r = 0; r < rows.first.size(); ++r) {
    const int64_t y = rows.from + static_cast<int64_t>(r);
    uint32_t* out = s.pixels.data() + static_cast<size_t>(y) * s.width;
    const int64_t sy0 = std::max<int64_t>(rows.first[r], 0);
    const int64_t sy1 = std::min<int64_t>(rows.last[r], srcHeight);
    if (sy0 >= sy1 || sy0 != rows.first[r]) continue;
    for (size_t c = 0; c < cols.first.size(); ++c) {
      const int64_t sx0 = std::max<int64_t>(cols.first[c], 0);
      const int64_t sx1 = std::min<int64_t>(cols.last[c], srcWidth);
      if (sx0 >= sx1 || sx0 != cols.first[c]) continue;
      uint32_t p = sample(sx0, sy0);
      for (int64_t sy = sy0; sy < sy1; ++sy) {
        for (int64_t sx = sx0; sx < sx1; ++sx) {
          const uint32_t q = sample(sx, sy);
          p = mode == BLACKONWHITE ? (p & q) : (p | q);
        }
      }
      out[cols.from + static_cast<int64_t>(c)] = p;
    }
  }
}

int64_t Magnitude(int64_t v) { return v < 0 ? -v : v; }

// Combining changes nothing on an axis that does not shrink.
bool Combines(int mode, Rect64 dst, Rect64 src) {
  return mode != COLORONCOLOR &&
         (Magnitude(src.w) > Magnitude(dst.w) || Magnitude(src.h) > Magnitude(dst.h));
}

bool Drawable(const Canvas& canvas, Rect64 dst, Rect64 src) {
  return !canvas.Empty() && dst.w != 0 && dst.h != 0 && src.w != 0 && src.h != 0;
}

void FetchSurfaceRow(const Surface& from, int32_t sy, const NearestMap& cols, size_t n,
                     uint32_t* out) {
  const uint32_t* row = from.pixels.data() + static_cast<size_t>(sy) * from.width;
  if (cols.contiguous) {
    std::memcpy(out, row + cols.src[0], n * sizeof(uint32_t));
    return;
  }
  const int32_t* sx = cols.src.data();
  for (size_t i = 0; i < n; ++i) out[i] = row[sx[i]];
}

// A copy at 1:1 (both rectangles the same size, so that mirroring, if any, cancels): rows of
// the part inside the clip whose source pixels lie inside the picture, as the nearest-pixel
// maps would give, without making them. Within one surface the rows are taken in the order
// that reads each before it is overwritten (memmove keeps a row's own overlap), so the result
// is that of reading the pixels as they were before the copy.
void CopyUnscaled(const Canvas& canvas, Rect64 dst, Rect64 src, const Surface& from) {
  if (dst.w < 0) {
    dst.x += dst.w;
    src.x += src.w;
    dst.w = -dst.w;
  }
  if (dst.h < 0) {
    dst.y += dst.h;
    src.y += src.h;
    dst.h = -dst.h;
  }
  const int64_t x0 = std::max({dst.x, int64_t{canvas.x0}, dst.x - src.x});
  const int64_t x1 = std::min({dst.x + dst.w, int64_t{canvas.x1}, dst.x - src.x + from.width});
  const int64_t y0 = std::max({dst.y, int64_t{canvas.y0}, dst.y - src.y});
  const int64_t y1 = std::min({dst.y + dst.h, int64_t{canvas.y1}, dst.y - src.y + from.height});
  if (x0 >= x1 || y0 >= y1) return;
  MarkDrawn(canvas, x0, y0, x1, y1);
  Surface& s = *canvas.surface;
  const size_t n = static_cast<size_t>(x1 - x0) * sizeof(uint32_t);
  const int64_t dx = src.x - dst.x, dy = src.y - dst.y;
  auto copyRow = [&](int64_t y) {
    std::memmove(s.pixels.data() + static_cast<size_t>(y) * s.width + x0,
                 from.pixels.data() + static_cast<size_t>(y + dy) * from.width + (x0 + dx), n);
  };
  if (&from == &s && dy < 0) {
    for (int64_t y = y1 - 1; y >= y0; --y) copyRow(y);
  } else {
    for (int64_t y = y0; y < y1; ++y) copyRow(y);
  }
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop) {
  DC* d = DCForUse(dst);
  DC* s = DCForUse(src);
  if (d == nullptr || s == nullptr || rop != SRCCOPY) return FALSE;
  const Canvas canvas = CanvasOf(*d);
  const Surface* from = SourceOf(*s);
  if (canvas.Empty() || from == nullptr || from->pixels.empty()) return TRUE;
  const Rect64 dr{ClampCoord(x) + d->state.viewportX, ClampCoord(y) + d->state.viewportY,
                  ClampCoord(width), ClampCoord(height)};
  const Rect64 sr{ClampCoord(xSrc) + s->state.viewportX, ClampCoord(ySrc) + s->state.viewportY,
                  ClampCoord(wSrc), ClampCoord(hSrc)};
  if (!Drawable(canvas, dr, sr)) return TRUE;
  // Most blits copy kept pictures and drawings at 1:1: no maps, and no copy of the surface
  // for one within itself.
  if (dr.w == sr.w && dr.h == sr.h) {
    CopyUnscaled(canvas, dr, sr, *from);
    return TRUE;
  }
  // A stretch within one surface reads the pixels as they were before it.
  Surface copy;
  if (from == canvas.surface) {
    copy = *from;
    from = &copy;
  }
  if (Combines(d->state.stretchMode, dr, sr)) {
    StretchCombined(canvas, dr, sr, from->width, from->height, d->state.stretchMode,
                    [from](int64_t sx, int64_t sy) { return from->pixels[sy * from->width + sx]; });
  } else {
    StretchNearest(canvas, dr, sr, from->width, from->height,
                   [from](int32_t sy, const NearestMap& cols, size_t n, uint32_t* out) {
                     FetchSurfaceRow(*from, sy, cols, n, out);
                   });
  }
  return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  return StretchBlt(dst, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

int StretchDIBits(HDC dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc,
                  int hSrc, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  DC* d = DCForUse(dc);
  if (d == nullptr || bits == nullptr || info == nullptr || usage != DIB_RGB_COLORS ||
      rop != SRCCOPY) {
    return 0;
  }
  // As in Windows, the blocks are as long as the header says.
  DibView view;
  if (ParseDibInfo(reinterpret_cast<const uint8_t*>(info), SIZE_MAX, &view) != DIB_OK) return 0;
  if (AttachDibBits(&view, static_cast<const uint8_t*>(bits), view.bitsNeeded, true) != DIB_OK) {
    return 0;
  }
  const Canvas canvas = CanvasOf(*d);
  const int64_t sw = ClampCoord(wSrc), sh = ClampCoord(hSrc);
  // Source rows of a bottom-up picture count from its bottom row.
  int64_t top = ClampCoord(ySrc);
  if (!view.topDown) top = view.height - top - sh;
  const Rect64 dr{ClampCoord(xDst) + d->state.viewportX, ClampCoord(yDst) + d->state.viewportY,
                  ClampCoord(wDst), ClampCoord(hDst)};
  const Rect64 sr{ClampCoord(xSrc), top, sw, sh};
  if (Drawable(canvas, dr, sr)) {
    if (Combines(d->state.stretchMode, dr, sr)) {
      StretchCombined(canvas, dr, sr, view.width, view.height, d->state.stretchMode,
                      [&view](int64_t sx, int64_t sy) {
                        return DibPixel(view, static_cast<int>(sx), static_cast<int>(sy));
                      });
    } else {
      StretchNearest(canvas, dr, sr, view.width, view.height,
                     [&view](int32_t sy, const NearestMap& cols, size_t n, uint32_t* out) {
                       DibRowPixels(view, sy, cols.src.data(), n, out);
                     });
    }
  }
  const int64_t lines = sh < 0 ? -sh : sh;
  return static_cast<int>(std::min<int64_t>(lines, view.height));
}
