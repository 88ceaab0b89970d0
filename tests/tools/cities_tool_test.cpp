// horiv-cities on zones with known rules: a northern zone with last-Sunday rules, a southern
// one, zones without daylight saving (one a half-hour zone), a half-hour zone with it, and
// zones that switch at midnight and at the end of a Saturday.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/city_list.h"

namespace {

std::string RunCommand(const std::string& command, int* status) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  *status = pclose(pipe);
  return out;
}

std::string RunTool(const std::string& arguments, int* status) {
  return RunCommand(std::string(HORIV_CITIES_PATH) + " " + arguments, status);
}

// The tool built for speed where the build is not: the same sources, for the whole list.
std::string RunListTool(const std::string& arguments, int* status) {
  return RunCommand(std::string(HORIV_LIST_CITIES_PATH) + " " + arguments, status);
}

std::string ReadAll(const std::string& path) {
  std::string content;
  if (FILE* f = fopen(path.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
    fclose(f);
  }
  return content;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The per-city percentage of the first two years in a report line.
double AimPercent(const std::string& report, const std::string& city) {
  for (const std::string& line : Lines(report)) {
    if (line.compare(0, city.size() + 1, city + " ") != 0) continue;
    size_t percent = line.find('%');
    size_t start = line.rfind(' ', percent);
    return atof(line.substr(start + 1, percent - start - 1).c_str());
  }
  return -1;
}

class CitiesTool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* tmp = getenv("HORIV_TEST_TMP");
    dir = std::string(tmp ? tmp : "/tmp");
    list = dir + "/cities-" + std::to_string(getpid()) + ".txt";
    int status = -1;
    report = RunTool("-o " + list +
                         " --from 2026 --zone Europe/Paris --zone Australia/Sydney"
                         " --zone Asia/Tokyo --zone Asia/Kolkata --zone America/St_Johns"
                         " --zone America/Santiago --zone America/Havana 2>&1",
                     &status);
    ASSERT_EQ(status, 0) << report;
    content = ReadAll(list);
  }
  static void TearDownTestSuite() { unlink(list.c_str()); }

  static std::string dir, list, report, content;
};
std::string CitiesTool::dir, CitiesTool::list, CitiesTool::report, CitiesTool::content;

TEST_F(CitiesTool, FitsTheKnownRulesAndSwitchHoursOfEachZone) {
  std::map<std::string, std::string> lines;
  for (const std::string& line : Lines(content))
    if (line[0] != '#') lines[line.substr(0, line.find(','))] = line;
  // Start hours in standard time, end hours in daylight time, 0 for an end at 24:00.
  const std::pair<const char*, const char*> expected[] = {
      {"Paris", "Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris"},
      {"Monaco", "Monaco,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris"},  // a city sharing the zone
      {"Sydney", "Sydney,+10:00,10,0,1,1,4,0,1,1,2,3,Australia/Sydney"},
      {"Tokyo", "Tokyo,+9:00,0,0,0,0,0,0,0,0,0,0,Asia/Tokyo"},
      {"Kolkata", "Kolkata,+5:30,0,0,0,0,0,0,0,0,0,0,Asia/Kolkata"},
      {"St Johns", "St Johns,-3:30,3,0,2,1,11,0,1,1,2,2,America/St_Johns"},
      {"Santiago", "Santiago,-4:00,9,0,1,1,4,0,1,7,0,0,America/Santiago"},
      {"Havana", "Havana,-5:00,3,0,2,1,11,0,1,1,0,1,America/Havana"},
  };
  for (const auto& [city, line] : expected) EXPECT_EQ(lines[city], line);
  EXPECT_EQ(lines.size(), 14u);  // the seven zones and the seven cities that share them

  for (const auto& [city, line] : expected) EXPECT_EQ(AimPercent(report, city), 100.0) << city;
}

// Whether the text is UTF-8 without control characters.
bool PrintableUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t more = 0;  // continuation bytes; an overlong two-byte lead is refused
    if (c >= 0xC2 && c < 0xE0)
      more = 1;
    else if (c >= 0xE0 && c < 0xF0)
      more = 2;
    else if (c >= 0xF0 && c < 0xF5)
      more = 3;
    else if (c >= 0x80 || c < 0x20 || c == 0x7f)
      return false;
    if (i + more >= text.size() && more > 0) return false;
    for (size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += more + 1;
  }
  return true;
}

