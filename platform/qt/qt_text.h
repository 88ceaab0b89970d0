// Glyph drawing of the drawing layer through Qt. No Qt type appears here.
#pragma once

#include <cstdint>

struct Surface;
struct TextFont;

// Draws the glyphs of text with the cell's top-left corner at (left, top) in pixel (0x00RRGGBB),
// without antialiasing and without a background, touching only pixels inside the clip
// (x0, y0, x1, y1; right and bottom exclusive, inside the surface).
void TextFontDraw(const TextFont* font, Surface* surface, int x0, int y0, int x1, int y1,
                  int64_t left, int64_t top, const char* text, int count, uint32_t pixel);
// For tests: false draws every string through Qt as one run, as fonts that cannot keep
// their glyphs do; true (the default) lets the others draw from their kept glyphs.
void TextFontUseGlyphs(bool on);
