// Lines, rectangles, ellipses, polygons and pixels in logical coordinates.
#include <algorithm>
#include <vector>

#include "platform/gdi/gdi_state.h"
#include "platform/gdi/raster.h"
#include "platform/win_gdi.h"

namespace gdi {
namespace {

// The int is clamped first and the viewport origin added afterwards in 64 bits, so an extreme
// input such as INT_MAX becomes 268435456 plus the origin instead of wrapping round.
int64_t DeviceX(const DC& d, int x) { return ClampCoord(x) + d.state.viewportX; }
int64_t DeviceY(const DC& d, int y) { return ClampCoord(y) + d.state.viewportY; }

const Pen& PenOf(const DC& d) { return ObjectAt(d.state.pen).pen; }
const Brush& BrushOf(const DC& d) { return ObjectAt(d.state.brush).brush; }

// Rectangle and Ellipse: the figure box with the pen on its border; a centred wide pen
// reaches out of the one-pixel border by (width - 1) / 2 to the left and top and width / 2
// to the right and bottom; with the null pen the brush fills one column and row less.
BOOL DrawBoxFigure(HDC dc, bool ellipse, int left, int top, int right, int bottom) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return FALSE;
  int64_t l = DeviceX(*d, left), r = DeviceX(*d, right);
  int64_t t = DeviceY(*d, top), b = DeviceY(*d, bottom);
  // Corners may come in either order; from here on l <= r and t <= b, which the widening below and
  // the half-open box of Figure rely on.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // An empty box succeeds without drawing. The test has to precede the pen widening: with a pen of
  // width 5, a box with l == r would grow by 2 on both sides and show as a bar 4 pixels wide.
  if (l == r || t == b) return TRUE;
  const Canvas canvas = CanvasOf(*d);
  const Pen& pen = PenOf(*d);
  const Brush& brush = BrushOf(*d);
  Figure f{ellipse, l, t, r, b};
  if (pen.style == PS_NULL) {
    if (brush.null) return TRUE;
    // With left 10 and right 20 the brush fills columns 10 to 18, and a box one pixel wide or high
    // ends up empty.
    f.right = r - 1;
    f.bottom = b - 1;
    DrawFigure(canvas, f, 0, 0, true, brush.pixel);
    return TRUE;
  }
  const int w = pen.width;
  // A width 4 pen on columns 10 to 19 moves left to 9 and right to 22, so it covers 9 to 12 and 18
  // to 21, around the border pixels 10 and 19. PS_INSIDEFRAME keeps the box as given, and since
  // DrawFigure measures the pen from the outside, all of its thickness then goes inward.
  if (w > 1 && pen.style != PS_INSIDEFRAME) {
    f.left -= (w - 1) / 2;
    f.top -= (w - 1) / 2;
    f.right += w / 2;
    f.bottom += w / 2;
  }
  DrawFigure(canvas, f, w, pen.pixel, !brush.null, brush.pixel);
  return TRUE;
}

// DrawLine leaves out the end point, so in a chain of calls each joint is painted by the segment
// that starts there.
void PenLine(const DC& d, const Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  const Pen& pen = PenOf(d);
  if (pen.style == PS_NULL) return;
  DrawLine(canvas, x0, y0, x1, y1, pen.width, pen.pixel);
}

}  // namespace
}  // namespace gdi

using namespace gdi;

DWORD MoveTo(HDC dc, int x, int y) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return 0;
  // Packed before the position is overwritten. MAKELONG keeps the low 16 bits of each coordinate,
  // so (-1, 5) is returned as 0x0005FFFF.
  const DWORD previous = static_cast<DWORD>(MAKELONG(d->state.curX, d->state.curY));
  // The position is kept in logical coordinates; the viewport origin is added only when a line is
  // drawn, so a change of origin in between also moves the start of the next line.
  d->state.curX = static_cast<int>(ClampCoord(x));
  d->state.curY = static_cast<int>(ClampCoord(y));
  return previous;
}

DWORD GetCurrentPosition(HDC dc) {
  DC* d = DCForUse(dc);
  return d == nullptr ? 0 : static_cast<DWORD>(MAKELONG(d->state.curX, d->state.curY));
}