// Every name sorted, printable UTF-8, without '_' or comma, under 40 bytes, and found by the
// dialogs' lookup; returns how many there are. The list sorts accents as their letters and
// skips marks, so the order is checked among the names of plain letters and spaces.
size_t CheckNames(const std::string& content) {
  auto text = std::make_unique<CityText>();
  text->length = std::min(content.size(), static_cast<size_t>(CITY_TEXT_LIMIT));
  memcpy(text->text, content.data(), text->length);
  text->text[text->length] = '\0';
  std::vector<std::string> names;
  ForEachCityName(
      text.get(),
      [](void* context, const char* name) {
        static_cast<std::vector<std::string>*>(context)->push_back(name);
      },
      &names);
  std::vector<std::string> plain;
  std::copy_if(names.begin(), names.end(), std::back_inserter(plain), [](const std::string& n) {
    return std::all_of(n.begin(), n.end(), [](char c) { return isalpha(c) || c == ' '; });
  });
  EXPECT_TRUE(
      std::is_sorted(plain.begin(), plain.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
      }));
  for (const std::string& name : names) {
    EXPECT_LT(name.size(), 40u);
    EXPECT_EQ(name.find('_'), std::string::npos);
    EXPECT_TRUE(PrintableUtf8(name)) << name;
    char buffer[CITY_LINE_PIECE + 1];
    snprintf(buffer, sizeof buffer, "%s", name.c_str());
    char offset[CITY_OFFSET_SIZE];
    int16_t numbers[CITY_RULE_NUMBERS];
    EXPECT_TRUE(LookUpCityText(text.get(), buffer, offset, numbers)) << name;
  }
  return names.size();
}

TEST_F(CitiesTool, WritesSortedNamesThatTheDialogsCanLookUp) {
  EXPECT_EQ(CheckNames(content), 14u);
  EXPECT_GE(CheckNames(ReadAll(HORIV_SOURCE_CITY_LIST)), 3000u);  // the bundled list
}

// The name and zone of every city line: the zone ends the line or the part before its
// carriage return.
std::vector<std::string> NamesAndZones(const std::string& list) {
  std::vector<std::string> cities;
  for (std::string line : Lines(list)) {
    line.erase(std::min(line.find('\r'), line.size()));
    if (line.empty() || line[0] == '#') continue;
    cities.push_back(line.substr(0, line.find(',')) + "," + line.substr(line.rfind(',') + 1));
  }
  return cities;
}

std::string HeaderField(const std::string& list, const char* before) {
  const size_t at = list.find(before);
  if (at == std::string::npos) return "";
  const size_t start = at + strlen(before);
  return list.substr(start, list.find_first_of(" ,-\n", start) - start);
}

