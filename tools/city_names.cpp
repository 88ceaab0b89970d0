#include "tools/city_names.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/translation.h"

namespace {

// The base letters of U+00C0-U+00FF and U+0100-U+017F, for folding.
const char kLatin1[] = "aaaaaaaceeeeiiiidnooooo*ouuuuytsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
const char kLatinA[] =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooorrrrrr"
    "ssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(sizeof kLatin1 == 65 && sizeof kLatinA == 129);

// Links that name a region, an island group or a spelling of the tables rather than a city.
const char* const kNotCities[] = {"ComodRivadavia", "Knox IN", "North",      "Queensland",
                                  "Samoa",          "South",   "South Pole", "Tasmania",
                                  "Victoria",       "Virgin",  "West",       "Yancowinna"};
const char* const kAreas[] = {"Africa/",   "America/",   "Antarctica/", "Arctic/", "Asia/",
                              "Atlantic/", "Australia/", "Europe/",     "Indian/", "Pacific/"};
// The states in the middle of three-part zone names, whose last part alone is no known city.
const char* const kStateAreas[] = {"America/Indiana/", "America/Kentucky/",
                                   "America/North_Dakota/"};

struct Entity {
  std::string base, state, country, iso, zone, latitude, longitude, context;
  std::string folded;        // FoldedName(base), made once
  bool zoneNamed = false;    // named by the time-zone database or by hand: keeps a bare name
  bool forcedState = false;  // only a three-part zone's last part: needs its state
};

std::string LastPart(const std::string& zone) {
  std::string name = zone.substr(zone.rfind('/') + 1);
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, strlen(prefix), prefix) == 0;
}

// A qualifier as short as it honestly goes: "Falkland Islands (Malvinas)" is "Falkland
// Islands", "Micronesia, Federated States of" is "Micronesia".
std::string ShortQualifier(std::string text) {
  const size_t paren = text.find(" (");
  if (paren != std::string::npos) text.erase(paren);
  const size_t comma = text.find(',');
  if (comma != std::string::npos) text.erase(comma);
  return text;
}

// A city of the list with its folded name, made once for the sort.
struct SortedCity {
  std::string folded;
  NamedCity city;
};

bool NameBefore(const SortedCity& a, const SortedCity& b) {
  if (a.folded != b.folded) return a.folded < b.folded;
  const int c = strcasecmp(a.city.name.c_str(), b.city.name.c_str());
  return c != 0 ? c < 0 : a.city.name < b.city.name;
}

// The names to try for an entity in turn; the first is the one it gets unless that collides.
std::vector<std::string> NameChoices(const Entity& e, bool bare, bool stateFirst) {
  std::vector<std::string> choices;
  if (bare && !e.forcedState) choices.push_back(e.base);
  const std::string state = ShortQualifier(e.state), country = ShortQualifier(e.country);
  const auto add = [&](const std::string& qualifier) {
    if (!qualifier.empty()) choices.push_back(e.base + " (" + qualifier + ")");
  };
  const bool byState = stateFirst || e.forcedState;
  add(byState ? state : "");
  add(country);
  add(byState ? "" : state);
  add(e.iso);
  choices.erase(std::remove_if(choices.begin(), choices.end(),
                               [](const std::string& n) { return n.size() > kCityNameBytes; }),
                choices.end());
  return choices;
}

}  // namespace

std::string FoldedName(const std::string& name) {
  std::string folded;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '.' || c == '\'') continue;
    if (c == '-') {
      folded += ' ';
    } else if (c < 0x80) {
      folded += static_cast<char>(tolower(c));
    } else if ((c == 0xC3 || c == 0xC4 || c == 0xC5) && i + 1 < name.size() &&
               (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
      const unsigned code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3F);
      folded += code >= 0x100 ? kLatinA[code - 0x100] : code >= 0xC0 ? kLatin1[code - 0xC0] : '?';
      ++i;
    } else {
      folded += static_cast<char>(c);
    }
  }
  return folded;
}

