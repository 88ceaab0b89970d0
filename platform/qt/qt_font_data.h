// The Qt side of a resolved font, shared by qt_font.cpp and qt_text.cpp only; the font
// dialog also asks it which family a face is drawn with.
#pragma once

#include <QFont>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win_gdi.h"

// The pixels of one character's glyph as rows of spans, relative to the character's left
// edge on the top of the cell.
struct GlyphSpan {
  int16_t y, x0, x1;  // x0 <= x < x1
};
struct GlyphSpans {
  std::vector<GlyphSpan> spans;
  int16_t left = 0, top = 0, right = 0,
          bottom = 0;  // the box around them (right, bottom exclusive)
};

struct TextFont {
  QFont font;
  TEXTMETRIC metrics{};
  int em = 0;           // pixel size of the em
  int advances[256]{};  // whole-pixel advance of each Windows-1252 character
  // Whether a string draws as its characters' glyphs drawn one by one at their summed
  // advances: true when every advance Qt lays out is a whole pixel and the font draws no
  // underline or strike-out across the string.
  bool drawsByGlyph = false;
  mutable std::array<std::unique_ptr<const GlyphSpans>, 256> glyphs;  // filled on first use
};

// The character of a Windows-1252 byte.
QChar CharFromAnsi(unsigned char c);

// The family the text back end draws a LOGFONT's face with: Windows faces mapped to the
// Liberation faces, faces the system lacks by pitch and family.
QString TextFontFamily(const LOGFONT& lf);
