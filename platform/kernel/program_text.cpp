#include "platform/program_text.h"

namespace {

// 0x80..0x9F from the public Windows-1252 code chart. The five bytes the chart leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) are kept as the C1 controls of the same value,
// so that every byte string decodes and encodes back to itself.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of the UTF-8 sequence at text[i] and its character, or 0 when it is not one.
size_t Utf8Sequence(std::string_view text, size_t i, char32_t* c) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    *c = b0;
    return 1;
  }
  size_t length;
  char32_t value;
  char32_t least;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    value = b0 & 0x1F;
    least = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    value = b0 & 0x0F;
    least = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    value = b0 & 0x07;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *c = value;
  return length;
}

void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    *out += static_cast<char>(c);
  } else if (c < 0x800) {
    *out += static_cast<char>(0xC0 | (c >> 6));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out += static_cast<char>(0xE0 | (c >> 12));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (c >> 18));
    *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

int UnicodeToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) return 0x80 + i;
  }
  return -1;
}

bool ProgramTextIsUtf8(std::string_view text) {
  bool multiByte = false;
  char32_t c;
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8Sequence(text, i, &c);
    if (n == 0) return false;
    multiByte = multiByte || n > 1;
    i += n;
  }
  return multiByte;
}

bool CharsFromUtf8(std::string_view utf8, std::u32string* out) {
  std::u32string chars;
  chars.reserve(utf8.size());
  char32_t c;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = Utf8Sequence(utf8, i, &c);
    if (n == 0) return false;
    chars += c;
    i += n;
  }
  *out = std::move(chars);
  return true;
}

std::u32string ProgramTextDecode(std::string_view text) {
  std::u32string chars;
  if (ProgramTextIsUtf8(text) && CharsFromUtf8(text, &chars)) return chars;
  chars.reserve(text.size());
  for (const char b : text) chars += Cp1252ToUnicode(static_cast<unsigned char>(b));
  return chars;
}

std::string Utf8FromChars(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (const char32_t c : chars) AppendUtf8(c, &out);
  return out;
}

std::string ProgramTextEncode(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (const char32_t c : chars) {
    const int b = UnicodeToCp1252(c);
    if (b < 0) return Utf8FromChars(chars);
    out += static_cast<char>(b);
  }
  return out;
}

std::string ProgramTextToUtf8(std::string_view text) {
  if (ProgramTextIsUtf8(text)) return std::string(text);
  return Utf8FromChars(ProgramTextDecode(text));
}

std::string ProgramTextFromFile(std::string_view text) {
  std::u32string chars;
  if (!CharsFromUtf8(text, &chars)) return std::string(text);
  return ProgramTextEncode(chars);
}

size_t ProgramTextFit(std::string_view text, size_t room) {
  if (text.size() <= room) return text.size();
  if (!ProgramTextIsUtf8(text)) {
    // A Windows-1252 start that happens to read as UTF-8 would change its characters: it
    // is cut inside the sequence that makes it read so.
    size_t n = room;
    while (n > 0 && ProgramTextIsUtf8(text.substr(0, n))) --n;
    return n;
  }
  // A continuation byte at the cut belongs to the character before it.
  size_t n = room;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}
