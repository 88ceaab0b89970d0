#include "platform/program_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The row 0x80..0x9F of the code chart, where Windows-1252 differs from Latin-1.
TEST(ProgramText, Cp1252HighRow) {
  const char32_t chart[32] = {
      U'\u20AC', 0x81,      U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
      U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', 0x8D,      U'\u017D', 0x8F,
      0x90,      U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
      U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', 0x9D,      U'\u017E', U'\u0178'};
  for (int b = 0x80; b < 0xA0; ++b) {
    EXPECT_EQ(Cp1252ToUnicode(static_cast<unsigned char>(b)), chart[b - 0x80]) << b;
  }
  // Every byte has a character that encodes back to it.
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))), b) << b;
  }
  EXPECT_EQ(Cp1252ToUnicode(0xE3), U'\u00E3');
  EXPECT_EQ(UnicodeToCp1252(U'\u0080'), -1);  // its byte means the euro sign
  EXPECT_EQ(UnicodeToCp1252(U'\u014C'), -1);  // O with macron
  EXPECT_EQ(UnicodeToCp1252(U'\u6771'), -1);
}

TEST(ProgramText, WhichTextIsUtf8) {
  struct Case {
    const char* text;
    bool valid;
    bool programUtf8;
  };
  const Case cases[] = {
      {"", true, false},
      {"London", true, false},
      {"S\xC3\xA3o Paulo", true, true},
      {"S\xE3o Paulo", false, false},            // Windows-1252
      {"\xC5\x8Csaka", true, true},              // two-byte sequence
      {"\xE6\x9D\xB1\xE4\xBA\xAC", true, true},  // three-byte sequences
      {"\xF0\x9F\x95\x90", true, true},          // four bytes
      {"\xC3", false, false},                    // cut at the end
      {"\xE6\x9D", false, false},
      {"\xC0\xAF", false, false},  // overlong
      {"\xE0\x80\xAF", false, false},
      {"\xED\xA0\x80", false, false},      // surrogate
      {"\xF4\x90\x80\x80", false, false},  // past U+10FFFF
      {"\x80", false, false},              // lone continuation
      {"caf\xC3\xA9 \xE9", false, false},  // mixed: the whole string is Windows-1252
  };
  for (const Case& c : cases) {
    std::u32string chars;
    EXPECT_EQ(CharsFromUtf8(c.text, &chars), c.valid) << c.text;
    EXPECT_EQ(ProgramTextIsUtf8(c.text), c.programUtf8) << c.text;
  }
}

TEST(ProgramText, EncodeChoosesWindows1252WhenItCan) {
  struct Case {
    std::u32string chars;
    std::string bytes;
  };
  const Case cases[] = {
      {U"London", "London"},
      {U"S\u00E3o Paulo", "S\xE3o Paulo"},
      {U"\u20AC 5", "\x80 5"},
      {U"\u014Csaka", "\xC5\x8Csaka"},
      {U"\u6771\u4EAC", "\xE6\x9D\xB1\xE4\xBA\xAC"},
      // One character without a byte makes the whole name UTF-8.
      {U"S\u00E3o \u014C", "S\xC3\xA3o \xC5\x8C"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramTextEncode(c.chars), c.bytes);
    EXPECT_EQ(ProgramTextDecode(c.bytes), c.chars);
  }
}

TEST(ProgramText, ShownAndReadAsUtf8) {
  EXPECT_EQ(ProgramTextToUtf8("S\xE3o"), "S\xC3\xA3o");
  EXPECT_EQ(ProgramTextToUtf8("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(ProgramTextToUtf8("\xC5\x8Csaka"), "\xC5\x8Csaka");
  // A file line: UTF-8 when valid, else Windows-1252 as it stands.
  EXPECT_EQ(ProgramTextFromFile("S\xC3\xA3o"), "S\xE3o");
  EXPECT_EQ(ProgramTextFromFile("S\xE3o"), "S\xE3o");
  EXPECT_EQ(ProgramTextFromFile("\xC5\x8Csaka"), "\xC5\x8Csaka");
  std::u32string chars = U"kept";
  EXPECT_FALSE(CharsFromUtf8("\xC3", &chars));
  EXPECT_EQ(chars, U"kept");
}

TEST(ProgramText, FitNeverCutsACharacter) {
  struct Case {
    std::string text;
    size_t room;
    size_t fit;
  };
  const Case cases[] = {
      {"London", 39, 6},
      {"Londonderry", 6, 6},
      {"S\xE3o Paulo", 2, 2},  // Windows-1252: a byte is a character
      {"S\xC3\xA3o", 2, 1},    // would cut the two-byte a-tilde
      {"S\xC3\xA3o", 3, 3},
      {"\xE6\x9D\xB1\xE4\xBA\xAC", 5, 3},
      {"\xE6\x9D\xB1\xE4\xBA\xAC", 2, 0},
      {"\xF0\x9F\x95\x90x", 4, 4},
      // Windows-1252 "SÃ£é": its first three bytes alone would read as UTF-8 "Sã".
      {"S\xC3\xA3\xE9", 3, 2},
      {"S\xC3\xA3\xE9", 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramTextFit(c.text, c.room), c.fit) << c.text << " in " << c.room;
  }
}

}  // namespace
