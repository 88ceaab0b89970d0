// Finding a city in the city box's list by what the user typed: case and accents do not
// count, so "sao" finds "São Paulo" whether the list or the typing is UTF-8 or Windows-1252.
#pragma once

#include <string>

#include "platform/win.h"

// The text as it is compared: a letter of the Latin alphabets becomes its base letter in
// lower case ("Æ" "ae", "ß" "ss"), combining accents go, any other character stays as it is.
// Valid UTF-8 with a multi-byte sequence is read as UTF-8, any other text as Windows-1252.
std::string FoldCityName(const char* text);

// The first entry of the list whose text starts with text, as folded; -1 for an empty text
// or when none does.
int FindCityByPrefix(HWND dialog, int listId, const char* text);

// The entry whose text equals text, as folded and with blanks at the end of either ignored,
// when exactly one does; -1 when none or several do.
int FindCityByName(HWND dialog, int listId, const char* text);
