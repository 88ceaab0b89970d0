#include <gtest/gtest.h>

#include "clocks/clock_record.h"

namespace {

// Dates across the leap rules and past the signed 32-bit second count.
TEST(TimeValue, BreaksDownAndBuildsBack) {
  struct Case {
    uint32_t value;
    int year, month, day, weekday, hour, minute, second;  // month 1..12, weekday 0 = Sunday
  } cases[] = {
      {0, 1970, 1, 1, 4, 0, 0, 0},
      {951825600, 2000, 2, 29, 2, 12, 0, 0},
      {2147483648u, 2038, 1, 19, 2, 3, 14, 8},
      {4102444800u, 2100, 1, 1, 5, 0, 0, 0},
      {4294967295u, 2106, 2, 7, 0, 6, 28, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const ClockDate d = BreakDownTimeValue(c.value);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month - 1);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(d.weekday, c.weekday);
    EXPECT_EQ(d.hour, c.hour);
    EXPECT_EQ(d.minute, c.minute);
    EXPECT_EQ(d.second, c.second);
    EXPECT_EQ(MakeTimeValue(c.year, c.month, c.day, c.hour, c.minute, c.second), c.value);
  }
}

// Fields outside their ranges carry into the next larger one, as timegm carries them.
TEST(TimeValue, OutOfRangeFieldsCarry) {
  struct Case {
    int year, month, day, hour, minute, second;
    int wantYear, wantMonth, wantDay, wantHour, wantMinute, wantSecond;
  } cases[] = {
      {2026, 13, 1, 0, 0, 0, 2027, 1, 1, 0, 0, 0},
      {2026, 0, 1, 0, 0, 0, 2025, 12, 1, 0, 0, 0},
      {2026, -11, 15, 0, 0, 0, 2025, 1, 15, 0, 0, 0},
      {2026, 3, 0, 0, 0, 0, 2026, 2, 28, 0, 0, 0},
      {2024, 3, 0, 0, 0, 0, 2024, 2, 29, 0, 0, 0},
      {2100, 2, 29, 0, 0, 0, 2100, 3, 1, 0, 0, 0},  // 2100 has no 29 February
      {2026, 12, 31, 24, 0, 0, 2027, 1, 1, 0, 0, 0},
      {2026, 6, 21, 10, 75, -5, 2026, 6, 21, 11, 14, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                    << ":" << c.minute << ":" << c.second);
    EXPECT_EQ(
        MakeTimeValue(c.year, c.month, c.day, c.hour, c.minute, c.second),
        MakeTimeValue(c.wantYear, c.wantMonth, c.wantDay, c.wantHour, c.wantMinute, c.wantSecond));
  }
}

}  // namespace
