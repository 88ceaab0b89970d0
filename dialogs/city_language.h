// The city list's names in the user's language: the tables cityname-LANG.tab beside the list
// ("English name<TAB>name in the language", one a line, "#" comments), chosen as gettext
// chooses the catalogue of messages, so that a city is shown and found by either name.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The names of one language, English to translated, both program text, sorted by the English
// name; empty for English and the C locale.
struct CityNameTable {
  std::string language;  // the language whose table was read, "" for none
  std::vector<std::pair<std::string, std::string>> names;
};

// The languages gettext would look in for messages, best first: LANGUAGE's list when it is
// set and the locale of messages is not C or POSIX, else that locale; each name as given
// without its codeset, then without its territory ("pt_BR.UTF-8" is pt_BR, then pt). No
// language for the C and POSIX locales.
std::vector<std::string> MessageLanguages(const char* messagesLocale, const char* languageList);
// The same for this process: its locale of messages (setlocale) and $LANGUAGE.
std::vector<std::string> CurrentMessageLanguages();

// Reads a table's lines; lines that are no pair are skipped, and the first of two lines of
// one English name counts. Each name is read as UTF-8, or as Windows-1252 where it is not
// valid UTF-8, as the city list is.
void ReadCityNameTable(FILE* file, CityNameTable* table);
// The table of the first of the languages that has one where the city list is searched for;
// an empty table when none has.
void LoadCityNameTable(const std::vector<std::string>& languages, CityNameTable* table);
// LoadCityNameTable for the languages of this process's locale.
void LoadCityNamesOfLocale(CityNameTable* table);

// The name of the city list entry englishName in the table's language, or englishName itself
// where the table has none.
const char* LocalizedCityName(const CityNameTable& table, const char* englishName);
