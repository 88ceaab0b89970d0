// The bundled configuration offers each city with the offset, daylight-saving rule and switch
// hours that the bundled city list gives it, so the city dialogs and the clocks agree; and
// every text of its clocks reads on what it is drawn on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "clocks/clock_record.h"
#include "config/config_file.h"
#include "platform/win.h"
#include "resources/resources.h"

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

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Channel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(int r, int g, int b) {
  return 0.2126 * Channel(r) + 0.7152 * Channel(g) + 0.0722 * Channel(b);
}
double Luminance(COLORREF c) { return Luminance(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST(BundledData, ContrastFollowsTheGuidelines) {
  EXPECT_NEAR(Contrast(Luminance(0x00FFFFFF), Luminance(0x00000000)), 21.0, 1e-9);
  EXPECT_NEAR(Contrast(Luminance(0x00767676), Luminance(0x00FFFFFF)), 4.54, 0.01);
  // COLORREF holds blue in its third byte: pure blue is dark, pure red brighter.
  EXPECT_NEAR(Luminance(0x00FF0000), 0.0722, 1e-9);
  EXPECT_NEAR(Luminance(0x000000FF), 0.2126, 1e-9);
}

// The luminance of each row of an uncompressed 4- or 8-bit packed picture (information
// header, colour table, rows bottom-up), top row first, averaged over the middle half of
// the width, where the centred labels fall.
std::vector<double> RowLuminance(const std::vector<uint8_t>& dib) {
  const auto u32 = [&dib](size_t at) {
    return static_cast<uint32_t>(dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 |
                                 dib[at + 3] << 24);
  };
  std::vector<double> rows;
  if (dib.size() < 40) return rows;
  const uint32_t headerSize = u32(0);
  const int width = static_cast<int>(u32(4));
  const int height = static_cast<int>(u32(8));
  const int bits = dib[14];
  const uint32_t used = u32(32);
  const size_t colours = used != 0 ? used : size_t{1} << bits;
  const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  const size_t pixels = headerSize + colours * 4;
  if ((bits != 4 && bits != 8) || u32(16) != 0 || width <= 0 || height <= 0 ||
      pixels + stride * height > dib.size()) {
    return rows;
  }
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = dib.data() + pixels + stride * (height - 1 - y);
    double sum = 0;
    for (int x = width / 4; x < width * 3 / 4; ++x) {
      const int index = bits == 8 ? row[x] : (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
      const uint8_t* c = dib.data() + headerSize + 4 * std::min<size_t>(index, colours - 1);
      sum += Luminance(c[2], c[1], c[0]);
    }
    const int counted = width * 3 / 4 - width / 4;
    rows.push_back(sum / counted);
  }
  return rows;
}

std::vector<uint8_t> PictureOf(const ClockRecord& r) {
  if ((r.style & STYLE_FACE_MASK) == STYLE_WORLD) {
    const RES_BITMAP& world = worldBitmapResources.bitmaps[0];
    return std::vector<uint8_t>(world.dib, world.dib + world.size);
  }
  const std::string name(r.bitmapPath, strnlen(r.bitmapPath, sizeof r.bitmapPath));
  std::ifstream in(std::string(HORIV_DATA_DIR) + "/" + name, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Without its 14-byte file header a picture file is a packed picture.
  if (file.size() < 14) return {};
  return std::vector<uint8_t>(file.begin() + 14, file.end());
}

// The name and the date line are drawn without a background over the face: its day and night
// colours, or on a picture face the picture below the digit window (from 0.6 of the cell's
// height down, the top of a date line in a small cell). The digits of a digital face are drawn
// in the pointer colour on the digit window's.
TEST(BundledData, EveryClocksTextReadsOnWhatItIsDrawnOn) {
  setenv("HORIVAN_WININI", "/nonexistent/win.ini", 1);
  ClockRecord table[CLOCK_SLOTS];
  int16_t count = 0;
  ASSERT_EQ(
      LoadConfiguration(table, MAX_CLOCKS, &count,
                        (std::string(HORIV_DATA_DIR) + "/clocks.dat").c_str(), CONFIG_MODE_FULL),
      LoadResult::kOk);
  unsetenv("HORIVAN_WININI");
  constexpr double kLeast = 4.5;
  ASSERT_GT(count, 1);
  for (int i = 0; i < count; ++i) {
    const ClockRecord& r = table[i];
    const std::string name(r.cityName, strnlen(r.cityName, sizeof r.cityName));
    const double text = Luminance(r.textColor);
    const int kind = r.style & STYLE_FACE_MASK;
    if (kind == STYLE_WORLD || kind == STYLE_BITMAP) {
      const std::vector<double> rows = RowLuminance(PictureOf(r));
      ASSERT_FALSE(rows.empty()) << name << ": no picture";
      for (size_t y = rows.size() * 6 / 10; y < rows.size(); ++y) {
        EXPECT_GE(Contrast(text, rows[y]), kLeast) << name << ", picture row " << y;
      }
    } else {
      EXPECT_GE(Contrast(text, Luminance(r.dayColor)), kLeast) << name << " by day";
      EXPECT_GE(Contrast(text, Luminance(r.nightColor)), kLeast) << name << " at night";
    }
    if (kind >= STYLE_DIGITAL) {
      EXPECT_GE(Contrast(Luminance(r.pointerColor), Luminance(r.tickColor)), kLeast)
          << name << ": digits";
    }
  }
}

}  // namespace
