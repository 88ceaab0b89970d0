// Finding a city in the city box's list by what the user typed: case and accents do not
// count, so "sao p" and "paulo" find "São Paulo" whether the list or the typing is UTF-8 or
// Windows-1252.
#pragma once

#include <string>

#include "platform/win.h"

// The text as it is compared: a letter of the Latin alphabets becomes its base letter in
// lower case ("Æ" "ae", "ß" "ss"), combining accents go, any other character stays as it is.
// Valid UTF-8 with a multi-byte sequence is read as UTF-8, any other text as Windows-1252.
std::string FoldCityName(const char* text);

// A name as the search compares it: folded, each run of blanks one space, none at either
// end ("  São   Paulo " is "sao paulo").
std::string CitySearchKey(const char* text);

// How well a name's search key answers what the user typed (its search key too), best
// lowest: the whole name, its start, the start of a later word of it ("paulo" in
// "sao paulo", "oregon" in "portland (oregon)"); kNoMatch for none and for an empty typed.
enum CityMatch { kWholeName, kNameStart, kWordStart, kNoMatch };
CityMatch MatchCityKey(const std::string& key, const std::string& typed);

// The entry whose text equals text, as folded and with blanks at the end of either ignored,
// when exactly one does; -1 when none or several do.
int FindCityByName(HWND dialog, int listId, const char* text);