// The bundled list is what the generator makes from the pinned extract. The cities and zones
// depend on the extract alone and are compared always; the fitted rules depend on the
// system's time-zone database too, so the whole text is compared only when that is the
// version the list was made with.
TEST_F(CitiesTool, TheBundledListIsWhatThePinnedInputsMake) {
  const std::string bundled = ReadAll(HORIV_SOURCE_CITY_LIST);
  int status = -1;
  const std::string names =
      RunTool(std::string("--locations ") + HORIV_SOURCE_LOCATIONS + " --names", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Lines(names), NamesAndZones(bundled));

  const std::string version = HeaderField(bundled, "time-zone database ");
  const char* tzDir = getenv("TZDIR");
  const std::string zi =
      ReadAll(std::string(tzDir && *tzDir ? tzDir : "/usr/share/zoneinfo") + "/tzdata.zi");
  if (version.empty() || HeaderField(zi, "# version ") != version) {
    GTEST_SKIP() << "the system's tzdata is not " << version << ": rules not compared";
  }
  const std::string made =
      RunListTool(std::string("--locations ") + HORIV_SOURCE_LOCATIONS + " --from " +
                      HeaderField(bundled, "fitted over ") + " 2>/dev/null",
                  &status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(made == bundled) << "data/cityname.txt differs from what horiv-cities makes";
}

// Each language's table of names is what the generator makes of the pinned translations, and
// names cities of the list, each in a name a record can hold that no other city has.
TEST_F(CitiesTool, TheNameTablesAreWhatThePinnedTranslationsMake) {
  const std::vector<std::string> cities = NamesAndZones(ReadAll(HORIV_SOURCE_CITY_LIST));
  std::set<std::string> names;
  for (const std::string& city : cities) names.insert(city.substr(0, city.find(',')));
  for (const char* language : {"de", "fr", "es", "pt_BR", "ja", "zh_CN"}) {
    SCOPED_TRACE(language);
    const std::string path = std::string(HORIV_SOURCE_DATA) + "/cityname-" + language + ".tab";
    const std::string bundled = ReadAll(path);
    int status = -1;
    const std::string made =
        RunTool(std::string("--locations ") + HORIV_SOURCE_LOCATIONS + " --translations " +
                    HORIV_SOURCE_TRANSLATIONS + " --language " + language,
                &status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(made == bundled) << path << " differs from what horiv-cities makes";
    std::set<std::string> translated;
    for (const std::string& line : Lines(bundled)) {
      if (line[0] == '#') continue;
      const size_t tab = line.find('\t');
      ASSERT_NE(tab, std::string::npos) << line;
      const std::string english = line.substr(0, tab), name = line.substr(tab + 1);
      EXPECT_EQ(names.count(english), 1u) << line;
      EXPECT_EQ(names.count(name), 0u) << line;
      EXPECT_TRUE(translated.insert(name).second) << line;
      EXPECT_LT(name.size(), 40u) << line;
      EXPECT_TRUE(PrintableUtf8(name)) << line;
    }
    EXPECT_GT(translated.size(), 400u);
  }
}

// What people look for is there, shared names are told apart, and the last parts of zone
// names are no city of their own.
TEST_F(CitiesTool, TheBundledListHoldsTheCitiesPeopleLookFor) {
  std::set<std::string> names, zones;
  const std::vector<std::string> cities = NamesAndZones(ReadAll(HORIV_SOURCE_CITY_LIST));
  const std::set<std::string> listed(cities.begin(), cities.end());
  for (const std::string& city : cities) {
    names.insert(city.substr(0, city.find(',')));
    zones.insert(city.substr(city.find(',') + 1));
  }
  const struct {
    const char* name;
    const char* zone;
  } present[] = {
      {"Reykjavík", "Atlantic/Reykjavik"},
      {"Doha", "Asia/Qatar"},
      {"Quito", "America/Guayaquil"},
      {"Suva", "Pacific/Fiji"},
      {"Abuja", "Africa/Lagos"},
      {"Lahore", "Asia/Karachi"},
      {"Edinburgh", "Europe/London"},
      {"Barcelona (Spain)", "Europe/Madrid"},
      {"Hamburg", "Europe/Berlin"},
      {"Bratislava", "Europe/Bratislava"},
      {"Valletta", "Europe/Malta"},
      {"Busan", "Asia/Seoul"},
      {"Shenzhen", "Asia/Shanghai"},
      {"Portland (Oregon)", "America/Los_Angeles"},
      {"Portland (Maine)", "America/New_York"},
      {"São Paulo", "America/Sao_Paulo"},
      {"Zürich", "Europe/Zurich"},
      {"London", "Europe/London"},
      {"Knox (Indiana)", "America/Indiana/Knox"},
      {"Addis Ababa", "Africa/Addis_Ababa"},
  };
  for (const auto& city : present)
    EXPECT_EQ(listed.count(std::string(city.name) + "," + city.zone), 1u) << city.name;
  for (const char* leftover : {"Knox", "Center", "Beulah", "Vevay", "New Salem", "Portland",
                               "Sao Paulo", "NSW", "Knox IN"})
    EXPECT_EQ(names.count(leftover), 0u) << leftover;

  // Every zone of zone1970.tab, as the extract pins it, is reached.
  size_t zones1970 = 0;
  for (const std::string& line : Lines(ReadAll(HORIV_SOURCE_LOCATIONS))) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    if (fields.size() < 5 || fields[0] != "zone" || fields[4] != "1970") continue;
    const std::string& zone = fields[1];
    EXPECT_EQ(zones.count(zone), 1u) << zone;
    ++zones1970;
  }
  EXPECT_GT(zones1970, 300u);
}

std::unique_ptr<CityText> TextOf(const std::string& content) {
  auto text = std::make_unique<CityText>();
  text->length = std::min(content.size(), static_cast<size_t>(CITY_TEXT_LIMIT));
  memcpy(text->text, content.data(), text->length);
  text->text[text->length] = '\0';
  return text;
}

// Each city of the bundled list gives its place, and the list without the places, as a
// reader of today's lines sees it, gives every city the same offset, rules and zone.
TEST_F(CitiesTool, TheBundledListPlacesItsCitiesAndReadsAsBefore) {
  const std::string bundled = ReadAll(HORIV_SOURCE_CITY_LIST);
  ASSERT_LT(bundled.size(), static_cast<size_t>(CITY_TEXT_LIMIT));
  std::string older;
  for (const std::string& line : Lines(bundled)) older += line.substr(0, line.find('\r')) + "\n";
  auto text = TextOf(bundled);
  auto olderText = TextOf(older);
  std::vector<CityEntry> entries, olderEntries;
  const auto collect = [](void* context, const CityEntry* entry) {
    static_cast<std::vector<CityEntry>*>(context)->push_back(*entry);
  };
  ForEachCityEntry(text.get(), collect, &entries);
  ForEachCityEntry(olderText.get(), collect, &olderEntries);
  ASSERT_EQ(entries.size(), olderEntries.size());
  size_t located = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const CityEntry& e = entries[i];
    const CityEntry& o = olderEntries[i];
    EXPECT_STREQ(e.name, o.name);
    EXPECT_STREQ(e.offset, o.offset) << e.name;
    EXPECT_EQ(memcmp(e.numbers, o.numbers, sizeof e.numbers), 0) << e.name;
    EXPECT_STREQ(e.zone, o.zone) << e.name;
    EXPECT_NE(e.zone[0], '\0') << e.name;
    EXPECT_FALSE(o.place.located);
    located += e.place.located;
  }
  EXPECT_GT(located, entries.size() - 50);  // a few old spellings of zones have no place

  const struct {
    const char* name;
    double latitude, longitude;
    const char *state, *country;
  } places[] = {
      {"Tokyo", 35.685, 139.7514, "", "Japan"},
      {"Portland (Oregon)", 45.5235, -122.6762, "Oregon", "United States"},
      {"Reykjav\xC3\xADk", 64.15, -21.95, "", "Iceland"},
      {"Longyearbyen", 78.2167, 15.6333, "", "Svalbard and Jan Mayen"},
      {"McMurdo", -77.8333, 166.6, "", "Antarctica"},  // a city of the zone table alone
  };
  for (const auto& p : places) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const CityEntry& e) { return strcmp(e.name, p.name) == 0; });
    ASSERT_NE(it, entries.end()) << p.name;
    EXPECT_TRUE(it->place.located) << p.name;
    EXPECT_NEAR(it->place.latitude, p.latitude, 0.05) << p.name;
    EXPECT_NEAR(it->place.longitude, p.longitude, 0.05) << p.name;
    EXPECT_STREQ(it->place.state, p.state) << p.name;
    EXPECT_STREQ(it->place.country, p.country) << p.name;
  }
}

