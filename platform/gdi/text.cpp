// TextOut, GetTextExtent and GetTextMetrics over the fonts resolved by the back end.
#include <algorithm>

#include "platform/backend/toolkit_backend.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/raster.h"
#include "platform/win_gdi.h"

using namespace gdi;

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  DC* d = DCForUse(dc);
  if (d == nullptr || count < 0 || (text == nullptr && count > 0)) return FALSE;
  const TextFont* font = FontOf(d->state.font);
  if (font == nullptr) return FALSE;
  TEXTMETRIC tm;
  Toolkit().TextFontMetrics(font, &tm);
  const int64_t width = Toolkit().TextFontWidth(font, text, count);
  const UINT align = d->state.textAlign;
  const bool updateCP = (align & TA_UPDATECP) != 0;
  const int64_t lx = updateCP ? d->state.curX : ClampCoord(x);
  const int64_t ly = updateCP ? d->state.curY : ClampCoord(y);
  int64_t left = lx;
  if ((align & TA_CENTER) == TA_CENTER) {
    left = lx - width / 2;
  } else if ((align & TA_CENTER) == TA_RIGHT) {
    left = lx - width;
  }
  int64_t top = ly;
  if ((align & TA_BASELINE) == TA_BASELINE) {
    top = ly - tm.tmAscent;
  } else if ((align & TA_BASELINE) == TA_BOTTOM) {
    top = ly - tm.tmHeight;
  }
  if (updateCP) {
    if ((align & TA_CENTER) == TA_LEFT) d->state.curX = static_cast<int>(ClampCoord(lx + width));
    if ((align & TA_CENTER) == TA_RIGHT) d->state.curX = static_cast<int>(ClampCoord(lx - width));
  }
  const Canvas canvas = CanvasOf(*d);
  if (canvas.Empty()) return TRUE;
  left += d->state.viewportX;
  top += d->state.viewportY;
  if (d->state.bkMode == OPAQUE) {
    FillBox(canvas, left, top, left + width, top + tm.tmHeight,
            PixelFromColorRef(d->state.bkColor));
  }
  if (count > 0) {
    // Glyphs reach out of their cells by less than an em (at most the cell's height) and a
    // character's width: the target's clip is the most they can touch, and what is marked.
    const int64_t reach = tm.tmHeight + tm.tmMaxCharWidth + 2;
    TextTarget target;
    target.pixels = canvas.surface->pixels.data();
    target.width = canvas.surface->width;
    target.x0 = static_cast<int>(std::max<int64_t>(canvas.x0, left - reach));
    target.y0 = static_cast<int>(std::max<int64_t>(canvas.y0, top - reach));
    target.x1 = static_cast<int>(std::min<int64_t>(canvas.x1, left + width + reach));
    target.y1 = static_cast<int>(std::min<int64_t>(canvas.y1, top + tm.tmHeight + reach));
    if (target.x0 >= target.x1 || target.y0 >= target.y1) return TRUE;
    MarkDrawn(canvas, target.x0, target.y0, target.x1, target.y1);
    Toolkit().TextFontDraw(font, target, left, top, text, count,
                           PixelFromColorRef(d->state.textColor));
  }
  return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
  DC* d = DCForUse(dc);
  if (d == nullptr || count < 0 || (text == nullptr && count > 0)) return 0;
  const TextFont* font = FontOf(d->state.font);
  if (font == nullptr) return 0;
  TEXTMETRIC tm;
  Toolkit().TextFontMetrics(font, &tm);
  int64_t width = Toolkit().TextFontWidth(font, text, count);
  if (width > 0xFFFF) width = 0xFFFF;
  return static_cast<DWORD>(MAKELONG(width, tm.tmHeight));
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  DC* d = DCForUse(dc);
  if (d == nullptr || metrics == nullptr) return FALSE;
  const TextFont* font = FontOf(d->state.font);
  if (font == nullptr) return FALSE;
  Toolkit().TextFontMetrics(font, metrics);
  return TRUE;
}
