// The cities of the city box as it lists them: each name with where it lies and how far its
// time is from the local clock's, in the order of the user's language, and the filter that
// typing applies.
#pragma once

#include <string>
#include <vector>

#include "dialogs/city_search.h"

struct CityRow {
  std::string name;       // as the city list names it (program text): what lookups take
  std::string shown;      // as the box lists it and a pick stores it: the user's language's name
  std::string keys[2];    // CitySearchKey of shown and of name
  std::string text;       // the row as the list shows it (CityRowText)
  int offsetMinutes = 0;  // the city's standard offset from GMT
};

// "8 h behind", "5 h 30 min ahead", "same time", in the user's language (UTF-8): minutes is
// the city's offset minus the local clock's.
std::string OffsetDifferenceText(int minutes);
// The row as the list shows it, the city's shown name first so that the list still reads by
// names: "Portland (Oregon) · United States · 8 h behind". state and country (program text,
// may be empty) are left out where the name already gives them in brackets. Program text.
std::string CityRowText(const std::string& shown, const std::string& state,
                        const std::string& country, int differenceMinutes);
// A row of the name with its search keys, its text and its offset.
CityRow MakeCityRow(std::string name, std::string shown, const std::string& state,
                    const std::string& country, int offsetMinutes, int localOffsetMinutes);

// Orders the rows by their shown names as the locale called localeName collates them (accents
// beside their base letters under de_DE.UTF-8, say). Under C, POSIX, C.UTF-8 and a locale the
// C library lacks or that is not UTF-8 they go by their bytes with case aside, as the city
// box always sorted. Equal names keep their order.
void SortCityRows(std::vector<CityRow>& rows, const std::string& localeName);

struct CityHit {
  int row;
  CityMatch match;
};
// The rows whose shown name or list name answers typed, best match first and in row order
// among equals; every row, in order, for a typed text with no letters.
std::vector<CityHit> FilterCityRows(const std::vector<CityRow>& rows, const char* typed);