std::string WriteFile(const std::string& dir, const std::string& name, const std::string& content) {
  std::string path = dir + "/" + name + "-" + std::to_string(getpid());
  if (FILE* f = fopen(path.c_str(), "w")) {
    fputs(content.c_str(), f);
    fclose(f);
  }
  return path;
}

TEST_F(CitiesTool, CheckMeasuresAListTheSameWay) {
  int status = -1;
  std::string check = RunTool("--check " + list + " --from 2026", &status);
  EXPECT_EQ(status, 0);
  for (const char* city : {"Paris", "Sydney", "Tokyo", "Kolkata", "St Johns", "Santiago"})
    EXPECT_EQ(AimPercent(check, city), AimPercent(report, city)) << city;
  EXPECT_NE(check.find("overall (14 cities)"), std::string::npos) << check;

  // A list with a wrong rule and a city of no zone.
  std::string other = WriteFile(dir, "cities-other", "Atlantis,+1:00\nTokyo,+8:00\n");
  check = RunTool("--check " + other, &status);
  unlink(other.c_str());
  EXPECT_EQ(status, 0);
  EXPECT_NE(check.find("Atlantis                 no zone"), std::string::npos) << check;
  EXPECT_EQ(AimPercent(check, "Tokyo"), 0.0);
}