BOOL LineTo(HDC dc, int x, int y) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return FALSE;
  PenLine(*d, CanvasOf(*d), DeviceX(*d, d->state.curX), DeviceY(*d, d->state.curY), DeviceX(*d, x),
          DeviceY(*d, y));
  // Updated only after the line has used the old position as its start, and also with a null pen,
  // which draws nothing but still moves.
  d->state.curX = static_cast<int>(ClampCoord(x));
  d->state.curY = static_cast<int>(ClampCoord(y));
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  DC* d = DCForUse(dc);
  if (d == nullptr || points == nullptr || count < 2) return FALSE;
  const Canvas canvas = CanvasOf(*d);
  // Works from the array alone and neither reads nor moves the current position. Three points give
  // two segments, and the last point stays unpainted.
  for (int i = 0; i + 1 < count; ++i) {
    PenLine(*d, canvas, DeviceX(*d, points[i].x), DeviceY(*d, points[i].y),
            DeviceX(*d, points[i + 1].x), DeviceY(*d, points[i + 1].y));
  }
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return DrawBoxFigure(dc, false, left, top, right, bottom);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return DrawBoxFigure(dc, true, left, top, right, bottom);
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  DC* d = DCForUse(dc);
  if (d == nullptr || points == nullptr || count < 2) return FALSE;
  // The clock's shapes have a few points: those stay on the stack.
  constexpr int kFew = 16;
  Point64 few[kFew];
  std::vector<Point64> many;
  // Points at whichever array holds the converted vertices. The vector is sized once, before
  // data() is taken, so the pointer stays valid for the whole call.
  Point64* device = few;
  if (count > kFew) {
    many.resize(count);
    device = many.data();
  }
  for (int i = 0; i < count; ++i) device[i] = {DeviceX(*d, points[i].x), DeviceY(*d, points[i].y)};
  const Canvas canvas = CanvasOf(*d);
  const Brush& brush = BrushOf(*d);
  // The interior goes first so that the outline overwrites the edge pixels both of them cover. Any
  // fill mode other than WINDING is treated as even-odd.
  if (!brush.null) {
    FillPolygon(canvas, device, static_cast<size_t>(count), d->state.polyFillMode == WINDING,
                brush.pixel);
  }
  // The outline is the closed chain of LineTo segments, so it covers every vertex.
  if (PenOf(*d).style != PS_NULL) {
    for (int i = 0; i < count; ++i) {
      const Point64 a = device[i];
      // The last vertex wraps to index 0, which closes the shape without the caller repeating the
      // first point.
      const Point64 b = device[i + 1 < count ? i + 1 : 0];
      PenLine(*d, canvas, a.x, a.y, b.x, b.y);
    }
  }
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DC* d = DCForUse(dc);
  // The brush comes from the argument, not from the one selected in the DC, and a null brush
  // counts as success with nothing painted.
  Object* b = ObjectForUse(brush, Kind::kBrush);
  if (d == nullptr || rect == nullptr || b == nullptr) return 0;
  if (b->brush.null) return 1;
  FillBox(CanvasOf(*d), DeviceX(*d, rect->left), DeviceY(*d, rect->top), DeviceX(*d, rect->right),
          DeviceY(*d, rect->bottom), b->brush.pixel);
  return 1;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return FALSE;
  int64_t l = DeviceX(*d, x), t = DeviceY(*d, y);
  // The size is added to the device corner, so a negative one extends left or up: l = 10 with
  // width -3 becomes 7 to 10 after the swap and covers columns 7 to 9.
  int64_t r = l + ClampCoord(width), b = t + ClampCoord(height);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const Canvas canvas = CanvasOf(*d);
  // With nothing to draw on, the result still tells supported operations from unsupported ones,
  // and the surface is not touched. A new case in the switch must be added to this list too.
  if (canvas.Empty())
    return rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT;
  switch (rop) {
    case PATCOPY: {
      const Brush& brush = BrushOf(*d);
      if (!brush.null) FillBox(canvas, l, t, r, b, brush.pixel);
      return TRUE;
    }
    case BLACKNESS:
      FillBox(canvas, l, t, r, b, 0x000000);
      return TRUE;
    case WHITENESS:
      FillBox(canvas, l, t, r, b, 0xFFFFFF);
      return TRUE;
    case DSTINVERT: {
      // This case writes pixels directly rather than through FillBox, so it must clip to the
      // canvas itself before indexing. A box wholly outside leaves an empty range and the loops do
      // nothing.
      l = std::max<int64_t>(l, canvas.x0);
      r = std::min<int64_t>(r, canvas.x1);
      t = std::max<int64_t>(t, canvas.y0);
      b = std::min<int64_t>(b, canvas.y1);
      MarkDrawn(canvas, l, t, r, b);
      Surface& s = *canvas.surface;
      for (int64_t yy = t; yy < b; ++yy) {
        // Flips the low 24 bits and keeps the top byte: 0xFF8000 becomes 0x007FFF, and a second
        // pass restores it.
        for (int64_t xx = l; xx < r; ++xx) s.pixels[yy * s.width + xx] ^= 0xFFFFFF;
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return CLR_INVALID;
  const Canvas canvas = CanvasOf(*d);
  const int64_t dx = DeviceX(*d, x), dy = DeviceY(*d, y);
  // The bounds are half-open, and this test is what keeps the index below inside the clip area.
  if (dx < canvas.x0 || dx >= canvas.x1 || dy < canvas.y0 || dy >= canvas.y1) return CLR_INVALID;
  MarkDrawn(canvas, dx, dy, dx + 1, dy + 1);
  canvas.surface->pixels[dy * canvas.surface->width + dx] = PixelFromColorRef(color);
  // Returns the requested colour without its top byte, not a value read back from the surface.
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return CLR_INVALID;
  const Canvas canvas = CanvasOf(*d);
  const int64_t dx = DeviceX(*d, x), dy = DeviceY(*d, y);
  // Reading obeys the same clip as SetPixel, so a pixel outside it gives CLR_INVALID; nothing is
  // marked as drawn.
  if (dx < canvas.x0 || dx >= canvas.x1 || dy < canvas.y0 || dy >= canvas.y1) return CLR_INVALID;
  return ColorRefFromPixel(canvas.surface->pixels[dy * canvas.surface->width + dx]);
}
