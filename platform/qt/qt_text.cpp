// Glyphs through QPainter, copied as a mask: the surface gets exactly the text colour on glyph
// pixels and nothing else, however often the text is drawn. A font whose strings draw as
// their characters one by one keeps each character's glyph as spans, made by Qt once, so
// that a label costs no painter at all; other fonts draw each string through Qt.
#include <immintrin.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string_view>

#include "platform/qt/qt_font_data.h"
#include "platform/qt/qt_parts.h"
#include "platform/qt/qt_program_text.h"

namespace {

// Glyphs are kept for fonts up to this em: the labels' sizes, with room to spare.
constexpr int kMaxCachedEm = 128;

bool useGlyphs = true;

int Advance(const TextFont* font, char c) {
  return TextFontAdvance(font, static_cast<unsigned char>(c));
}

// The characters first .. last - 1 have whole advances. ReachOf has measured them all, so a
// font with no fractional advance among its measured characters needs no look at each.
bool WholeAdvances(const TextFont* font, const char* text, int first, int last) {
  if (!font->someFractional) return true;
  for (int i = first; i < last; ++i) {
    if (!TextFontWholeAdvance(font, static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// The part of the surface a string can reach, and the characters that can reach it.
struct Reach {
  int64_t x0, y0, x1, y1;  // right and bottom exclusive
  int first, last;         // characters first .. last - 1
  int64_t firstX;          // left edge of character first
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

Reach ReachOf(const TextFont* font, int x0, int y0, int x1, int y1, int64_t left, int64_t top,
              const char* text, int count) {
  // Italic and bold glyphs reach out of their cells; a margin of an em catches them.
  const int64_t margin = font->em + 2;
  int64_t width = 0;
  for (int i = 0; i < count; ++i) width += Advance(font, text[i]);
  Reach r;
  r.x0 = std::max<int64_t>(x0, left - margin);
  r.x1 = std::min<int64_t>(x1, left + width + margin);
  r.y0 = std::max<int64_t>(y0, top - margin);
  r.y1 = std::min<int64_t>(y1, top + font->metrics.tmHeight + margin);
  // Character positions are the sums of whole-pixel advances, as GetTextExtent counts them
  // (the font is not shaped).
  int64_t x = left;
  int first = 0;
  while (first < count && x + Advance(font, text[first]) + margin < r.x0) {
    x += Advance(font, text[first]);
    ++first;
  }
  r.first = first;
  r.firstX = x;
  int last = first;
  while (last < count && x - margin < r.x1) {
    x += Advance(font, text[last]);
    ++last;
  }
  r.last = last;
  return r;
}

// Draws run in qtFont with its baseline origin at (originX, originY) of the target and sets the
// target's pixels in the box x0..x1, y0..y1 that the glyphs cover; the box lies inside the
// target. The run's own first strong character sets its direction, so that a right-to-left
// name keeps a trailing number or stop at its own end.
void DrawRunInBox(const QFont& qtFont, const TextTarget& target, int64_t x0, int64_t y0, int64_t x1,
                  int64_t y1, int64_t originX, int64_t originY, const QString& run,
                  uint32_t pixel) {
  const int w = static_cast<int>(x1 - x0);
  const int h = static_cast<int>(y1 - y0);
  QImage scratch(w, h, QImage::Format_RGB32);
  if (scratch.isNull()) return;
  scratch.fill(Qt::black);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(qtFont);
    painter.setPen(Qt::white);
    painter.setLayoutDirection(run.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(QPoint(static_cast<int>(originX - x0), static_cast<int>(originY - y0)), run);
  }
  for (int y = 0; y < h; ++y) {
    const uint32_t* from = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
    uint32_t* to = target.pixels + static_cast<size_t>(y0 + y) * target.width + x0;
    for (int x = 0; x < w; ++x) {
      if ((from[x] & 0xFFFFFF) != 0) to[x] = pixel;
    }
  }
}

void DrawWithQt(const TextFont* font, const TextTarget& target, const Reach& r, int64_t top,
                const char* text, uint32_t pixel) {
  QString run;
  run.reserve(r.last - r.first);
  for (int i = r.first; i < r.last; ++i) {
    run.append(CharFromAnsi(static_cast<unsigned char>(text[i])));
  }
  DrawRunInBox(font->font, target, r.x0, r.y0, r.x1, r.y1, r.firstX, top + font->metrics.tmAscent,
               run, pixel);
}

// The glyph of one character drawn alone by Qt, with room around its cell for everything a
// glyph can reach.
GlyphSpans MakeGlyph(const TextFont* font, unsigned char c) {
  GlyphSpans glyph;
  const int advance = TextFontAdvance(font, c);
  const int room = 2 * (font->em + 2);
  QImage scratch(advance + 2 * room, font->metrics.tmHeight + 2 * room, QImage::Format_RGB32);
  if (scratch.isNull()) return glyph;
  scratch.fill(Qt::black);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font->font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(room, room + font->metrics.tmAscent), QString(CharFromAnsi(c)));
  }
  for (int y = 0; y < scratch.height(); ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width();) {
      if ((row[x] & 0xFFFFFF) == 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < scratch.width() && (row[x] & 0xFFFFFF) != 0) ++x;
      const GlyphSpan span{static_cast<int16_t>(y - room), static_cast<int16_t>(start - room),
                           static_cast<int16_t>(x - room)};
      if (glyph.spans.empty()) {
        glyph.left = span.x0;
        glyph.top = span.y;
        glyph.right = span.x1;
      }
      glyph.left = std::min(glyph.left, span.x0);
      glyph.right = std::max(glyph.right, span.x1);
      glyph.bottom = static_cast<int16_t>(span.y + 1);
      glyph.spans.push_back(span);
    }
  }
  if (!glyph.spans.empty() && glyph.right - glyph.left <= 64) {
    glyph.rowBits.assign(static_cast<size_t>(glyph.bottom - glyph.top), 0);
    for (const GlyphSpan& s : glyph.spans) {
      for (int x = s.x0; x < s.x1; ++x) {
        glyph.rowBits[static_cast<size_t>(s.y - glyph.top)] |= uint64_t{1} << (x - glyph.left);
      }
    }
  }
  return glyph;
}

const GlyphSpans& GlyphOf(const TextFont* font, unsigned char c) {
  std::unique_ptr<const GlyphSpans>& glyph = font->glyphs[c];
  if (!glyph) glyph = std::make_unique<const GlyphSpans>(MakeGlyph(font, c));
  return *glyph;
}

// Rows of a glyph's masks from pixel index at on, stride pixels apart: the pixels of each
// row's set bits within keep get pixel. Every store starts at a pixel it sets, so no address
// outside the pixels is formed; the vector stores leave the pixels of clear bits alone.
using MaskRowsFill = void (*)(uint32_t* pixels, int64_t at, int64_t stride, const uint64_t* rows,
                              int count, uint64_t keep, uint32_t pixel);

__attribute__((target("avx512f"))) void MaskRows16(uint32_t* pixels, int64_t at, int64_t stride,
                                                   const uint64_t* rows, int count, uint64_t keep,
                                                   uint32_t pixel) {
  const __m512i value = _mm512_set1_epi32(static_cast<int>(pixel));
  for (int i = 0; i < count; ++i, at += stride) {
    for (uint64_t m = rows[i] & keep; m != 0;) {
      const int s = __builtin_ctzll(m);
      _mm512_mask_storeu_epi32(pixels + (at + s), static_cast<__mmask16>(m >> s), value);
      m &= ~(uint64_t{0xFFFF} << s);
    }
  }
}

__attribute__((target("avx2"))) void MaskRows8(uint32_t* pixels, int64_t at, int64_t stride,
                                               const uint64_t* rows, int count, uint64_t keep,
                                               uint32_t pixel) {
  const __m256i value = _mm256_set1_epi32(static_cast<int>(pixel));
  const __m256i lanes = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
  for (int i = 0; i < count; ++i, at += stride) {
    for (uint64_t m = rows[i] & keep; m != 0;) {
      const int s = __builtin_ctzll(m);
      const __m256i bits = _mm256_set1_epi32(static_cast<int>((m >> s) & 0xFF));
      const __m256i mask = _mm256_cmpeq_epi32(_mm256_and_si256(bits, lanes), lanes);
      _mm256_maskstore_epi32(reinterpret_cast<int*>(pixels + (at + s)), mask, value);
      m &= ~(uint64_t{0xFF} << s);
    }
  }
}

void MaskRows1(uint32_t* pixels, int64_t at, int64_t stride, const uint64_t* rows, int count,
               uint64_t keep, uint32_t pixel) {
  for (int i = 0; i < count; ++i, at += stride) {
    for (uint64_t m = rows[i] & keep; m != 0; m &= m - 1) pixels[at + __builtin_ctzll(m)] = pixel;
  }
}

MaskRowsFill ChooseMaskRows() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return MaskRows16;
  if (__builtin_cpu_supports("avx2")) return MaskRows8;
  return MaskRows1;
}

// A glyph's spans inside the reach's box.
void DrawGlyphSpans(const GlyphSpans& glyph, uint32_t* pixels, size_t width, const Reach& r,
                    int64_t x, int64_t top, uint32_t pixel) {
  for (const GlyphSpan& s : glyph.spans) {
    const int64_t y = top + s.y;
    if (y < r.y0 || y >= r.y1) continue;
    const int64_t from = std::max<int64_t>(x + s.x0, r.x0);
    const int64_t to = std::min<int64_t>(x + s.x1, r.x1);
    if (from >= to) continue;
    std::fill_n(pixels + static_cast<size_t>(y) * width + from, to - from, pixel);
  }
}

void DrawGlyphs(const TextFont* font, const TextTarget& target, const Reach& r, int64_t top,
                const char* text, uint32_t pixel) {
  // The widest masked stores the processor has, chosen at the first string.
  static const MaskRowsFill fillMaskRows = ChooseMaskRows();
  uint32_t* const pixels = target.pixels;
  const size_t width = static_cast<size_t>(target.width);
  int64_t x = r.firstX;
  for (int i = r.first; i < r.last; ++i) {
    const GlyphSpans& glyph = GlyphOf(font, static_cast<unsigned char>(text[i]));
    if (glyph.rowBits.empty()) {
      DrawGlyphSpans(glyph, pixels, width, r, x, top, pixel);
    } else {
      // The glyph's rows and columns inside the reach's box.
      const int64_t gx = x + glyph.left, gy = top + glyph.top;
      const int64_t rowFrom = std::max<int64_t>(0, r.y0 - gy);
      const int64_t rowTo = std::min<int64_t>(glyph.bottom - glyph.top, r.y1 - gy);
      const int64_t colFrom = std::max<int64_t>(0, r.x0 - gx);
      const int64_t colTo = std::min<int64_t>(64, r.x1 - gx);
      if (rowFrom < rowTo && colFrom < colTo) {
        const uint64_t keep =
            (colTo - colFrom == 64 ? ~uint64_t{0} : ((uint64_t{1} << (colTo - colFrom)) - 1))
            << colFrom;
        fillMaskRows(pixels, (gy + rowFrom) * static_cast<int64_t>(width) + gx,
                     static_cast<int64_t>(width), glyph.rowBits.data() + rowFrom,
                     static_cast<int>(rowTo - rowFrom), keep, pixel);
      }
    }
    x += Advance(font, text[i]);
  }
}

// UTF-8 text is laid out by Qt as one run, shaped and in its own direction where its script
// needs it, as TextFontWidth measures it: its characters need no Windows-1252 byte and may
// come from a fallback font, so no glyph of a byte is kept.
void DrawUtf8(const TextFont* font, const TextTarget& target, int64_t left, int64_t top,
              std::string_view text, uint32_t pixel) {
  const QString run = QtFromProgramText(text);
  const QFont& qtFont = TextFontForRun(font, run);
  const int64_t margin = font->em + 2;
  const int64_t width = QFontMetrics(qtFont).horizontalAdvance(run);
  const int64_t x0 = std::max<int64_t>(target.x0, left - margin);
  const int64_t x1 = std::min<int64_t>(target.x1, left + width + margin);
  const int64_t y0 = std::max<int64_t>(target.y0, top - margin);
  const int64_t y1 = std::min<int64_t>(target.y1, top + font->metrics.tmHeight + margin);
  if (x0 >= x1 || y0 >= y1) return;
  DrawRunInBox(qtFont, target, x0, y0, x1, y1, left, top + font->metrics.tmAscent, run, pixel);
}

}  // namespace

void TextFontDraw(const TextFont* font, const TextTarget& target, int64_t left, int64_t top,
                  const char* text, int count, uint32_t pixel) {
  if (count > 0 && ProgramTextIsUtf8(std::string_view(text, static_cast<size_t>(count)))) {
    DrawUtf8(font, target, left, top, std::string_view(text, static_cast<size_t>(count)), pixel);
    return;
  }
  const Reach reach =
      ReachOf(font, target.x0, target.y0, target.x1, target.y1, left, top, text, count);
  if (reach.Empty()) return;
  if (useGlyphs && font->drawsByGlyph && font->em <= kMaxCachedEm &&
      WholeAdvances(font, text, reach.first, reach.last)) {
    DrawGlyphs(font, target, reach, top, text, pixel);
  } else {
    DrawWithQt(font, target, reach, top, text, pixel);
  }
}

void TextFontUseGlyphs(bool on) { useGlyphs = on; }
