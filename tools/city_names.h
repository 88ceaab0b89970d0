// The names the city list offers: the locations database's cities joined with the cities the
// time-zone database names and a few added by hand, each once, a name told apart by its state
// or country where several cities share it, sorted as people look for them.
#pragma once

#include <string>
#include <vector>

#include "tools/city_sources.h"

struct HandCity {
  const char* name;
  const char* zone;
};

struct NamedCity {
  std::string name;  // UTF-8, at most kCityNameBytes bytes, no comma
  std::string zone;
  std::string state, country;       // "" where unknown
  std::string latitude, longitude;  // decimal degrees; both "" where unknown
  // What the name is made of: the city's own name, its catalogue context, and the state,
  // country or country code in the parentheses that tell it apart ("" for a bare name).
  std::string base, context, qualifier;
};

constexpr size_t kCityNameBytes = 39;  // a record's name and its terminator

// The cities in list order. A name that cannot be made to fit kCityNameBytes, or that would
// stand for a second city of the same zone, is left out and said on `report`.
std::vector<NamedCity> NameCities(const CitySources& sources, const HandCity* hand,
                                  size_t handCount, FILE* report);

// The key under which names are the same: lower case, Latin accents and the marks ". '"
// dropped, '-' as a space ("St. John's" is "st johns", "São Paulo" is "sao paulo").
std::string FoldedName(const std::string& name);

// The zone a link leads to, or the zone itself.
std::string CanonicalZone(const CitySources& sources, const std::string& zone);
