// The bundled configuration offers each city with the offset, daylight-saving rule and switch
// hours that the bundled city list gives it, so the city dialogs and the clocks agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "clocks/clock_record.h"
#include "config/config_file.h"

namespace {

struct CityLine {
  int16_t storedHours, storedMinutes;
  int rule[8];   // month, day, week, weekday of the first and of the last day
  int hours[2];  // the start and end hours; 0 where the line has none
};

std::map<std::string, CityLine> ReadCityList(const std::string& path) {
  std::map<std::string, CityLine> cities;
  std::ifstream in(path);
  const ClockRecord gmt("GMT", 12, 0);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t comma = line.find(',');
    const size_t comma2 = line.find(',', comma + 1);
    if (comma == std::string::npos || comma2 == std::string::npos) continue;
    CityLine city = {};
    const std::string offset = line.substr(comma + 1, comma2 - comma - 1);
    int16_t h = 0, m = 0, s = 0;
    ParseTimeOfDay(offset.c_str(), static_cast<int>(offset.size()), &h, &m, &s);
    ClockRecord r;
    SetCityFromBase(r, "", gmt, h, m);
    city.storedHours = r.gmtOffsetHours;
    city.storedMinutes = r.gmtOffsetMinutes;
    int* v = city.rule;
    int* hr = city.hours;
    if (sscanf(line.c_str() + comma2 + 1, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2],
               &v[3], &v[4], &v[5], &v[6], &v[7], &hr[0], &hr[1]) >= 8) {
      cities[line.substr(0, comma)] = city;
    }
  }
  return cities;
}

TEST(BundledData, ClocksFollowTheCityList) {
  setenv("HORIVAN_WININI", "/nonexistent/win.ini", 1);
  const std::string data = HORIV_DATA_DIR;
  const std::map<std::string, CityLine> cities = ReadCityList(data + "/cityname.txt");
  ASSERT_FALSE(cities.empty());
  ClockRecord table[CLOCK_SLOTS];
  int16_t count = 0;
  ASSERT_EQ(LoadConfiguration(table, MAX_CLOCKS, &count, (data + "/clocks.dat").c_str(),
                              CONFIG_MODE_FULL),
            LoadResult::kOk);
  // The local clock is London's, under its own name.
  const auto expect = [&](const ClockRecord& r, const std::string& name, const CityLine& c) {
    EXPECT_EQ(r.gmtOffsetHours, c.storedHours) << name;
    EXPECT_EQ(r.gmtOffsetMinutes, c.storedMinutes) << name;
    const DstRule* rules[2] = {&r.dstStart, &r.dstEnd};
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(rules[k]->month, c.rule[4 * k]) << name;
      EXPECT_EQ(rules[k]->week, c.rule[4 * k + 2]) << name;
      EXPECT_EQ(rules[k]->weekday, c.rule[4 * k + 3]) << name;
      if (rules[k]->week == 0) {
        EXPECT_EQ(rules[k]->day, c.rule[4 * k + 1]) << name;
      }
      EXPECT_EQ(rules[k]->hour, c.hours[k]) << name;
    }
  };
  ASSERT_EQ(cities.count("London"), 1u);
  expect(table[LOCAL_SLOT], "the local clock", cities.at("London"));
  int compared = 0;
  for (int i = 1; i < count; ++i) {
    const ClockRecord& r = table[i];
    const std::string name(r.cityName, strnlen(r.cityName, sizeof(r.cityName)));
    const auto city = cities.find(name);
    if (city == cities.end()) continue;
    ++compared;
    expect(r, name, city->second);
  }
  EXPECT_GE(compared, count / 2);
  unsetenv("HORIVAN_WININI");
}

}  // namespace