// The switch hours and the zone come from the line; a line without them is read as a list
// written before switch hours: at the day boundaries, under the zone of the city's name.
TEST_F(CitiesTool, CheckReadsTheSwitchHoursAndTheZoneOfEachLine) {
  const std::string path = WriteFile(dir, "cities-hours",
                                     "Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris\n"
                                     "Lyon,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris\n"
                                     "Sydney,+10:00,10,0,1,1,4,0,1,1\n"
                                     "Monaco,+1:00,3,0,5,1,10,0,5,1,0,0\n"
                                     "Havana,-5:00,3,0,2,1,11,0,1,1,0,1\n"
                                     "Santiago,-4:00,9,0,1,1,4,0,1,7,99,24,America/Santiago\n"
                                     "Nowhere,+1:00,0,0,0,0,0,0,0,0,0,0,Nowhere/Atlantis\n");
  int status = -1;
  const std::string check = RunTool("--check " + path + " --from 2026 --years 2", &status);
  unlink(path.c_str());
  EXPECT_EQ(status, 0);
  const struct {
    const char* city;
    bool exact;
  } cases[] = {
      {"Paris", true},    // the hours of the line
      {"Lyon", true},     // a name of no zone, under the zone the line names
      {"Sydney", false},  // no hours: the switches at the day boundaries
      {"Monaco", false},  // hours 0: the same
      {"Havana", true},
      {"Santiago", true},  // hours outside the lists read as 0, which are Santiago's
  };
  for (const auto& c : cases) {
    const double percent = AimPercent(check, c.city);
    EXPECT_GT(percent, 98.0) << c.city;
    EXPECT_EQ(percent == 100.0, c.exact) << c.city << "\n" << check;
  }
  EXPECT_NE(check.find("Nowhere                  no zone Nowhere/Atlantis"), std::string::npos)
      << check;
}

TEST_F(CitiesTool, CheckFailsWhenItScoresNoCity) {
  const std::string empty = WriteFile(dir, "cities-empty", "");
  const std::string unknown = WriteFile(dir, "cities-unknown", "# no cities\nAtlantis,+1:00\n");
  const std::string missing =
      WriteFile(dir, "cities-missing", "Atlantis,+1:00,0,0,0,0,0,0,0,0,0,0,Nowhere/Atlantis\n");
  for (const std::string& path : {empty, unknown, missing}) {
    int status = 0;
    RunTool("--check " + path + " 2>/dev/null", &status);
    EXPECT_NE(status, 0) << path;
    unlink(path.c_str());
  }
}

// The messages, the figures' words and the usage come in the user's language; the C locale
// keeps the English byte for byte. --help shows the usage on standard output and succeeds.
TEST_F(CitiesTool, SpeaksTheUsersLanguageAndTheCLocaleKeepsTheEnglish) {
  const std::string path = WriteFile(dir, "cities-language", "Atlantis,+1:00\nTokyo,+9:00\n");
  const std::string tool = std::string(HORIV_CITIES_PATH) + " ";
  const std::string english = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C " + tool;
  const std::string german = "env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=de " + tool;
  const std::string check = "--check " + path + " --from 2026 --years 2 2>&1";
  const struct {
    std::string command;
    int exit;
    std::vector<std::string> shown;
  } cases[] = {
      {english + check,
       0,
       {"Atlantis                 no zone of that name\n",
        "\noverall (1 cities): 2026-2027 100.000%, 2026-2027 100.000%\n"}},
      {german + check,
       0,
       {"Atlantis                 keine Zone dieses Namens\n",
        "\ninsgesamt (1 Städte): 2026-2027 100.000%, 2026-2027 100.000%\n"}},
      {english + "--zone Nowhere/Atlantis 2>&1", 1, {"horiv-cities: Nowhere/Atlantis is not in "}},
      {german + "--zone Nowhere/Atlantis 2>&1",
       1,
       {"horiv-cities: Nowhere/Atlantis steht nicht in "}},
      {english + "--help 2>/dev/null", 0, {"usage: horiv-cities [-o FILE]", "--language LANG"}},
      {german + "--help 2>/dev/null", 0, {"Aufruf: horiv-cities [-o DATEI]", "--language SPRACHE"}},
      {english + "--bogus 2>&1", 2, {"usage: horiv-cities [-o FILE]"}},
  };
  for (const auto& c : cases) {
    int status = -1;
    const std::string out = RunCommand(c.command, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exit) << c.command << "\n" << out;
    for (const std::string& text : c.shown)
      EXPECT_NE(out.find(text), std::string::npos) << c.command << "\n" << out;
  }
  unlink(path.c_str());
}

