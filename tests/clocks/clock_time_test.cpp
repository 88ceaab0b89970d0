#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "clocks/clock_record.h"
#include "platform/win_automation.h"

namespace {

ClockRecord Local(int storedHours, int storedMinutes, int dst, int hour, int minute, int second) {
  ClockRecord local("Local", storedHours, storedMinutes);
  local.dstActive = static_cast<uint8_t>(dst);
  local.hour = static_cast<int16_t>(hour);
  local.minute = static_cast<int16_t>(minute);
  local.second = static_cast<int16_t>(second);
  local.timeValue = MakeTimeValue(2026, 6, 21, hour, minute, second);
  return local;
}

TEST(ComputeClockTime, Table) {
  struct Case {
    ClockRecord local;
    int storedHours, storedMinutes, dst;
    int hour, minute;
  } cases[] = {
      // Local GMT-5:00 with daylight saving at 10:15:42.
      {Local(7, 0, 1, 10, 15, 42), 12, 0, 0, 14, 15},
      {Local(7, 0, 1, 10, 15, 42), 13, 0, 0, 15, 15},
      {Local(7, 0, 1, 10, 15, 42), 17, 30, 0, 19, 45},
      {Local(7, 0, 1, 10, 15, 42), 8, 30, 0, 10, 45},
      {Local(7, 0, 1, 10, 15, 42), 7, 0, 1, 10, 15},
      {Local(17, 30, 0, 10, 15, 0), 12, 0, 0, 4, 45},
      {Local(21, 0, 0, 3, 10, 0), 7, 0, 0, 13, 10},
      {Local(12, 0, 0, 22, 10, 0), 26, 0, 0, 12, 10},
      {Local(26, 0, 0, 0, 30, 0), 0, 0, 0, 22, 30},
      // A clock in daylight saving while the local clock is not, and the reverse.
      {Local(12, 0, 0, 10, 0, 0), 13, 0, 1, 12, 0},
      {Local(12, 0, 1, 10, 0, 0), 13, 0, 0, 10, 0},
      // Minute carries.
      {Local(12, 0, 0, 10, 50, 0), 12, 30, 0, 11, 20},
      {Local(12, 30, 0, 10, 10, 0), 12, 0, 0, 9, 40},
      {Local(12, 0, 0, 10, 10, 0), 11, -30, 0, 8, 40},
      {Local(12, 0, 0, 0, 10, 0), 12, -30, 0, 23, 40},
  };
  for (const Case& c : cases) {
    ClockRecord r("City", c.storedHours, c.storedMinutes);
    r.dstActive = static_cast<uint8_t>(c.dst);
    ComputeClockTime(r, c.local);
    EXPECT_EQ(r.hour, c.hour) << c.storedHours << ":" << c.storedMinutes;
    EXPECT_EQ(r.minute, c.minute) << c.storedHours << ":" << c.storedMinutes;
    EXPECT_EQ(r.second, c.local.second);
    const int d = c.dst + c.storedHours - c.local.gmtOffsetHours - c.local.dstActive;
    const int m = c.storedMinutes - c.local.gmtOffsetMinutes;
    EXPECT_EQ(static_cast<int64_t>(r.timeValue) - c.local.timeValue, d * 3600 + m * 60);
    // The date and time of timeValue agree with hour and minute.
    const ClockDate date = BreakDownTimeValue(r.timeValue);
    EXPECT_EQ(date.hour, r.hour);
    EXPECT_EQ(date.minute, r.minute);
  }
}

// The minute parts of both zones added up: a difference of a whole hour or more below zero
// borrows exactly as many hours as it spans, one above carries them.
TEST(ComputeClockTime, MinuteCarriesAcrossOffsets) {
  struct Case {
    int localHours, localMinutes;  // stored offset of the PC's zone
    int hour, minute;              // the PC's time
    int cityHours, cityMinutes;    // stored offset of the clock
    int wantHour, wantMinute;
  } cases[] = {
      // -3:30 on a +5:30 PC: the minutes fall a whole hour short.
      {17, 30, 10, 0, 9, -30, 1, 0},
      {17, 30, 10, 59, 9, -30, 1, 59},
      {17, 30, 10, 1, 9, -30, 1, 1},
      // +5:45 PC, -9:30 clock: 75 minutes short at a quarter past.
      {17, 45, 10, 15, 3, -30, 19, 0},
      {17, 45, 10, 14, 3, -30, 18, 59},
      // The reverse: 60 minutes over carry one hour.
      {9, -30, 10, 0, 17, 30, 19, 0},
      {9, -30, 23, 0, 17, 30, 8, 0},
      // One minute short, and a borrow past midnight.
      {17, 30, 10, 29, 12, 0, 4, 59},
      {17, 30, 5, 0, 9, -30, 20, 0},
  };
  for (const Case& c : cases) {
    ClockRecord r("City", c.cityHours, c.cityMinutes);
    ComputeClockTime(r, Local(c.localHours, c.localMinutes, 0, c.hour, c.minute, 0));
    EXPECT_EQ(r.hour, c.wantHour) << c.hour << ":" << c.minute << " to " << c.cityHours << ":"
                                  << c.cityMinutes;
    EXPECT_EQ(r.minute, c.wantMinute)
        << c.hour << ":" << c.minute << " to " << c.cityHours << ":" << c.cityMinutes;
  }
}

TEST(ComputeClockTime, DayNightFollowsTheComputedTime) {
  ClockRecord r("Tokyo", 21, 0);
  ComputeClockTime(r, Local(12, 0, 0, 12, 0, 0));  // 21:00 in Tokyo
  EXPECT_EQ(r.isNight, 1);
  EXPECT_EQ(r.isPm, 1);
}

TEST(ReadLocalClock, ReadsTheOneClockSourceWhateverTheZone) {
  const char* oldTz = getenv("TZ");
  const std::string saved = oldTz != nullptr ? oldTz : "";
  for (const char* tz : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
    setenv("TZ", tz, 1);
    tzset();
    // 8 March 2026 02:30 does not exist in the New York zone; the clock shows it all the same.
    SetLocalTimeOverride(MakeTimeValue(2026, 3, 8, 2, 30, 17));
    ClockRecord local;
    ReadLocalClock(local);
    EXPECT_EQ(local.hour, 2) << tz;
    EXPECT_EQ(local.minute, 30);
    EXPECT_EQ(local.second, 17);
    EXPECT_EQ(local.isNight, 1);
    const ClockDate d = BreakDownTimeValue(local.timeValue);
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 8);
  }
  if (oldTz != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  ClearLocalTimeOverride();
}

TEST(ReadLocalClock, DatesPast2038) {
  SetLocalTimeOverride(MakeTimeValue(2100, 12, 31, 23, 59, 59));
  ClockRecord local("Local", 12, 0);
  ReadLocalClock(local);
  ClockRecord tokyo("Tokyo", 21, 0);
  ComputeClockTime(tokyo, local);
  const ClockDate d = BreakDownTimeValue(tokyo.timeValue);
  EXPECT_EQ(d.year, 2101);
  EXPECT_EQ(d.month, 0);
  EXPECT_EQ(d.day, 1);
  EXPECT_EQ(tokyo.hour, 8);
  ClearLocalTimeOverride();
}

TEST(RebuildGmtClock, CopiesTheLocalClockAsGreenwich) {
  ClockRecord table[CLOCK_SLOTS];
  table[0] = Local(7, 0, 1, 10, 15, 42);
  table[0].dstStart.month = 3;
  table[0].dstStart.week = 2;
  table[0].dstStart.weekday = 1;
  table[0].style = STYLE_DIGITAL | STYLE_24H;
  table[0].rect = RECT{0, 0, 100, 50};
  RebuildGmtClock(table);
  const ClockRecord& gmt = table[GMT_SLOT];
  EXPECT_STREQ(gmt.cityName, "GMT");
  EXPECT_EQ(gmt.style, STYLE_DIGITAL | STYLE_24H);
  EXPECT_EQ(gmt.rect.right, 100);
  EXPECT_EQ(gmt.dstStart.month, 0);
  EXPECT_EQ(gmt.dstActive, 0);
  EXPECT_EQ(gmt.hour, 14);
  EXPECT_EQ(gmt.minute, 15);
  EXPECT_EQ(gmt.second, 42);
}

}  // namespace
