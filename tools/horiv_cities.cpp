// horiv-cities: makes the city list cityname.txt from the system's time-zone database.
//
// For every zone of zone1970.tab (and a few well-known cities that share a zone) it fits the
// standard offset, the daylight-saving rules and their switch hours that the display's own
// rule evaluation reproduces best over the sampled years. With --locations it lists the
// cities of a locations database (its Locations.xml, or the extract --extract writes of it
// and of the zone tables) joined with every city the zone tables name. --check FILE measures
// any city list the same way. --catalogue pins the messages of the locations catalogues that
// the list's names need; --translations with --language writes the table of the list's names
// in that language.
//
//   horiv-cities [-o FILE] [--zone ZONE]... [--from YEAR] [--years N] [--zone-table FILE]
//   horiv-cities --locations FILE [--names] [-o FILE] [--from YEAR] [--years N]
//   horiv-cities --extract LOCATIONS.XML [-o FILE] [--zone-table FILE]
//   horiv-cities --check [--from YEAR] [--years N] [--zone-table FILE] [--] FILE
//   horiv-cities --locations FILE --catalogue LANG=FILE.mo... [-o FILE]
//   horiv-cities --locations FILE --translations FILE --language LANG [-o FILE]
// The list goes to standard output (or FILE) and the figures to standard error; --names
// writes only each city's name and zone, unfitted. --check prints its figures to standard
// output and fails when it can score no city of the list. --help shows the usage.
#include <strings.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clocks/clock_record.h"
#include "config/zone_fit.h"
#include "dialogs/city_list.h"
#include "platform/calendar.h"
#include "platform/translation.h"
#include "tools/city_names.h"
#include "tools/city_sources.h"
#include "tools/city_translations.h"

