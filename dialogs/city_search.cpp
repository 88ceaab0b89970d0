#include "dialogs/city_search.h"

#include <vector>

#include "platform/program_text.h"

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
    out += Utf8FromChars(std::u32string_view(&c, 1));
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
  // Most names are ASCII: their letters only lose their case.
  const char* end = text;
  while (*end != '\0' && static_cast<unsigned char>(*end) < 0x80) ++end;
  if (*end == '\0') {
    folded.assign(text, end);
    for (char& c : folded) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return folded;
  }
  for (char32_t c : ProgramTextDecode(text)) AppendFolded(folded, c);
  return folded;
}

std::string CitySearchKey(const char* text) {
  std::string key;
  for (char c : FoldCityName(text)) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && (key.empty() || key.back() == ' ')) continue;
    key += blank ? ' ' : c;
  }
  if (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

CityMatch MatchCityKey(const std::string& key, const std::string& typed) {
  if (typed.empty()) return kNoMatch;
  if (key.starts_with(typed)) return key.size() == typed.size() ? kWholeName : kNameStart;
  // A word starts after any ASCII character that is no letter or digit; the bytes of other
  // letters (UTF-8) belong to their word.
  for (size_t at = key.find(typed, 1); at != std::string::npos; at = key.find(typed, at + 1)) {
    const char before = key[at - 1];
    const bool inWord = (before >= 'a' && before <= 'z') || (before >= '0' && before <= '9') ||
                        static_cast<unsigned char>(before) >= 0x80;
    if (!inWord) return kWordStart;
  }
  return kNoMatch;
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
