#include "dialogs/city_search.h"

#include <cstring>
#include <vector>

namespace {

// Base letters of U+00C0..U+00FF and U+0100..U+017F. '*' keeps the character; the digits
// stand for two letters.
constexpr char kLatin1[] =
    "aaaaaa1ceeeeiiiidnooooo*ouuuuy23"
    "aaaaaa1ceeeeiiiidnooooo*ouuuuy2y";
constexpr char kExtendedA[] =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkkllllllllllnnnnnnnnnoooooo44"
    "rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(sizeof kLatin1 == 64 + 1 && sizeof kExtendedA == 128 + 1);

const char* const kPairs[] = {"ae", "th", "ss", "oe"};

// The characters of Windows-1252's 0x80..0x9F that are letters; the rest stay C1 controls,
// which only have to fold the same way on both sides.
char32_t FromWindows1252(unsigned char byte) {
  switch (byte) {
    case 0x83: return 0x0192;
    case 0x8A: return 0x0160;
    case 0x8C: return 0x0152;
    case 0x8E: return 0x017D;
    case 0x9A: return 0x0161;
    case 0x9C: return 0x0153;
    case 0x9E: return 0x017E;
    case 0x9F: return 0x0178;
    default: return byte;
  }
}

// One UTF-8 sequence at text[i] (n bytes in all): its length, 0 when it is not valid.
int Utf8Sequence(const unsigned char* text, size_t i, size_t n, char32_t* out) {
  const unsigned char lead = text[i];
  int length;
  char32_t value, lowest;
  if (lead < 0x80) {
    *out = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  if (n - i < static_cast<size_t>(length)) return 0;
  for (int k = 1; k < length; ++k) {
    if ((text[i + k] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (text[i + k] & 0x3F);
  }
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *out = value;
  return length;
}

// The characters of the text by the program's rule for UTF-8 and Windows-1252.
std::vector<char32_t> Characters(const char* text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const size_t n = std::strlen(text);
  std::vector<char32_t> utf8;
  bool multiByte = false;
  for (size_t i = 0; i < n;) {
    char32_t c;
    const int length = Utf8Sequence(bytes, i, n, &c);
    if (length == 0) {
      utf8.clear();
      multiByte = false;
      break;
    }
    multiByte |= length > 1;
    utf8.push_back(c);
    i += static_cast<size_t>(length);
  }
  if (multiByte) return utf8;
  std::vector<char32_t> windows1252;
  for (size_t i = 0; i < n; ++i) windows1252.push_back(FromWindows1252(bytes[i]));
  return windows1252;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendFolded(std::string& out, char32_t c) {
  char base = '*';
  if (c >= 'A' && c <= 'Z') {
    base = static_cast<char>(c - 'A' + 'a');
  } else if (c >= 0xC0 && c <= 0xFF) {
    base = kLatin1[c - 0xC0];
  } else if (c >= 0x100 && c <= 0x17F) {
    base = kExtendedA[c - 0x100];
  } else if (c == 0x0192) {
    base = 'f';
  } else if (c >= 0x300 && c <= 0x36F) {
    return;  // a combining accent
  }
  if (base >= '1' && base <= '4') {
    out += kPairs[base - '1'];
  } else if (base != '*') {
    out += base;
  } else {
    AppendUtf8(out, c);
  }
}

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

std::string EntryText(HWND dialog, int listId, int index) {
  const LRESULT length =
      SendDlgItemMessage(dialog, listId, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  if (SendDlgItemMessage(dialog, listId, CB_GETLBTEXT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(text.data())) == CB_ERR)
    return {};
  text.back() = '\0';
  return text.data();
}

int EntryCount(HWND dialog, int listId) {
  const LRESULT count = SendDlgItemMessage(dialog, listId, CB_GETCOUNT, 0, 0);
  return count > 0 ? static_cast<int>(count) : 0;
}

}  // namespace

std::string FoldCityName(const char* text) {
  std::string folded;
  if (!text) return folded;
  for (char32_t c : Characters(text)) AppendFolded(folded, c);
  return folded;
}

int FindCityByPrefix(HWND dialog, int listId, const char* text) {
  const std::string wanted = FoldCityName(text);
  if (wanted.empty()) return -1;
  const int count = EntryCount(dialog, listId);
  for (int i = 0; i < count; ++i) {
    if (FoldCityName(EntryText(dialog, listId, i).c_str()).starts_with(wanted)) return i;
  }
  return -1;
}

int FindCityByName(HWND dialog, int listId, const char* text) {
  const std::string wanted = WithoutTrailingBlanks(FoldCityName(text));
  if (wanted.empty()) return -1;
  const int count = EntryCount(dialog, listId);
  int found = -1;
  for (int i = 0; i < count; ++i) {
    if (WithoutTrailingBlanks(FoldCityName(EntryText(dialog, listId, i).c_str())) != wanted)
      continue;
    if (found >= 0) return -1;
    found = i;
  }
  return found;
}
