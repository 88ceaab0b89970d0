// Fonts of the drawing layer, resolved through Qt and fontconfig. No Qt type appears here,
// so the GDI files include it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/win_gdi.h"

struct Surface;
struct TextFont;  // a resolved font: its QFont, metrics and advances

// Resolves a LOGFONT (see CreateFontIndirect); null when Qt cannot start. Equal LOGFONTs
// share one resolved font: labels make the same fonts over and over.
std::shared_ptr<const TextFont> TextFontResolve(const LOGFONT& logFont);

void TextFontMetrics(const TextFont* font, TEXTMETRIC* metrics);
// Sum of the characters' whole-pixel advances (Windows-1252 text).
int64_t TextFontWidth(const TextFont* font, const char* text, int count);
