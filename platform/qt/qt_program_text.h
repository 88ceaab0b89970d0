// The program's text (see platform/program_text.h) to and from Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/program_text.h"

inline QString QtFromProgramText(std::string_view text) {
  const std::u32string chars = ProgramTextDecode(text);
  return QString::fromUcs4(chars.data(), static_cast<qsizetype>(chars.size()));
}

// Windows-1252 when every character has a byte there, else UTF-8.
inline std::string QtToProgramText(const QString& text) {
  const QList<uint> units = text.toUcs4();
  return ProgramTextEncode(std::u32string(units.begin(), units.end()));
}
