// Short dates in the user's language: the month and weekday abbreviations and the order of
// day, month and year of the locale that LC_ALL, LC_TIME or LANG names, read from the C
// library's locale data without changing the program's own locale.
#pragma once

#include <cstddef>
#include <string>

struct LocaleDate {
  // C, POSIX and English locales, and locales the C library lacks or whose text is neither
  // UTF-8 nor ISO-8859-1: the program's own English date line.
  bool english = true;
  std::string months[12];   // UTF-8, January first
  std::string weekdays[7];  // UTF-8, Sunday first
  // The date and the date with its weekday: %d two-digit day, %m two-digit month, %b month
  // name, %Y four-digit year, %a weekday name; other bytes are UTF-8 text.
  std::string date;
  std::string dateWithWeekday;
};

// The conventions of the locale called name (as LC_TIME would take it).
LocaleDate LocaleDateOf(const char* name);

// The user's locale for one category ("LC_TIME", "LC_COLLATE"): the name LC_ALL, that
// category's variable or LANG gives, the first that is set and not empty.
std::string UserLocaleName(const char* category);
// The same for LC_TIME.
std::string UserTimeLocaleName();

// The conventions of the user's locale, looked up once.
const LocaleDate& UserLocaleDate();

// Writes the date (month 1..12, weekday 0 = Sunday) as program text into text, which holds
// size bytes, cut at a whole character when it is longer.
void FormatLocaleDate(const LocaleDate& locale, int year, int month, int day, int weekday,
                      bool withWeekday, char* text, size_t size);
