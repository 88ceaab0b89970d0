// The program's text. Every char string the layer takes or gives follows one rule: a string
// that is valid UTF-8 and holds at least one multi-byte sequence is UTF-8, any other is
// Windows-1252. Text is written back as Windows-1252 when every character has a byte there,
// else as UTF-8, so names that older files and readers know keep their bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The character of a Windows-1252 byte.
char32_t Cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a character, or -1 when it has none.
int UnicodeToCp1252(char32_t c);

// Whether text is UTF-8 under the program's rule.
bool ProgramTextIsUtf8(std::string_view text);

// The characters of program text.
std::u32string ProgramTextDecode(std::string_view text);
// Characters as program text: Windows-1252 when every one has a byte there, else UTF-8.
std::string ProgramTextEncode(std::u32string_view chars);

std::string Utf8FromChars(std::u32string_view chars);
// The characters of UTF-8 text; false (and out unchanged) when it is not valid UTF-8 (an
// overlong form, a surrogate, a character past U+10FFFF, a cut or stray sequence).
bool CharsFromUtf8(std::string_view utf8, std::u32string* out);

// Program text shown as UTF-8 (dumps, listings, terminals).
std::string ProgramTextToUtf8(std::string_view text);
// Text read as UTF-8, or as Windows-1252 when it is not valid UTF-8, as program text.
std::string ProgramTextFromFile(std::string_view text);

// The length of the longest start of text that fits in room bytes and keeps its characters:
// a UTF-8 text is never cut inside a character, a Windows-1252 one never to a start that
// would read as UTF-8.
size_t ProgramTextFit(std::string_view text, size_t room);
