#include "tools/city_translations.h"

#include <map>
#include <set>
#include <utility>

namespace {

// The catalogue of one language: context and English to the translation.
struct Catalogue {
  std::map<std::pair<std::string, std::string>, std::string> exact;

  std::string Exact(const std::string& english, const std::string& context) const {
    const auto it = exact.find({context, english});
    return it != exact.end() ? it->second : "";
  }

  // The one translation of english among the contexts that begin with prefix, or "".
  std::string Agreed(const std::string& english, const std::string& prefix) const {
    std::set<std::string> found;
    for (auto it = exact.lower_bound({prefix, ""}); it != exact.end(); ++it) {
      if (it->first.first.compare(0, prefix.size(), prefix) != 0) break;
      if (it->first.second == english) found.insert(it->second);
    }
    return found.size() == 1 ? *found.begin() : "";
  }

  // As gettext finds the message of a city's context; a city of no context (one of the zone
  // tables) takes the message without one, else the one the contexts of cities agree on.
  std::string City(const std::string& english, const std::string& context) const {
    std::string t = Exact(english, context);
    if (t.empty() && context.empty()) t = Agreed(english, "City in ");
    return t.empty() ? english : t;
  }

  std::string Country(const std::string& english) const {
    std::string t = Exact(english, "Country");
    if (t.empty()) t = Exact(english, "");
    return t.empty() ? english : t;
  }

  std::string State(const std::string& english) const {
    std::string t = Exact(english, "");
    if (t.empty()) t = Agreed(english, "State in ");
    return t.empty() ? english : t;
  }
};

// As the list shortens a qualifier: "Falkland Islands (Malvinas)" is "Falkland Islands".
std::string Shortened(std::string text) {
  const size_t paren = text.find(" (");
  if (paren != std::string::npos) text.erase(paren);
  const size_t comma = text.find(',');
  if (comma != std::string::npos) text.erase(comma);
  return text;
}

}  // namespace

std::vector<SourceTranslation> NeededTranslations(const CitySources& sources,
                                                  const std::vector<NamedCity>& cities,
                                                  const std::vector<SourceTranslation>& all) {
  std::set<std::string> names;
  for (const SourceCity& c : sources.cities) names.insert({c.name, c.state, c.country});
  for (const NamedCity& c : cities) names.insert({c.base, c.state, c.country});
  std::vector<SourceTranslation> needed;
  for (const SourceTranslation& t : all)
    if (t.english != t.translated && names.count(t.english)) needed.push_back(t);
  return needed;
}

std::vector<TranslatedCity> TranslateCities(const std::vector<NamedCity>& cities,
                                            const std::vector<SourceTranslation>& translations,
                                            const std::string& language) {
  Catalogue catalogue;
  for (const SourceTranslation& t : translations) {
    if (t.language != language) continue;
    catalogue.exact[{t.context, t.english}] = t.translated;
  }
  std::vector<TranslatedCity> out;
  std::map<std::string, size_t> holders;  // a translated name to how many cities take it
  for (const NamedCity& c : cities) {
    const std::string base = catalogue.City(c.base, c.context);
    std::string qualifier = c.qualifier;
    if (!c.qualifier.empty() && c.qualifier == Shortened(c.state))
      qualifier = Shortened(catalogue.State(c.state));
    else if (!c.qualifier.empty() && c.qualifier == Shortened(c.country))
      qualifier = Shortened(catalogue.Country(c.country));
    const auto named = [&](const std::string& q) {
      return q.empty() ? base : base + " (" + q + ")";
    };
    std::string name = named(qualifier);
    if (name.size() > kCityNameBytes) name = named(c.qualifier);
    if (name.size() > kCityNameBytes || name.find_first_of("\t\r\n") != std::string::npos)
      name = c.name;
    if (name == c.name) continue;
    out.push_back({c.name, name});
    ++holders[name];
  }
  std::set<std::string> english;
  for (const NamedCity& c : cities) english.insert(c.name);
  std::vector<TranslatedCity> kept;
  for (const TranslatedCity& t : out)
    if (holders[t.translated] == 1 && !english.count(t.translated)) kept.push_back(t);
  return kept;
}
