// The city list's names: cities of the locations database joined with the cities the zone
// tables and the hand list name, shared names told apart, leftovers of zone names qualified,
// and the locations database read safely whatever it holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tools/city_names.h"
#include "tools/city_sources.h"

namespace {

std::map<std::string, std::string> ZonesByName(const std::vector<NamedCity>& cities) {
  std::map<std::string, std::string> byName;
  for (const NamedCity& c : cities) byName[c.name] = c.zone;
  return byName;
}

CitySources Fixture() {
  CitySources s;
  s.cities = {
      {"Portland", "Oregon", "United States", "US", "America/Los_Angeles"},
      {"Portland", "Maine", "United States", "US", "America/New_York"},
      {"London", "England", "United Kingdom", "GB", "Europe/London"},
      {"London", "Ontario", "Canada", "CA", "America/Toronto"},
      {"São Paulo", "", "Brazil", "BR", "America/Sao_Paulo"},
      {"Córdoba", "", "Argentina", "AR", "America/Argentina/Buenos_Aires"},
      {"Córdoba", "", "Spain", "ES", "Europe/Madrid"},
      {"Kiev", "", "Ukraine", "UA", "Europe/Kiev"},  // a link: offered under its zone
      {"Wake Island, Wake Island Army Airfield Airport", "", "United States Minor Outlying Islands",
       "UM", "Pacific/Wake"},
      {"Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch", "", "United Kingdom", "GB",
       "Europe/London"},
      {"Zürich", "", "Switzerland", "CH", "Europe/Zurich"},
      {"Zug", "", "Switzerland", "CH", "Europe/Zurich"},
      {"St. Louis", "Missouri", "United States", "US", "America/Chicago"},
      {"St Lucia", "", "Saint Lucia", "LC", "America/St_Lucia"},
  };
  s.zones = {
      {"Europe/London", "GB", "Britain (UK)", true},
      {"America/Sao_Paulo", "BR", "Brazil", true},
      {"America/Argentina/Cordoba", "AR", "Argentina", true},
      {"America/Indiana/Knox", "US", "United States", true},
      {"America/Indiana/Indianapolis", "US", "United States", true},
      {"Africa/Addis_Ababa", "ET", "Ethiopia", false},
      {"Europe/Kyiv", "UA", "Ukraine", true},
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
      {"São Paulo", "America/Sao_Paulo"},  // the zone's "Sao Paulo" is the same city
      {"Córdoba", "America/Argentina/Cordoba"},  // joined in its country, under its own zone
      {"Córdoba (Spain)", "Europe/Madrid"},
      {"Kiev", "Europe/Kyiv"},
      {"Kyiv", "Europe/Kyiv"},
      {"Knox (Indiana)", "America/Indiana/Knox"},  // a zone's leftover takes its state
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
      {"São Paulo", "sao paulo"}, {"St. John's", "st johns"},   {"Saint-Denis", "saint denis"},
      {"Łódź", "lodz"},           {"Zürich", "zurich"},         {"東京", "東京"},
      {"\xC3", "\xC3"},  // a lead byte at the end is kept, not read past
  };
  for (const auto& [name, folded] : cases) EXPECT_EQ(FoldedName(name), folded) << name;
}

std::string WriteTemp(const std::string& content) {
  const char* tmp = getenv("HORIV_TEST_TMP");
  static int serial = 0;
  std::string path = std::string(tmp ? tmp : "/tmp") + "/city-sources-" +
                           std::to_string(getpid()) + "-" + std::to_string(serial++);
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
    "  <location><name>Kloten</name><code>LSZH</code></location>\n"
    "  <!-- <city><_name>Commented</_name></city> -->\n"
    "  <city><_name>Z&apos;rich &amp; co</_name><name xml:lang=\"de\">Zürich</name></city>\n"
    " </country>\n"
    " <country><_name>United States</_name><iso-code>US</iso-code>\n"
    "  <timezones><timezone id=\"America/New_York\"><obsoletes>US/Eastern</obsoletes></timezone>"
    "<timezone id=\"America/Chicago\" /></timezones>\n"
    "  <state><_name>Maine</_name><tz-hint>America/New_York</tz-hint>\n"
    "   <city><_name msgctxt=\"City in Maine\">Portland</_name></city></state>\n"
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
    const char *name, *state, *country, *iso, *zone;
  } expected[] = {{"Z'rich & co", "", "Switzerland", "CH", "Europe/Zurich"},
                  {"Portland", "Maine", "United States", "US", "America/New_York"},
                  {"Chicago", "Illinois", "United States", "US", "America/Chicago"}};
  for (size_t i = 0; i < cities.size(); ++i) {
    EXPECT_EQ(cities[i].name, expected[i].name);
    EXPECT_EQ(cities[i].state, expected[i].state);
    EXPECT_EQ(cities[i].country, expected[i].country);
    EXPECT_EQ(cities[i].iso, expected[i].iso);
    EXPECT_EQ(cities[i].zone, expected[i].zone);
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
  EXPECT_EQ(back.links, sources.links);
  ASSERT_EQ(back.zones.size(), sources.zones.size());
  EXPECT_FALSE(back.zones[5].in1970);
}

TEST(CitySources, RefusesAnExtractLineOfNoKind) {
  const std::string lines[] = {
      "city\tOnly\tthree\n", "zone\n", "link\tAsia/Calcutta\n", "town\tA\tB\tC\tD\tE\n",
      "city\t\t\tX\tXX\tEurope/Paris\n",  // no name
  };
  for (const std::string& bad : lines) {
    const std::string path = WriteTemp("zone\tEurope/Paris\tFR\tFrance\t1970\n"
                                       "city\tParis\t\tFrance\tFR\tEurope/Paris\n" + bad);
    CitySources sources;
    EXPECT_FALSE(ReadExtract(path, &sources)) << bad;
    unlink(path.c_str());
  }
}

}  // namespace