std::string CanonicalZone(const CitySources& sources, const std::string& zone) {
  std::string z = zone;
  for (int hops = 0; hops < 8; ++hops) {  // links of links are rare; a loop is cut off
    const auto it = sources.links.find(z);
    if (it == sources.links.end()) break;
    z = it->second;
  }
  return z;
}

std::vector<NamedCity> NameCities(const CitySources& sources, const HandCity* hand,
                                  size_t handCount, FILE* report) {
  std::vector<Entity> entities;
  // The entities of each folded name, in the order they were added.
  std::map<std::string, std::vector<size_t>> byName;
  const auto add = [&](Entity e) {
    byName[e.folded].push_back(entities.size());
    entities.push_back(std::move(e));
  };
  std::set<std::tuple<std::string, std::string, std::string, std::string>> seen;
  for (const SourceCity& c : sources.cities) {
    Entity e;
    // "Wake Island, Wake Island Army Airfield Airport" is Wake Island.
    e.base = c.name.substr(0, c.name.find(','));
    e.folded = FoldedName(e.base);
    e.state = c.state;
    e.country = c.country;
    e.iso = c.iso;
    e.zone = CanonicalZone(sources, c.zone);
    e.latitude = c.latitude;
    e.longitude = c.longitude;
    e.context = c.context;
    // The database lists a few cities twice ("Zwolle" in the Netherlands).
    if (seen.emplace(e.folded, e.state, e.iso, e.zone).second) add(std::move(e));
  }
  std::map<std::string, std::string> isoOfZone;
  for (const SourceZone& z : sources.zones) isoOfZone[z.zone] = z.iso;

  // Joins a city the time-zone database or the hand list names with the same city of the
  // locations database, or of an earlier candidate, else adds it.
  const auto join = [&](Entity c, bool isZone, bool isLink) {
    c.folded = FoldedName(c.base);
    const std::string zone = CanonicalZone(sources, c.zone);
    const auto found = byName.find(c.folded);
    const std::vector<size_t> same = found != byName.end() ? found->second : std::vector<size_t>();
    Entity* into = nullptr;
    for (size_t i : same)
      if (CanonicalZone(sources, entities[i].zone) == zone) into = &entities[i];
    // Else the one city of that name in the candidate's country (any country for a hand city).
    const auto inCountry = [&](size_t i) { return c.iso.empty() || c.iso == entities[i].iso; };
    if (!into && std::count_if(same.begin(), same.end(), inCountry) == 1)
      into = &entities[*std::find_if(same.begin(), same.end(), inCountry)];
    if (!into) {
      c.zoneNamed = true;
      add(std::move(c));
      return;
    }
    into->zoneNamed = true;
    if (into->latitude.empty()) {
      into->latitude = c.latitude;
      into->longitude = c.longitude;
    }
    if (isZone) into->zone = c.zone;  // the zone the city names is the one to offer
    if (c.forcedState && into->state.empty()) into->state = c.state;
    // A link of the same name ("America/Louisville") shows the city is known by it alone.
    into->forcedState = isLink ? false : into->forcedState || c.forcedState;
  };
  for (const SourceZone& z : sources.zones) {
    Entity c;
    c.base = LastPart(z.zone);
    c.iso = z.iso;
    c.country = z.country;
    c.zone = z.zone;
    c.latitude = z.latitude;
    c.longitude = z.longitude;
    for (const char* area : kStateAreas) {
      if (!StartsWith(z.zone, area)) continue;
      c.state = LastPart(std::string(area, strlen(area) - 1));
      c.forcedState = true;
    }
    join(c, true, false);
  }
  for (const auto& entry : sources.links) {
    const std::string& link = entry.first;
    const std::string base = LastPart(link);
    const bool area = std::any_of(std::begin(kAreas), std::end(kAreas),
                                  [&](const char* a) { return StartsWith(link, a); });
    const bool region = std::any_of(std::begin(kNotCities), std::end(kNotCities),
                                    [&](const char* n) { return base == n; });
    const bool acronym = std::none_of(base.begin(), base.end(), [](char ch) {
      return islower(static_cast<unsigned char>(ch)) != 0;
    });
    if (!area || region || acronym) continue;
    Entity c;
    c.base = base;
    c.zone = CanonicalZone(sources, entry.second);
    c.iso = isoOfZone[c.zone];
    join(c, false, true);
  }
  for (size_t i = 0; i < handCount; ++i) {
    Entity c;
    c.base = hand[i].name;
    c.zone = hand[i].zone;
    join(c, false, false);
  }

  // Names shared by several cities: one named by a zone or by hand keeps the bare name when it
  // is the only such; the others take their state where the same country has the name twice,
  // else their country.
  std::vector<std::vector<std::string>> choices(entities.size());
  for (const auto& [key, members] : byName) {
    const size_t named = std::count_if(members.begin(), members.end(), [&](size_t i) {
      return entities[i].zoneNamed && !entities[i].forcedState;
    });
    for (size_t i : members) {
      const Entity& e = entities[i];
      const bool bare = members.size() == 1 || (named == 1 && e.zoneNamed);
      const bool stateFirst = std::any_of(members.begin(), members.end(), [&](size_t j) {
        return j != i && entities[j].iso == e.iso;
      });
      choices[i] = NameChoices(e, bare, stateFirst);
    }
  }
  // Where two choices still meet (two Springfields of one state), each moves on to its next
  // choice; a city with none left that shares its zone with the other is the same clock and
  // is left out.
  std::vector<std::vector<std::string>> foldedChoices(entities.size());
  for (size_t i = 0; i < entities.size(); ++i)
    for (const std::string& choice : choices[i]) foldedChoices[i].push_back(FoldedName(choice));
  std::vector<size_t> pick(entities.size(), 0);
  std::vector<bool> left(entities.size(), false);
  for (size_t i = 0; i < entities.size(); ++i) {
    if (choices[i].empty()) {
      left[i] = true;
      fputs(TranslateFormat("horiv-cities: %s is left out: no name of it fits %s bytes\n",
                            {entities[i].base, std::to_string(kCityNameBytes)})
                .c_str(),
            report);
    }
  }
  for (bool moved = true; moved;) {
    moved = false;
    std::map<std::string, std::vector<size_t>> taken;
    for (size_t i = 0; i < entities.size(); ++i)
      if (!left[i]) taken[foldedChoices[i][pick[i]]].push_back(i);
    for (const auto& [name, holders] : taken) {
      if (holders.size() < 2) continue;
      for (size_t k = 1; k < holders.size(); ++k) {
        const size_t i = holders[k];
        if (pick[i] + 1 < choices[i].size()) {
          ++pick[i];
        } else {
          left[i] = true;
          fputs(TranslateFormat(
                    "horiv-cities: %s (%s) is left out: each of its names is another city's\n",
                    {entities[i].base, entities[i].zone})
                    .c_str(),
                report);
        }
        moved = true;
      }
    }
  }
  std::vector<SortedCity> sorted;
  for (size_t i = 0; i < entities.size(); ++i) {
    if (left[i]) continue;
    const Entity& e = entities[i];
    const std::string& name = choices[i][pick[i]];
    // "Portland (Oregon)" is told apart by "Oregon".
    const size_t baseSize = e.base.size();
    const std::string qualifier =
        name.size() > baseSize + 3 ? name.substr(baseSize + 2, name.size() - baseSize - 3) : "";
    sorted.push_back({foldedChoices[i][pick[i]],
                      {name, e.zone, e.state, e.country, e.latitude, e.longitude, e.base, e.context,
                       qualifier}});
  }
  std::sort(sorted.begin(), sorted.end(), NameBefore);
  std::vector<NamedCity> cities;
  for (SortedCity& s : sorted) cities.push_back(std::move(s.city));
  return cities;
}
