// Glyphs through QPainter into a scratch image, copied as a mask: the surface gets exactly
// the text colour on glyph pixels and nothing else, however often the text is drawn.
#include "platform/qt/qt_text.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/gdi/surface.h"
#include "platform/qt/qt_font_data.h"

void TextFontDraw(const TextFont* font, Surface* surface, int x0, int y0, int x1, int y1,
                  int64_t left, int64_t top, const char* text, int count, uint32_t pixel) {
  // Italic and bold glyphs reach out of their cells; a margin of an em catches them.
  const int64_t margin = font->em + 2;
  int64_t width = 0;
  for (int i = 0; i < count; ++i) width += font->advances[static_cast<unsigned char>(text[i])];
  const int64_t rx0 = std::max<int64_t>(x0, left - margin);
  const int64_t rx1 = std::min<int64_t>(x1, left + width + margin);
  const int64_t ry0 = std::max<int64_t>(y0, top - margin);
  const int64_t ry1 = std::min<int64_t>(y1, top + font->metrics.tmHeight + margin);
  if (rx0 >= rx1 || ry0 >= ry1) return;
  const int w = static_cast<int>(rx1 - rx0);
  const int h = static_cast<int>(ry1 - ry0);
  QImage scratch(w, h, QImage::Format_RGB32);
  if (scratch.isNull()) return;
  scratch.fill(Qt::black);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font->font);
    painter.setPen(Qt::white);
    const int64_t baseline = top + font->metrics.tmAscent - ry0;
    // Only the characters that can reach the scratch image: their positions are the sums
    // of whole-pixel advances, as GetTextExtent counts them (the font is not shaped).
    int64_t x = left - rx0;
    int first = 0;
    while (first < count &&
           x + font->advances[static_cast<unsigned char>(text[first])] + margin < 0) {
      x += font->advances[static_cast<unsigned char>(text[first])];
      ++first;
    }
    int64_t end_x = x;
    int last = first;
    while (last < count && end_x - margin < w) {
      end_x += font->advances[static_cast<unsigned char>(text[last])];
      ++last;
    }
    QString run;
    run.reserve(last - first);
    for (int i = first; i < last; ++i)
      run.append(CharFromAnsi(static_cast<unsigned char>(text[i])));
    painter.drawText(QPoint(static_cast<int>(x), static_cast<int>(baseline)), run);
  }
  for (int y = 0; y < h; ++y) {
    const uint32_t* from = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
    uint32_t* to = surface->pixels.data() + static_cast<size_t>(ry0 + y) * surface->width + rx0;
    for (int x = 0; x < w; ++x) {
      if ((from[x] & 0xFFFFFF) != 0) to[x] = pixel;
    }
  }
}
