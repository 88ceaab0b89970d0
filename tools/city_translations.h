// The city list's names in other languages: which messages of the locations catalogues the
// list needs, and each listed name as a language writes it.
#pragma once

#include <string>
#include <vector>

#include "tools/city_names.h"
#include "tools/city_sources.h"

// The translations whose English is the name of a city, state or country of the sources or
// of the named cities, and that a language writes otherwise than English.
std::vector<SourceTranslation> NeededTranslations(const CitySources& sources,
                                                  const std::vector<NamedCity>& cities,
                                                  const std::vector<SourceTranslation>& all);

struct TranslatedCity {
  std::string english, translated;
};

// The listed names that language writes otherwise, in list order: the city's own name in the
// catalogue's words (the message of its context; for a city of the zone tables the message
// without one, else the one the cities' contexts agree on), with the state or country that
// tells it apart translated (a country's message, a state's without context or agreed). A
// name that would not fit kCityNameBytes keeps its English qualifier, else stays English; two
// cities that would share a name, or one that would take another city's, stay English.
std::vector<TranslatedCity> TranslateCities(const std::vector<NamedCity>& cities,
                                            const std::vector<SourceTranslation>& translations,
                                            const std::string& language);
