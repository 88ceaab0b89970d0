#include <gtest/gtest.h>

#include <cstring>

#include "clocks/clock_record.h"

namespace {

struct ParseCase {
  const char* text;
  int length;
  int16_t hours, minutes, seconds, result;
};

TEST(ParseTimeOfDay, Table) {
  const ParseCase cases[] = {
      {"06:00", 5, 6, 0, 0, 0},
      {"18:00:30", 20, 18, 0, 30, 0},
      {"18:00:30", 5, 18, 0, 0, 0},
      {" \t-5:30", 20, -5, -30, 0, 0},
      {"+5:30", 20, 5, 30, 0, 0},
      {"-0:30", 20, 0, -30, 0, 0},
      {"5", 20, 5, 0, 0, 0},
      {"", 20, 0, 0, 0, 0},
      {"abc", 20, 0, 0, 0, 0},
      {"24:00", 20, 24, 0, 0, 1},
      {"5:60", 20, 5, 60, 0, 1},
      {"-24", 20, -24, 0, 0, 1},
      {"5:-30", 20, 5, -30, 0, 1},
      {"1:2:3:4", 20, 1, 2, 3, 0},
      {"12:34", 0, 0, 0, 0, 0},
      // The conversion saturates instead of wrapping into range.
      {"99999", 20, 32767, 0, 0, 1},
      {"65542", 20, 32767, 0, 0, 1},
      {"--32768", 20, 32767, 0, 0, 1},
      {"0:99999999999999999999", 30, 0, 32767, 0, 1},
  };
  for (const ParseCase& c : cases) {
    int16_t h = -1, m = -1, s = -1;
    EXPECT_EQ(ParseTimeOfDay(c.text, c.length, &h, &m, &s), c.result) << c.text;
    EXPECT_EQ(h, c.hours) << c.text;
    EXPECT_EQ(m, c.minutes) << c.text;
    EXPECT_EQ(s, c.seconds) << c.text;
  }
}

TEST(ParseTimeOfDay, ReadsNoFurtherThanLength) {
  const char unterminated[5] = {'0', '7', ':', '1', '5'};
  int16_t h, m, s;
  EXPECT_EQ(ParseTimeOfDay(unterminated, 5, &h, &m, &s), 0);
  EXPECT_EQ(h, 7);
  EXPECT_EQ(m, 15);
}

int NightAt(const char* dayStart, const char* nightStart, int hour, int minute) {
  ClockRecord r;
  memcpy(r.dayStart, dayStart, 5);
  memcpy(r.nightStart, nightStart, 5);
  r.hour = static_cast<int16_t>(hour);
  r.minute = static_cast<int16_t>(minute);
  UpdateDayNight(r);
  return r.isNight;
}

TEST(UpdateDayNight, DefaultStrings) {
  struct Case {
    int hour, minute, night;
  } cases[] = {{17, 59, 0}, {18, 0, 1}, {23, 59, 1}, {0, 0, 1}, {5, 59, 1}, {6, 0, 0}, {12, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(NightAt("06:00", "18:00", c.hour, c.minute), c.night) << c.hour << ":" << c.minute;
  }
  ClockRecord r;
  for (int h = 0; h < 24; ++h) {
    r.hour = static_cast<int16_t>(h);
    UpdateDayNight(r);
    EXPECT_EQ(r.isPm, h >= 12 ? 1 : 0) << h;
  }
}

TEST(UpdateDayNight, DayStartWithMinutesSplitsTheHourBefore) {
  EXPECT_EQ(NightAt("06:30", "18:00", 5, 10), 0);
  EXPECT_EQ(NightAt("06:30", "18:00", 5, 40), 1);
  EXPECT_EQ(NightAt("06:30", "18:00", 6, 10), 0);
}

TEST(UpdateDayNight, UnparsableStringFallsBackToSixToSix) {
  for (const char* day : {"06:00", "11:00", "xx:yy"}) {
    EXPECT_EQ(NightAt(day, "99:00", 5, 59), 1);
    EXPECT_EQ(NightAt(day, "99:00", 6, 0), 0);
    EXPECT_EQ(NightAt(day, "99:00", 17, 59), 0);
    EXPECT_EQ(NightAt(day, "99:00", 18, 0), 1);
  }
}

}  // namespace