namespace {

// Cities that people look for under a name of their own but whose clocks follow a zone of
// zone1970.tab.
const HandCity kSharedCities[] = {
    {"Abu Dhabi", "Asia/Dubai"},
    {"Accra", "Africa/Abidjan"},
    {"Addis Ababa", "Africa/Nairobi"},
    {"Aden", "Asia/Riyadh"},
    {"Amsterdam", "Europe/Brussels"},
    {"Ankara", "Europe/Istanbul"},
    {"Atlanta", "America/New_York"},
    {"Bamako", "Africa/Abidjan"},
    {"Bangalore", "Asia/Kolkata"},
    {"Beijing", "Asia/Shanghai"},
    {"Boston", "America/New_York"},
    {"Brasilia", "America/Sao_Paulo"},
    {"Canberra", "Australia/Sydney"},
    {"Cape Town", "Africa/Johannesburg"},
    {"Chennai", "Asia/Kolkata"},
    {"Copenhagen", "Europe/Berlin"},
    {"Dakar", "Africa/Abidjan"},
    {"Dallas", "America/Chicago"},
    {"Dar es Salaam", "Africa/Nairobi"},
    {"Frankfurt", "Europe/Berlin"},
    {"Geneva", "Europe/Zurich"},
    {"Hanoi", "Asia/Bangkok"},
    {"Harare", "Africa/Maputo"},
    {"Houston", "America/Chicago"},
    {"Islamabad", "Asia/Karachi"},
    {"Kampala", "Africa/Nairobi"},
    {"Kinshasa", "Africa/Lagos"},
    {"Kuala Lumpur", "Asia/Singapore"},
    {"Kuwait", "Asia/Riyadh"},
    {"Las Vegas", "America/Los_Angeles"},
    {"Ljubljana", "Europe/Belgrade"},
    {"Luanda", "Africa/Lagos"},
    {"Lusaka", "Africa/Maputo"},
    {"Luxembourg", "Europe/Brussels"},
    {"Manama", "Asia/Qatar"},
    {"Miami", "America/New_York"},
    {"Milan", "Europe/Rome"},
    {"Monaco", "Europe/Paris"},
    {"Montreal", "America/Toronto"},
    {"Mumbai", "Asia/Kolkata"},
    {"Munich", "Europe/Berlin"},
    {"Muscat", "Asia/Dubai"},
    {"New Delhi", "Asia/Kolkata"},
    {"Osaka", "Asia/Tokyo"},
    {"Oslo", "Europe/Berlin"},
    {"Ottawa", "America/Toronto"},
    {"Philadelphia", "America/New_York"},
    {"Phnom Penh", "Asia/Bangkok"},
    {"Pretoria", "Africa/Johannesburg"},
    {"Rio de Janeiro", "America/Sao_Paulo"},
    {"Saint Petersburg", "Europe/Moscow"},
    {"San Francisco", "America/Los_Angeles"},
    {"Sarajevo", "Europe/Belgrade"},
    {"Seattle", "America/Los_Angeles"},
    {"Stockholm", "Europe/Berlin"},
    {"Tel Aviv", "Asia/Jerusalem"},
    {"Vatican City", "Europe/Rome"},
    {"Washington DC", "America/New_York"},
    {"Wellington", "Pacific/Auckland"},
    {"Zagreb", "Europe/Belgrade"},
};

constexpr int kAimYears = 2;  // the years every figure is also given for

struct City {
  std::string name;
  std::string zone;
  bool zoneCity;                     // the zone's own name rather than a shared city
  const NamedCity* place = nullptr;  // where the city lies; null for a list of zones alone
};

struct Options {
  int fromYear = 0;  // set to the current year unless --from says otherwise
  int years = 10;
  std::string zoneTable;
  std::string output;  // empty: standard output
  bool check = false;
  bool names = false;       // --names: the names and zones alone
  bool help = false;        // --help: the usage on standard output, nothing else
  std::string locations;    // --locations: the locations database or its extract
  std::string extractFrom;  // --extract: the database to write the extract of
  std::vector<std::pair<std::string, std::string>> catalogues;  // --catalogue LANG=FILE
  std::string translations;  // --translations: the translation extract
  std::string language;      // --language: the table to write of it
  std::vector<std::string> operands;
  std::vector<std::string> zones;
};

struct Score {
  long right = 0, total = 0;        // all sampled years
  long aimRight = 0, aimTotal = 0;  // the first kAimYears years
};

Score ScoreOf(const ZoneFit& fit) {
  return {fit.hoursRight, fit.hoursTotal, fit.aimHoursRight, fit.aimHoursTotal};
}

int YearNow() { return calendar::CivilFromSeconds(time(nullptr)).year; }

std::string CityNameOf(const std::string& zone) {
  std::string name = zone.substr(zone.rfind('/') + 1);
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// The zone names of a zone1970.tab: the third tab-separated field of every line that is not
// a comment. A line longer than the buffer is no line of such a table and is skipped whole.
bool ReadZoneTable(const std::string& path, std::vector<std::string>* zones) {
  FILE* file = OpenRegularFile(path.c_str(), "r");
  if (!file) return false;
  char line[1024];
  bool continued = false;  // the rest of an overlong line
  while (fgets(line, sizeof line, file)) {
    const bool whole = strchr(line, '\n') != nullptr || feof(file);
    const bool skip = continued || !whole;
    continued = !whole;
    if (skip || line[0] == '#') continue;
    char* fields[4] = {};
    int n = 0;
    char* save = nullptr;
    for (char* p = strtok_r(line, "\t\n", &save); p && n < 4; p = strtok_r(nullptr, "\t\n", &save))
      fields[n++] = p;
    if (n >= 3) zones->push_back(fields[2]);
  }
  const bool ok = !ferror(file);
  fclose(file);
  return ok;
}

std::string OffsetText(int minutes) {
  char text[16];
  int a = std::abs(minutes);
  snprintf(text, sizeof text, "%s%d:%02d",
           minutes < 0   ? "-"
           : minutes > 0 ? "+"
                         : "",
           a / 60, a % 60);
  return text;
}

// A coordinate to four places (about 10 m), or "" where the database gives none.
std::string CoordinateText(const std::string& degrees) {
  if (degrees.empty()) return "";
  char text[32];
  snprintf(text, sizeof text, "%.4f", strtod(degrees.c_str(), nullptr));
  return text;
}

// name,offset,start month,day,week,weekday,end month,day,week,weekday,start hour,end hour,zone
// and, after a carriage return, "\tlatitude\tlongitude\tstate\tcountry" (tabs, as the names
// hold commas): a reader of the lines without them ends the zone at the carriage return, as
// it does in a list with CRLF ends.
std::string LineOf(const std::string& name, const std::string& zone, const ZoneFit& fit,
                   const NamedCity* place = nullptr) {
  char line[512];
  snprintf(line, sizeof line, "%s,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s", name.c_str(),
           OffsetText(fit.baseMinutes).c_str(), fit.start.month, fit.start.day, fit.start.week,
           fit.start.weekday, fit.end.month, fit.end.day, fit.end.week, fit.end.weekday,
           fit.start.hour, fit.end.hour, zone.c_str());
  std::string text = line;
  if (place)
    text += "\r\t" + CoordinateText(place->latitude) + "\t" + CoordinateText(place->longitude) +
            "\t" + place->state + "\t" + place->country;
  return text;
}

bool NameBefore(const std::string& a, const std::string& b) {
  int c = strcasecmp(a.c_str(), b.c_str());
  return c != 0 ? c < 0 : a < b;
}

void PrintScore(FILE* to, const char* name, const char* zone, const Score& score, int fromYear,
                int years) {
  fprintf(to, "%-24s %-34s %d-%d %5ld/%5ld %7.3f%%   %d-%d %6ld/%6ld %7.3f%%\n", name, zone,
          fromYear, fromYear + kAimYears - 1, score.aimRight, score.aimTotal,
          score.aimTotal ? 100.0 * score.aimRight / score.aimTotal : 0.0, fromYear,
          fromYear + years - 1, score.right, score.total,
          score.total ? 100.0 * score.right / score.total : 0.0);
}

void Report(const std::string& message) { fputs(message.c_str(), stderr); }

std::string YearsText(int fromYear, int years) {
  return std::to_string(fromYear) + "-" + std::to_string(fromYear + years - 1);
}

std::string PercentText(long right, long total) {
  char text[16];
  snprintf(text, sizeof text, "%.3f%%", total ? 100.0 * right / total : 0.0);
  return text;
}

// The count of zones or of cities, then each span of years with its percentage.
void PrintOverall(FILE* to, bool cities, const Score& score, int fromYear, int years, int count) {
  const std::string counted = std::to_string(count), aimYears = YearsText(fromYear, kAimYears),
                    aim = PercentText(score.aimRight, score.aimTotal),
                    allYears = YearsText(fromYear, years),
                    all = PercentText(score.right, score.total);
  const std::string line = cities ? TranslateFormat("overall (%s cities): %s %s, %s %s\n",
                                                    {counted, aimYears, aim, allYears, all})
                                  : TranslateFormat("overall (%s zones): %s %s, %s %s\n",
                                                    {counted, aimYears, aim, allYears, all});
  fputs(line.c_str(), to);
}

void Add(Score& sum, const Score& s) {
  sum.right += s.right;
  sum.total += s.total;
  sum.aimRight += s.aimRight;
  sum.aimTotal += s.aimTotal;
}

std::vector<City> KnownCities(const std::vector<std::string>& zones) {
  std::vector<City> cities;
  for (const std::string& zone : zones) cities.push_back({CityNameOf(zone), zone, true});
  for (const HandCity& shared : kSharedCities) {
    if (std::find(zones.begin(), zones.end(), shared.zone) != zones.end())
      cities.push_back({shared.name, shared.zone, false});
  }
  return cities;
}

// The version line that tzdata.zi opens with, or "" without one.
std::string DatabaseVersion() {
  char version[64] = "";
  if (FILE* zi = OpenRegularFile((ZoneDatabaseDir() + "/tzdata.zi").c_str(), "r")) {
    if (fscanf(zi, "# version %63s", version) != 1) version[0] = '\0';
    fclose(zi);
  }
  return version;
}

FILE* OpenOutput(const Options& options) {
  FILE* out = options.output.empty() ? stdout : fopen(options.output.c_str(), "w");
  if (!out) Report(TranslateFormat("horiv-cities: cannot write %s\n", {options.output}));
  return out;
}

int CloseOutput(FILE* out) {
  if (out == stdout) return fflush(out) == 0 ? 0 : 1;
  return fclose(out) == 0 ? 0 : 1;
}

// Fits every zone the cities name and writes the list; `origin` is a comment line more on
// where the cities come from, or "".
int WriteList(const Options& options, const std::vector<City>& cities, const char* origin) {
  std::map<std::string, ZoneFit> fits;
  for (const City& city : cities) {
    if (fits.count(city.zone)) continue;
    ZoneFit fit;
    if (!FitZone(city.zone.c_str(), options.fromYear, options.years, &fit)) {
      Report(TranslateFormat("horiv-cities: no zone %s in %s\n", {city.zone, ZoneDatabaseDir()}));
      return 1;
    }
    fits[city.zone] = fit;
  }
  for (size_t i = 1; i < cities.size(); ++i) {
    if (cities[i].name == cities[i - 1].name) {
      Report(TranslateFormat("horiv-cities: the name %s stands for two zones\n", {cities[i].name}));
      return 1;
    }
  }
  const bool places = !cities.empty() && cities[0].place != nullptr;
  for (const City& city : cities) {
    const std::string line = LineOf(city.name, city.zone, fits[city.zone], city.place);
    // Each line must be one piece for the dialogs.
    if (line.size() > CITY_LINE_PIECE) {
      Report(TranslateFormat("horiv-cities: the line of %s does not fit the list\n", {city.name}));
      return 1;
    }
  }
  FILE* out = OpenOutput(options);
  if (!out) return 1;
  const std::string version = DatabaseVersion();
  fprintf(out,
          "# HORIVAN city list, one city a line: name,GMT offset,\n"
          "#   start month,day,week,weekday, end month,day,week,weekday, start hour,end hour,zone\n"
          "# Daylight saving begins on the start day at the start hour of standard time and ends\n"
          "# on the end day at the end hour of daylight time (end hour 0 is 24:00). A day of 0\n"
          "# with a week (1-4, 5 the last) and a weekday (1 Sunday to 7 Saturday) names that\n"
          "# weekday of the month; month 0 means no daylight saving. The zone is the tz name.\n"
          "%s"
          "# Made by horiv-cities from the time-zone database%s%s, fitted over %d-%d.\n%s",
          places ? "# After the zone, a carriage return and tab-separated: latitude, longitude\n"
                   "#   (decimal degrees, north and east positive), state, country; each empty\n"
                   "#   where not known.\n"
                 : "",
          version.empty() ? "" : " ", version.c_str(), options.fromYear,
          options.fromYear + options.years - 1, origin);
  Score zoneSum;
  int zoneCount = 0;
  for (const City& city : cities) {
    const ZoneFit& fit = fits[city.zone];
    fprintf(out, "%s\n", LineOf(city.name, city.zone, fit, city.place).c_str());
    PrintScore(stderr, city.name.c_str(), city.zone.c_str(), ScoreOf(fit), options.fromYear,
               options.years);
    if (city.zoneCity) {
      Add(zoneSum, ScoreOf(fit));
      ++zoneCount;
    }
  }
  PrintOverall(stderr, false, zoneSum, options.fromYear, options.years, zoneCount);
  return CloseOutput(out);
}

int Generate(const Options& options, const std::vector<std::string>& zones) {
  std::vector<City> cities = KnownCities(zones);
  std::sort(cities.begin(), cities.end(),
            [](const City& a, const City& b) { return NameBefore(a.name, b.name); });
  return WriteList(options, cities, "");
}

// The database itself brings the zone tables of this system; an extract brings its own.
bool ReadSources(const Options& options, const std::string& path, CitySources* sources) {
  const bool ok = LooksLikeXml(path)
                      ? ReadLocationsXml(path, &sources->cities) &&
                            ReadTzTables(ZoneDatabaseDir(), options.zoneTable, sources)
                      : ReadExtract(path, sources);
  if (!ok) Report(TranslateFormat("horiv-cities: cannot read the cities of %s\n", {path}));
  return ok;
}

int Extract(const Options& options) {
  CitySources sources;
  if (!LooksLikeXml(options.extractFrom) || !ReadSources(options, options.extractFrom, &sources))
    return 1;
  FILE* out = OpenOutput(options);
  if (!out) return 1;
  const bool written = WriteExtract(out, sources);
  return CloseOutput(out) == 0 && written ? 0 : 1;
}

int ExtractTranslations(const Options& options, const CitySources& sources,
                        const std::vector<NamedCity>& named) {
  std::vector<SourceTranslation> all;
  for (const auto& [language, path] : options.catalogues) {
    if (!ReadCatalogue(path, language, &all)) {
      Report(TranslateFormat("horiv-cities: cannot read the catalogue %s\n", {path}));
      return 1;
    }
  }
  FILE* out = OpenOutput(options);
  if (!out) return 1;
  const bool written = WriteTranslationExtract(out, NeededTranslations(sources, named, all));
  return CloseOutput(out) == 0 && written ? 0 : 1;
}

int WriteTranslatedNames(const Options& options, const std::vector<NamedCity>& named) {
  std::vector<SourceTranslation> translations;
  if (!ReadTranslationExtract(options.translations, &translations)) {
    Report(TranslateFormat("horiv-cities: cannot read the translations of %s\n",
                           {options.translations}));
    return 1;
  }
  const std::vector<TranslatedCity> cities = TranslateCities(named, translations, options.language);
  if (cities.empty()) {
    Report(TranslateFormat("horiv-cities: %s has no names in %s\n",
                           {options.translations, options.language}));
    return 1;
  }
  FILE* out = OpenOutput(options);
  if (!out) return 1;
  fprintf(out,
          "# The names of the HORIVAN city list in the language %s, one a line: the name of\n"
          "# cityname.txt, a tab, the name in that language; cities not named here keep their\n"
          "# name. Made by horiv-cities from the GNOME locations database's catalogues\n"
          "# (libgweather, GPL-2.0-or-later), as data/sources/citynames.tsv pins them.\n",
          options.language.c_str());
  for (const TranslatedCity& c : cities)
    fprintf(out, "%s\t%s\n", c.english.c_str(), c.translated.c_str());
  return CloseOutput(out);
}

int GenerateFromLocations(const Options& options) {
  CitySources sources;
  if (!ReadSources(options, options.locations, &sources)) return 1;
  const std::vector<NamedCity> named =
      NameCities(sources, kSharedCities, std::size(kSharedCities), stderr);
  for (const SourceZone& zone : sources.zones) {
    const bool reached = std::any_of(named.begin(), named.end(),
                                     [&](const NamedCity& c) { return c.zone == zone.zone; });
    if (zone.in1970 && !reached) {
      Report(TranslateFormat("horiv-cities: no city of the zone %s\n", {zone.zone}));
      return 1;
    }
  }
  if (!options.catalogues.empty()) return ExtractTranslations(options, sources, named);
  if (!options.language.empty()) return WriteTranslatedNames(options, named);
  std::vector<City> cities;
  for (const NamedCity& c : named)
    cities.push_back({c.name, c.zone, CityNameOf(c.zone) == c.name, &c});
  if (options.names) {
    FILE* out = OpenOutput(options);
    if (!out) return 1;
    for (const City& city : cities) fprintf(out, "%s,%s\n", city.name.c_str(), city.zone.c_str());
    return CloseOutput(out);
  }
  return WriteList(options, cities,
                   "# The cities are those of the GNOME locations database and of the zone "
                   "tables.\n");
}

// A city line as the dialogs store it: the offset parsed as a time of day, each rule number
// bounded to its list, a switch hour outside 0-23 read as 0.
ZoneFit StoredRules(const char* offsetText, const int16_t n[CITY_RULE_NUMBERS]) {
  int16_t hours, minutes, seconds;
  ParseTimeOfDay(offsetText, CITY_OFFSET_SIZE, &hours, &minutes, &seconds);
  ZoneFit fit = {};
  fit.baseMinutes = hours * 60 + minutes;
  auto bounded = [](int value, int limit) {
    return static_cast<int8_t>(value >= 0 && value <= limit ? value : 0);
  };
  DstRule* rules[2] = {&fit.start, &fit.end};
  for (int r = 0; r < 2; ++r) {
    rules[r]->month = bounded(n[r * 4], 12);
    rules[r]->day = bounded(n[r * 4 + 1], 31);
    rules[r]->week = bounded(n[r * 4 + 2], 5);
    rules[r]->weekday = bounded(n[r * 4 + 3], 7);
  }
  fit.start.hour = bounded(n[CITY_START_HOUR], 23);
  fit.end.hour = bounded(n[CITY_END_HOUR], 23);
  return fit;
}

// Scores every city of the list against the zone its line names, or for a line without a
// zone the zone of the city of that name. Fails when no city could be scored.
int Check(const Options& options, const std::vector<std::string>& zones) {
  const std::string& path = options.operands[0];
  FILE* file = OpenRegularFile(path.c_str(), "r");
  if (!file) {
    Report(TranslateFormat("horiv-cities: cannot read %s\n", {path}));
    return 1;
  }
  auto text = std::make_unique<CityText>();
  ReadCityText(file, text.get());
  fclose(file);
  std::vector<std::string> names;
  ForEachCityName(
      text.get(),
      [](void* context, const char* name) {
        static_cast<std::vector<std::string>*>(context)->push_back(name);
      },
      &names);

  std::map<std::string, std::string> known;
  for (const City& city : KnownCities(zones)) known[city.name] = city.zone;
  // The cities of a zone mostly share its rules, so each zone and rules are scored once; the
  // key is the line without the name. FALSE: the database has no such zone.
  std::map<std::string, std::pair<bool, Score>> scores;
  Score zoneSum, allSum;
  int zoneCount = 0, allCount = 0;
  for (const std::string& listed : names) {
    char name[CITY_LINE_PIECE + 1];
    snprintf(name, sizeof name, "%s", listed.c_str());
    char offsetText[CITY_OFFSET_SIZE];
    int16_t n[CITY_RULE_NUMBERS];
    char lineZone[CITY_ZONE_SIZE];
    LookUpCityText(text.get(), name, offsetText, n, lineZone);
    std::string zone = lineZone;
    if (zone.empty()) {
      const auto it = known.find(name);
      if (it == known.end()) {
        printf("%-24s %s\n", name, TranslateText("no zone of that name"));
        continue;
      }
      zone = it->second;
    }
    ZoneFit fit = StoredRules(offsetText, n);
    const std::string key = LineOf("", zone, fit);
    auto scored = scores.find(key);
    if (scored == scores.end()) {
      const bool inDatabase = ScoreZoneRules(zone.c_str(), options.fromYear, options.years, &fit);
      scored = scores.emplace(key, std::make_pair(inDatabase, ScoreOf(fit))).first;
    }
    const auto& [found, score] = scored->second;
    if (!found) {
      printf("%-24s %s\n", name,
             TranslateFormat("no zone %s in %s", {zone, ZoneDatabaseDir()}).c_str());
      continue;
    }
    PrintScore(stdout, name, zone.c_str(), score, options.fromYear, options.years);
    Add(allSum, score);
    ++allCount;
    if (CityNameOf(zone) == name) {
      Add(zoneSum, score);
      ++zoneCount;
    }
  }
  PrintOverall(stdout, false, zoneSum, options.fromYear, options.years, zoneCount);
  PrintOverall(stdout, true, allSum, options.fromYear, options.years, allCount);
  if (allCount == 0) {
    Report(TranslateFormat("horiv-cities: %s has no city of a known zone\n", {path}));
    return 1;
  }
  return 0;
}

void PrintUsage(FILE* to) {
  fputs(TranslateText(
            "usage: horiv-cities [-o FILE] [--zone ZONE]... [--from YEAR] [--years N] "
            "[--zone-table FILE]\n"
            "       horiv-cities --locations FILE [--names] [-o FILE] [--from YEAR] [--years N]\n"
            "       horiv-cities --extract LOCATIONS.XML [-o FILE] [--zone-table FILE]\n"
            "       horiv-cities --check [--from YEAR] [--years N] [--zone-table FILE] [--] FILE\n"
            "       horiv-cities --locations FILE --catalogue LANG=FILE.mo... [-o FILE]\n"
            "       horiv-cities --locations FILE --translations FILE --language LANG [-o FILE]\n"),
        to);
}

int Usage() {
  PrintUsage(stderr);
  return 2;
}

// Options and their values in any order; "--" ends the options, and what follows is taken
// as operands however it begins.
bool ParseArguments(int argc, char** argv, Options* options) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      options->operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options->help = true;
    } else if (arg == "--check") {
      options->check = true;
    } else if (arg == "-o" && hasValue) {
      options->output = argv[++i];
    } else if (arg == "--zone" && hasValue) {
      options->zones.push_back(argv[++i]);
    } else if (arg == "--from" && hasValue) {
      options->fromYear = atoi(argv[++i]);
    } else if (arg == "--years" && hasValue) {
      options->years = atoi(argv[++i]);
    } else if (arg == "--names") {
      options->names = true;
    } else if (arg == "--locations" && hasValue) {
      options->locations = argv[++i];
    } else if (arg == "--extract" && hasValue) {
      options->extractFrom = argv[++i];
    } else if (arg == "--zone-table" && hasValue) {
      options->zoneTable = argv[++i];
    } else if (arg == "--catalogue" && hasValue && strchr(argv[i + 1], '=') != nullptr) {
      const std::string value = argv[++i];
      const size_t equals = value.find('=');
      options->catalogues.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else if (arg == "--translations" && hasValue) {
      options->translations = argv[++i];
    } else if (arg == "--language" && hasValue) {
      options->language = argv[++i];
    } else {
      return false;
    }
  }
  // --check takes its list as the one operand; making a list takes none.
  // --check, --extract and --locations are modes of their own.
  const int modes = options->check + !options->extractFrom.empty() + !options->locations.empty();
  return options->operands.size() == (options->check ? 1u : 0u) && modes <= 1 &&
         !(options->check && (!options->zones.empty() || !options->output.empty())) &&
         !(!options->zones.empty() && modes > 0) &&
         !(options->names && options->locations.empty()) &&
         // The names in other languages are made of the cities of a locations list.
         (options->catalogues.empty() ||
          (!options->locations.empty() && !options->names && options->translations.empty())) &&
         options->language.empty() == options->translations.empty() &&
         (options->language.empty() || (!options->locations.empty() && !options->names));
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit fails the write that passes it, which the save reports; the signal
  // would end the program with nothing said.
  signal(SIGXFSZ, SIG_IGN);
  Options options;
  options.zoneTable = ZoneDatabaseDir() + "/zone1970.tab";
  options.fromYear = YearNow();
  if (!ParseArguments(argc, argv, &options)) return Usage();
  if (options.help) {
    PrintUsage(stdout);
    return fflush(stdout) == 0 ? 0 : 1;
  }
  if (options.years < kAimYears || options.years > 60 || options.fromYear < 1971 ||
      options.fromYear + options.years > 2100)
    return Usage();
  if (!options.extractFrom.empty()) return Extract(options);
  if (!options.locations.empty()) return GenerateFromLocations(options);
  std::vector<std::string> zones;
  if (!ReadZoneTable(options.zoneTable, &zones)) {
    Report(TranslateFormat("horiv-cities: cannot read %s\n", {options.zoneTable}));
    return 1;
  }
  if (options.check) return Check(options, zones);
  if (!options.zones.empty()) {
    for (const std::string& zone : options.zones) {
      if (std::find(zones.begin(), zones.end(), zone) == zones.end()) {
        Report(TranslateFormat("horiv-cities: %s is not in %s\n", {zone, options.zoneTable}));
        return 1;
      }
    }
    zones = options.zones;
  }
  return Generate(options, zones);
}