// "--" ends the options, so a list whose name begins with "-" can be checked.
TEST_F(CitiesTool, TakesTheListAfterTheEndOfTheOptions) {
  const std::string path = WriteFile(dir, "-cities", "Tokyo,+9:00\n");
  const std::string name = path.substr(path.rfind('/') + 1);
  int status = -1;
  const std::string check = RunCommand(
      "cd " + dir + " && " + HORIV_CITIES_PATH + " --from 2026 --check -- " + name + " 2>&1",
      &status);
  unlink(path.c_str());
  EXPECT_EQ(status, 0) << check;
  EXPECT_EQ(AimPercent(check, "Tokyo"), 100.0) << check;
}

TEST_F(CitiesTool, RefusesWhatItCannotDo) {
  const std::string notXml = WriteFile(dir, "cities-not-xml", "city\tParis\t\tFrance\tFR\n");
  for (const std::string& arguments : std::vector<std::string>{
           "--extract " + notXml + " -o /dev/null",    // the extract is made of the XML only
           "--locations " + notXml + " -o /dev/null",  // a line of no kind
           "--locations /nonexistent/Locations.xml -o /dev/null",
           "--names -o /dev/null",                            // names of what
           "--locations " + notXml + " --zone Europe/Paris",  // the cities pick the zones
           "--locations " + notXml + " --check " + notXml}) {
    int status = 0;
    RunTool(arguments + " 2>/dev/null", &status);
    EXPECT_NE(status, 0) << arguments;
  }
  unlink(notXml.c_str());
  int status = 0;
  RunTool("--zone Nowhere/Atlantis -o /dev/null 2>/dev/null", &status);
  EXPECT_NE(status, 0);
  RunTool("--years 0 2>/dev/null", &status);
  EXPECT_NE(status, 0);
  RunTool("--check /nonexistent/cityname.txt 2>/dev/null", &status);
  EXPECT_NE(status, 0);
}

// A device or a FIFO given for a file to read is refused at once instead of read forever or
// waited on.
TEST_F(CitiesTool, ReadsOnlyRegularFiles) {
  const std::string fifo = dir + "/cities-fifo-" + std::to_string(getpid());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string list = WriteFile(dir, "cities-tokyo", "Tokyo,+9:00\n");
  for (const std::string& arguments : std::vector<std::string>{
           "--zone-table /dev/urandom -o /dev/null", "--zone-table " + fifo + " -o /dev/null",
           "--zone-table /dev/urandom --check " + list, "--check /dev/urandom", "--check " + fifo,
           "--zone-table /dev/zero -o /dev/null"}) {
    int status = 0;
    RunTool(arguments + " 2>/dev/null", &status);
    EXPECT_NE(status, 0) << arguments;
  }
  unlink(fifo.c_str());
  unlink(list.c_str());
}

// A zone table line longer than a line of such a table is left out whole: its tail is not
// read as a line of its own.
TEST_F(CitiesTool, LeavesOutAnOverlongZoneTableLine) {
  const std::string table = WriteFile(dir, "cities-table",
                                      "JP\t+353916+1394441\tAsia/Tokyo\n" + std::string(1100, 'x') +
                                          "\tXX\tNowhere/Atlantis\n" + std::string(3000, 'y') +
                                          "\nFR\t+4852+00220\tEurope/Paris\n");
  int status = -1;
  const std::string out = RunTool("--from 2026 --years 2 --zone-table " + table + " 2>&1", &status);
  unlink(table.c_str());
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\nTokyo,+9:00,"), std::string::npos) << out;
  EXPECT_NE(out.find("\nParis,+1:00,"), std::string::npos) << out;  // the line after the long ones
  EXPECT_EQ(out.find("Atlantis"), std::string::npos) << out;
}

}  // namespace
