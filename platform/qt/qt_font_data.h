// The Qt side of a resolved font, shared by qt_font.cpp and qt_text.cpp only.
#pragma once

#include <QFont>
#include <QString>

#include "platform/win_gdi.h"

struct TextFont {
  QFont font;
  TEXTMETRIC metrics{};
  int em = 0;            // pixel size of the em
  int advances[256]{};   // whole-pixel advance of each Windows-1252 character
};

// The character of a Windows-1252 byte.
QChar CharFromAnsi(unsigned char c);
