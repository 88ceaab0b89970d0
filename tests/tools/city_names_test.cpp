// The city list's names: cities of the locations database joined with the cities the zone
// tables and the hand list name, shared names told apart, leftovers of zone names qualified,
// and the locations database read safely whatever it holds.
#include "tools/city_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tools/city_sources.h"
#include "tools/city_translations.h"

namespace {

std::map<std::string, std::string> ZonesByName(const std::vector<NamedCity>& cities) {
  std::map<std::string, std::string> byName;
  for (const NamedCity& c : cities) byName[c.name] = c.zone;
  return byName;
}

CitySources Fixture() {
  CitySources s;
  s.cities = {
      {"Portland", "Oregon", "United States", "US", "America/Los_Angeles", "", "", ""},
      {"Portland", "Maine", "United States", "US", "America/New_York", "", "", ""},
      {"London", "England", "United Kingdom", "GB", "Europe/London", "", "", ""},
      {"London", "Ontario", "Canada", "CA", "America/Toronto", "", "", ""},
      {"São Paulo", "", "Brazil", "BR", "America/Sao_Paulo", "", "", ""},
      {"Córdoba", "", "Argentina", "AR", "America/Argentina/Buenos_Aires", "", "", ""},
      {"Córdoba", "", "Spain", "ES", "Europe/Madrid", "", "", ""},
      {"Kiev", "", "Ukraine", "UA", "Europe/Kiev", "", "", ""},  // a link: offered under its zone
      {"Wake Island, Wake Island Army Airfield Airport", "", "United States Minor Outlying Islands",
       "UM", "Pacific/Wake", "", "", ""},
      {"Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch", "", "United Kingdom", "GB",
       "Europe/London", "", "", ""},
      {"Zürich", "", "Switzerland", "CH", "Europe/Zurich", "", "", ""},
      {"Zug", "", "Switzerland", "CH", "Europe/Zurich", "", "", ""},
      {"St. Louis", "Missouri", "United States", "US", "America/Chicago", "", "", ""},
      {"St Lucia", "", "Saint Lucia", "LC", "America/St_Lucia", "", "", ""},
  };
  s.zones = {
      {"Europe/London", "GB", "Britain (UK)", true, "", ""},
      {"America/Sao_Paulo", "BR", "Brazil", true, "", ""},
      {"America/Argentina/Cordoba", "AR", "Argentina", true, "", ""},
      {"America/Indiana/Knox", "US", "United States", true, "", ""},
      {"America/Indiana/Indianapolis", "US", "United States", true, "", ""},
      {"Africa/Addis_Ababa", "ET", "Ethiopia", false, "", ""},
      {"Europe/Kyiv", "UA", "Ukraine", true, "", ""},
  };
  s.links = {{"America/Indianapolis", "America/Indiana/Indianapolis"},
             {"Australia/NSW", "Australia/Sydney"},
             {"Australia/Queensland", "Australia/Brisbane"},
             {"Asia/Calcutta", "Asia/Kolkata"},
             {"Europe/Kiev", "Europe/Kyiv"},
             {"US/Eastern", "America/New_York"}};
  return s;
}

TEST(CityNames, JoinsTheSourcesAndTellsSharedNamesApart) {
  const HandCity hand[] = {{"Addis Ababa", "Africa/Nairobi"},
                           {"Washington DC", "America/New_York"}};
  FILE* report = tmpfile();
  ASSERT_NE(report, nullptr);
  const std::vector<NamedCity> cities = NameCities(Fixture(), hand, std::size(hand), report);
  const std::map<std::string, std::string> byName = ZonesByName(cities);
  const std::pair<const char*, const char*> expected[] = {
      {"Portland (Oregon)", "America/Los_Angeles"},  // one country: the state
      {"Portland (Maine)", "America/New_York"},
      {"London", "Europe/London"},  // the city its zone names keeps the bare name
      {"London (Canada)", "America/Toronto"},
      {"São Paulo", "America/Sao_Paulo"},        // the zone's "Sao Paulo" is the same city
      {"Córdoba", "America/Argentina/Cordoba"},  // joined in its country, under its own zone
      {"Córdoba (Spain)", "Europe/Madrid"},
      {"Kiev", "Europe/Kyiv"},
      {"Kyiv", "Europe/Kyiv"},
      {"Knox (Indiana)", "America/Indiana/Knox"},        // a zone's leftover takes its state
      {"Indianapolis", "America/Indiana/Indianapolis"},  // known alone by its link
      {"Calcutta", "Asia/Kolkata"},
      {"Addis Ababa", "Africa/Addis_Ababa"},  // the hand city is the zone's
      {"Washington DC", "America/New_York"},
      {"Wake Island", "Pacific/Wake"},
  };
  for (const auto& [name, zone] : expected) {
    const auto it = byName.find(name);
    ASSERT_NE(it, byName.end()) << name;
    EXPECT_EQ(it->second, zone) << name;
  }
  for (const char* absent : {"Portland", "Knox", "Sao Paulo", "Cordoba", "NSW", "Queensland",
                             "Eastern", "Indianapolis (Indiana)"})
    EXPECT_EQ(byName.count(absent), 0u) << absent;
  EXPECT_EQ(cities.size(), 19u);
  for (const NamedCity& c : cities) {
    EXPECT_LE(c.name.size(), kCityNameBytes) << c.name;
    EXPECT_EQ(c.name.find(','), std::string::npos) << c.name;
  }
  // The name too long for a record is left out and said.
  rewind(report);
  char line[256] = "";
  ASSERT_NE(fgets(line, sizeof line, report), nullptr);
  EXPECT_NE(strstr(line, "Llanfair"), nullptr) << line;
  fclose(report);
}

TEST(CityNames, SortsAsPeopleLookForThem) {
  const std::vector<NamedCity> cities = NameCities(Fixture(), nullptr, 0, stderr);
  std::vector<std::string> names;
  for (const NamedCity& c : cities) names.push_back(c.name);
  const auto at = [&](const char* name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  const std::pair<const char*, const char*> inOrder[] = {
      {"St. Louis", "St Lucia"},  // the marks are not letters
      {"Zug", "Zürich"},          // ü as u
      {"Córdoba", "Córdoba (Spain)"},
      {"Calcutta", "Córdoba"},
  };
  for (const auto& [before, after] : inOrder) EXPECT_LT(at(before), at(after)) << before;
}

TEST(CityNames, FoldsCaseAccentsAndMarks) {
  const std::pair<const char*, const char*> cases[] = {
      {"São Paulo", "sao paulo"}, {"St. John's", "st johns"}, {"Saint-Denis", "saint denis"},
      {"Łódź", "lodz"},           {"Zürich", "zurich"},       {"東京", "東京"},
      {"\xC3", "\xC3"},  // a lead byte at the end is kept, not read past
  };
  for (const auto& [name, folded] : cases) EXPECT_EQ(FoldedName(name), folded) << name;
}

std::string WriteTemp(const std::string& content) {
  const char* tmp = getenv("HORIV_TEST_TMP");
  static int serial = 0;
  std::string path = std::string(tmp ? tmp : "/tmp") + "/city-sources-" + std::to_string(getpid()) +
                     "-" + std::to_string(serial++);
  FILE* f = fopen(path.c_str(), "w");
  if (f) {
    fputs(content.c_str(), f);
    fclose(f);
  }
  return path;
}

const char kXml[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<gweather format=\"1.0\">\n"
    "<region><_name>Europe</_name>\n"
    " <country><_name>Switzerland</_name><iso-code>CH</iso-code>\n"
    "  <timezones><timezone id=\"Europe/Zurich\" /></timezones>\n"
    "  <location><name>Kloten</name><code>LSZH</code>"
    "<coordinates>47.45 8.55</coordinates></location>\n"
    "  <!-- <city><_name>Commented</_name></city> -->\n"
    "  <city><_name>Z&apos;rich &amp; co</_name><name xml:lang=\"de\">Zürich</name></city>\n"
    " </country>\n"
    " <country><_name>United States</_name><iso-code>US</iso-code>\n"
    "  <timezones><timezone id=\"America/New_York\"><obsoletes>US/Eastern</obsoletes></timezone>"
    "<timezone id=\"America/Chicago\" /></timezones>\n"
    "  <state><_name>Maine</_name><tz-hint>America/New_York</tz-hint>\n"
    "   <city><_name msgctxt=\"City in Maine, United &amp; States\">Portland</_name>"
    "<coordinates>43.661471 -70.255326</coordinates></city></state>\n"
    "  <state><_name>Illinois</_name>\n"
    "   <city><_name>Chicago</_name><tz-hint>America/Chicago</tz-hint></city>\n"
    "   <city><_name>Nowhere</_name></city></state>\n"  // no zone anywhere: left out
    " </country>\n</region>\n</gweather>\n";

TEST(CitySources, ReadsTheCitiesOfALocationsDatabase) {
  const std::string path = WriteTemp(kXml);
  std::vector<SourceCity> cities;
  ASSERT_TRUE(ReadLocationsXml(path, &cities));
  ASSERT_EQ(cities.size(), 3u);
  const struct {
    const char *name, *state, *country, *iso, *zone, *latitude, *longitude, *context;
  } expected[] = {// The coordinates of an airport in the country are not the city's.
                  {"Z'rich & co", "", "Switzerland", "CH", "Europe/Zurich", "", "", ""},
                  {"Portland", "Maine", "United States", "US", "America/New_York", "43.661471",
                   "-70.255326", "City in Maine, United & States"},
                  {"Chicago", "Illinois", "United States", "US", "America/Chicago", "", "", ""}};
  for (size_t i = 0; i < cities.size(); ++i) {
    EXPECT_EQ(cities[i].name, expected[i].name);
    EXPECT_EQ(cities[i].state, expected[i].state);
    EXPECT_EQ(cities[i].country, expected[i].country);
    EXPECT_EQ(cities[i].iso, expected[i].iso);
    EXPECT_EQ(cities[i].zone, expected[i].zone);
    EXPECT_EQ(cities[i].latitude, expected[i].latitude);
    EXPECT_EQ(cities[i].longitude, expected[i].longitude);
    EXPECT_EQ(cities[i].context, expected[i].context);
  }
  EXPECT_TRUE(LooksLikeXml(path));
  unlink(path.c_str());
}

// Cut anywhere, the database gives the cities before the cut and nothing read past its end.
TEST(CitySources, ReadsACutDatabaseWithinItsText) {
  const std::string xml = kXml;
  size_t last = 0;
  for (size_t cut = 0; cut <= xml.size(); ++cut) {
    const std::string path = WriteTemp(xml.substr(0, cut));
    std::vector<SourceCity> cities;
    ReadLocationsXml(path, &cities);
    EXPECT_GE(cities.size(), last) << cut;
    last = cities.size();
    unlink(path.c_str());
  }
  EXPECT_EQ(last, 3u);
}

TEST(CitySources, TheExtractReadsBackWhatItWrites) {
  CitySources sources = Fixture();
  sources.tzVersion = "2025b";
  sources.cities[1].latitude = "43.661471";
  sources.cities[1].longitude = "-70.255326";
  sources.cities[1].context = "City in Maine, United States";
  sources.zones[0].latitude = "51.508333";
  sources.zones[0].longitude = "-0.125278";
  const std::string path = WriteTemp("");
  FILE* out = fopen(path.c_str(), "w");
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(WriteExtract(out, sources));
  fclose(out);
  CitySources back;
  ASSERT_TRUE(ReadExtract(path, &back));
  unlink(path.c_str());
  EXPECT_EQ(back.tzVersion, "2025b");
  EXPECT_EQ(ZonesByName(NameCities(back, nullptr, 0, stderr)).size(),
            ZonesByName(NameCities(sources, nullptr, 0, stderr)).size());
  ASSERT_EQ(back.cities.size(), sources.cities.size());
  EXPECT_EQ(back.cities[0].state, "Oregon");
  for (size_t i = 0; i < back.cities.size(); ++i) {
    EXPECT_EQ(back.cities[i].latitude, sources.cities[i].latitude) << i;
    EXPECT_EQ(back.cities[i].longitude, sources.cities[i].longitude) << i;
    EXPECT_EQ(back.cities[i].context, sources.cities[i].context) << i;
  }
  EXPECT_EQ(back.links, sources.links);
  ASSERT_EQ(back.zones.size(), sources.zones.size());
  EXPECT_FALSE(back.zones[5].in1970);
  EXPECT_EQ(back.zones[0].latitude, "51.508333");
  EXPECT_EQ(back.zones[0].longitude, "-0.125278");
  EXPECT_EQ(back.zones[1].latitude, "");

  // The named cities carry the place of their sources: a city's own, else its zone's.
  std::map<std::string, NamedCity> named;
  for (const NamedCity& c : NameCities(back, nullptr, 0, stderr)) named[c.name] = c;
  EXPECT_EQ(named["Portland (Maine)"].latitude, "43.661471");
  EXPECT_EQ(named["Portland (Maine)"].state, "Maine");
  EXPECT_EQ(named["Portland (Maine)"].country, "United States");
  EXPECT_EQ(named["Portland (Maine)"].base, "Portland");
  EXPECT_EQ(named["Portland (Maine)"].qualifier, "Maine");
  EXPECT_EQ(named["London"].longitude, "-0.125278");  // the city has none: the zone's
  EXPECT_EQ(named["London"].qualifier, "");
}

// An extract made before coordinates reads as cities and zones without them.
TEST(CitySources, ReadsAnExtractWithoutCoordinates) {
  const std::string path = WriteTemp(
      "zone\tEurope/Paris\tFR\tFrance\t1970\n"
      "city\tParis\t\tFrance\tFR\tEurope/Paris\n");
  CitySources sources;
  EXPECT_TRUE(ReadExtract(path, &sources));
  unlink(path.c_str());
  ASSERT_EQ(sources.cities.size(), 1u);
  EXPECT_EQ(sources.cities[0].latitude, "");
  EXPECT_EQ(sources.zones[0].longitude, "");
}

// The zone tables' places, degrees and minutes or seconds, as decimal degrees.
TEST(CitySources, ReadsThePlacesOfTheZoneTables) {
  const std::string dir = WriteTemp("") + "-zoneinfo";
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const std::pair<const char*, const char*> files[] = {
      {"iso3166.tab", "FR\tFrance\nJP\tJapan\nAQ\tAntarctica\n"},
      {"zone1970.tab",
       "FR\t+4852+00220\tEurope/Paris\nJP\t+353916+1394441\tAsia/Tokyo\n"
       "AQ\t-7750+16636\tAntarctica/McMurdo\nXX\t+12\tNowhere/Odd\n"},
      {"zone.tab", "FR\t+4852+00220\tEurope/Paris\nJP\t+353916+1394441\tAsia/Tokyo\n"},
  };
  for (const auto& [name, text] : files) {
    FILE* f = fopen((dir + "/" + name).c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(text, f);
    fclose(f);
  }
  CitySources sources;
  ASSERT_TRUE(ReadTzTables(dir, "", &sources));
  std::map<std::string, std::pair<std::string, std::string>> places;
  for (const SourceZone& z : sources.zones) places[z.zone] = {z.latitude, z.longitude};
  using Place = std::pair<std::string, std::string>;
  EXPECT_EQ(places["Europe/Paris"], Place("48.866667", "2.333333"));
  EXPECT_EQ(places["Asia/Tokyo"], Place("35.654444", "139.744722"));
  EXPECT_EQ(places["Antarctica/McMurdo"], Place("-77.833333", "166.600000"));
  EXPECT_EQ(places["Nowhere/Odd"], Place());
  for (const auto& [name, text] : files) unlink((dir + "/" + name).c_str());
  rmdir(dir.c_str());
}

TEST(CitySources, RefusesAnExtractLineOfNoKind) {
  const std::string lines[] = {
      "city\tOnly\tthree\n",
      "zone\n",
      "link\tAsia/Calcutta\n",
      "town\tA\tB\tC\tD\tE\n",
      "city\t\t\tX\tXX\tEurope/Paris\n",  // no name
  };
  for (const std::string& bad : lines) {
    const std::string path = WriteTemp(
        "zone\tEurope/Paris\tFR\tFrance\t1970\n"
        "city\tParis\t\tFrance\tFR\tEurope/Paris\n" +
        bad);
    CitySources sources;
    EXPECT_FALSE(ReadExtract(path, &sources)) << bad;
    unlink(path.c_str());
  }
}

}  // namespace

namespace {

// A catalogue as msgfmt writes one: the header, then messages sorted by their keys.
std::string Catalogue(const std::vector<std::pair<std::string, std::string>>& messages) {
  const uint32_t count = static_cast<uint32_t>(messages.size());
  std::string tables(8 * 2 * count, '\0');
  std::string strings;
  const uint32_t stringsAt = 28 + 16 * count;
  const auto put = [&](size_t entry, const std::string& text) {
    const uint32_t words[2] = {static_cast<uint32_t>(text.size()),
                               static_cast<uint32_t>(stringsAt + strings.size())};
    memcpy(&tables[entry * 8], words, 8);
    strings += text;
    strings += '\0';
  };
  for (uint32_t i = 0; i < count; ++i) put(i, messages[i].first);
  for (uint32_t i = 0; i < count; ++i) put(count + i, messages[i].second);
  const uint32_t header[7] = {0x950412de, 0, count, 28, 28 + 8 * count, 0, 0};
  std::string mo(reinterpret_cast<const char*>(header), sizeof header);
  return mo + tables + strings;
}

std::string WriteBytes(const std::string& content) {
  std::string path = WriteTemp("");
  FILE* f = fopen(path.c_str(), "wb");
  if (f) {
    fwrite(content.data(), 1, content.size(), f);
    fclose(f);
  }
  return path;
}

TEST(CityTranslations, ReadsTheMessagesOfACatalogue) {
  const std::string mo = Catalogue({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                    {"City in Idaho, United States\x04Moscow", "Moscow"},
                                    {"City in Russia\x04Moscow", "Moskau"},
                                    {"Country\x04Georgia", "Georgien"},
                                    {"Tokyo", "Tokio"},
                                    {"Untranslated", ""},
                                    {"Tab\tbed", "Tab\tbett"},
                                    {"%d city", std::string("%d Stadt\0%d St\xC3\xA4"
                                                            "dte",
                                                            17)}});
  const std::string path = WriteBytes(mo);
  std::vector<SourceTranslation> read;
  ASSERT_TRUE(ReadCatalogue(path, "de", &read));
  unlink(path.c_str());
  const std::vector<std::vector<std::string>> expected = {
      {"de", "City in Idaho, United States", "Moscow", "Moscow"},
      {"de", "City in Russia", "Moscow", "Moskau"},
      {"de", "Country", "Georgia", "Georgien"},
      {"de", "", "Tokyo", "Tokio"},
      {"de", "", "%d city", "%d Stadt"}};
  ASSERT_EQ(read.size(), expected.size());
  for (size_t i = 0; i < read.size(); ++i)
    EXPECT_EQ((std::vector<std::string>{read[i].language, read[i].context, read[i].english,
                                        read[i].translated}),
              expected[i]);

  // Cut anywhere, or with an entry pointing out of the file, it is refused or read within it.
  for (size_t cut = 0; cut < mo.size(); ++cut) {
    const std::string cutPath = WriteBytes(mo.substr(0, cut));
    std::vector<SourceTranslation> partial;
    EXPECT_FALSE(ReadCatalogue(cutPath, "de", &partial)) << cut;
    unlink(cutPath.c_str());
  }
  std::string wild = mo;
  const uint32_t far = 0xfffffff0u;
  memcpy(&wild[28 + 8 * 3 + 4], &far, 4);
  const std::string wildPath = WriteBytes(wild);
  std::vector<SourceTranslation> none;
  EXPECT_FALSE(ReadCatalogue(wildPath, "de", &none));
  unlink(wildPath.c_str());
}

NamedCity Named(const char* name, const char* base, const char* context, const char* state,
                const char* country, const char* qualifier) {
  NamedCity c;
  c.name = name;
  c.base = base;
  c.context = context;
  c.state = state;
  c.country = country;
  c.qualifier = qualifier;
  return c;
}

TEST(CityTranslations, NamesEachCityByItsOwnMessage) {
  const std::vector<NamedCity> cities = {
      Named("Moscow", "Moscow", "City in Russia", "", "Russia", ""),
      // Its own context has no other name: the Russian city's is not taken.
      Named("Moscow (United States)", "Moscow", "City in Idaho, United States", "Idaho",
            "United States", "United States"),
      Named("Albany (Georgia)", "Albany", "City in Georgia, United States", "Georgia",
            "United States", "Georgia"),  // the state, not the country Georgia
      Named("Tbilisi (Georgia)", "Tbilisi", "", "", "Georgia", "Georgia"),
      Named("Vienna", "Vienna", "", "", "Austria", ""),  // of the zone table: no context
      Named("Aberdeen (United Kingdom)", "Aberdeen", "City in Scotland", "Scotland",
            "United Kingdom", "United Kingdom"),
      Named("Aberdeen (United States)", "Aberdeen", "City in Maryland, United States", "Maryland",
            "United States", "United States"),
      Named("Wienna", "Wienna", "", "", "Austria", ""),  // would take Vienna's name
  };
  const std::vector<SourceTranslation> translations = {
      {"de", "City in Russia", "Moscow", "Moskau"},
      {"de", "Country", "Georgia", "Georgien"},
      {"de", "Country", "Russia", "Russland"},
      {"de", "Country", "United Kingdom", "Vereinigtes K\xC3\xB6nigreich"},
      {"de", "Country", "United States", "Vereinigte Staaten von Amerika"},
      {"de", "City in Austria", "Vienna", "Wien"},
      {"de", "", "Wienna", "Wien"},
      {"de", "City in Georgia", "Tbilisi", "Tiflis"},
      {"fr", "City in Austria", "Vienna", "Vienne"},
  };
  std::vector<std::pair<std::string, std::string>> made;
  for (const TranslatedCity& t : TranslateCities(cities, translations, "de"))
    made.emplace_back(t.english, t.translated);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Moscow", "Moskau"},
      // "Moscow (Vereinigte Staaten von Amerika)" is 39 bytes and fits.
      {"Moscow (United States)", "Moscow (Vereinigte Staaten von Amerika)"},
      {"Tbilisi (Georgia)", "Tiflis (Georgien)"},
      {"Aberdeen (United Kingdom)", "Aberdeen (Vereinigtes K\xC3\xB6nigreich)"},
      // "Aberdeen (Vereinigte Staaten von Amerika)" is too long: the English qualifier, which
      // is the English name again. Vienna and Wienna would share "Wien": both stay English.
  };
  EXPECT_EQ(made, expected);
  EXPECT_TRUE(TranslateCities(cities, translations, "es").empty());
}

}  // namespace
