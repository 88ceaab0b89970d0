#include <gtest/gtest.h>

#include "clocks/clock_record.h"

namespace {

DstRule Rule(int month, int week, int weekday, int day = 0, int hour = 0) {
  DstRule r{};
  r.month = static_cast<int8_t>(month);
  r.day = static_cast<int8_t>(day);
  r.week = static_cast<int8_t>(week);
  r.weekday = static_cast<int8_t>(weekday);
  r.hour = static_cast<int8_t>(hour);
  return r;
}

struct Evaluated {
  int active;
  int startDay;
  int endDay;
};

Evaluated Evaluate(DstRule start, DstRule end, int year, int month, int day, int hour = 12,
                   int previous = 0) {
  ClockRecord r;
  r.dstStart = start;
  r.dstEnd = end;
  r.timeValue = MakeTimeValue(year, month, day, hour, 0, 0);
  r.hour = static_cast<int16_t>(hour);
  r.dstActive = static_cast<uint8_t>(previous);
  EvaluateDst(r);
  return {r.dstActive, r.dstStart.day, r.dstEnd.day};
}

TEST(EvaluateDst, EmptyRulesNeverObserveDaylightSaving) {
  EXPECT_EQ(Evaluate(DstRule{}, DstRule{}, 1996, 7, 1, 12, 1).active, 0);
  EXPECT_EQ(Evaluate(DstRule{}, Rule(10, 4, 1), 1996, 7, 1, 12, 1).active, 0);
}

TEST(EvaluateDst, NorthernRuleWithinOneYear) {
  const DstRule start = Rule(4, 1, 1), end = Rule(10, 4, 1);  // 1st Sunday Apr .. last Sunday Oct
  struct Case {
    int month, day, hour, previous, active;
  } cases[] = {
      {4, 6, 12, 0, 0},   {4, 7, 0, 0, 1},    {7, 1, 12, 0, 1},  {10, 27, 22, 0, 1},
      {10, 27, 23, 0, 0}, {10, 27, 23, 1, 1}, {10, 28, 0, 1, 0}, {1, 1, 12, 1, 0},
  };
  for (const Case& c : cases) {
    const Evaluated e = Evaluate(start, end, 1996, c.month, c.day, c.hour, c.previous);
    EXPECT_EQ(e.startDay, 7);
    EXPECT_EQ(e.endDay, 27);
    EXPECT_EQ(e.active, c.active) << c.month << "/" << c.day << " " << c.hour;
  }
}

// Paris in 2026: from 29 March at 02:00 standard time to 25 October at 03:00 daylight time.
// The end day's hour 2 is shown twice and keeps the flag it had.
TEST(EvaluateDst, SwitchHoursOnTheStartAndEndDay) {
  const DstRule start = Rule(3, 5, 1, 0, 2), end = Rule(10, 5, 1, 0, 3);
  struct Case {
    int month, day, hour, previous, active;
  } cases[] = {
      {3, 28, 23, 0, 0}, {3, 29, 0, 0, 0},  {3, 29, 1, 1, 0},   {3, 29, 2, 0, 1},
      {3, 29, 3, 1, 1},  {10, 25, 0, 1, 1}, {10, 25, 1, 0, 1},  {10, 25, 2, 1, 1},
      {10, 25, 2, 0, 0}, {10, 25, 3, 1, 0}, {10, 25, 23, 1, 0}, {10, 26, 0, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Evaluate(start, end, 2026, c.month, c.day, c.hour, c.previous).active, c.active)
        << c.month << "/" << c.day << " " << c.hour << " after " << c.previous;
  }
}

// Hour bytes 0 and anything outside 0..23 give the behaviour of rules without switch hours:
// on from the start of the start day, kept through 23:00 of the end day.
TEST(EvaluateDst, HourBytesZeroOrOutOfRangeSwitchAtTheDayBoundaries) {
  for (int hour : {0, 24, 99, -1, -128}) {
    const DstRule start = Rule(3, 5, 1, 0, hour), end = Rule(10, 5, 1, 0, hour);
    EXPECT_EQ(Evaluate(start, end, 2026, 3, 28, 23, 0).active, 0) << hour;
    EXPECT_EQ(Evaluate(start, end, 2026, 3, 29, 0, 0).active, 1) << hour;
    EXPECT_EQ(Evaluate(start, end, 2026, 10, 25, 22, 0).active, 1) << hour;
    EXPECT_EQ(Evaluate(start, end, 2026, 10, 25, 23, 1).active, 1) << hour;
    EXPECT_EQ(Evaluate(start, end, 2026, 10, 25, 23, 0).active, 0) << hour;
    EXPECT_EQ(Evaluate(start, end, 2026, 10, 26, 0, 1).active, 0) << hour;
  }
}

TEST(EvaluateDst, WeekFiveIsTheLastWeekdayInStartAndEndRules) {
  // Last Sunday of October: 29 Oct 1995, 27 Oct 1996, 26 Oct 1997.
  struct Case {
    int year, lastSunday;
  } cases[] = {{1995, 29}, {1996, 27}, {1997, 26}, {2026, 25}};
  for (const Case& c : cases) {
    EXPECT_EQ(Evaluate(Rule(10, 5, 1), Rule(12, 1, 1), c.year, 6, 1).startDay, c.lastSunday);
    const Evaluated e = Evaluate(Rule(4, 1, 1), Rule(10, 5, 1), c.year, 10, 31);
    EXPECT_EQ(e.endDay, c.lastSunday) << c.year;
    EXPECT_EQ(e.active, 0) << "daylight saving ends with the last Sunday, " << c.year;
    EXPECT_EQ(Evaluate(Rule(4, 1, 1), Rule(10, 5, 1), c.year, 10, c.lastSunday).active, 1);
  }
  // Week 4 in an end rule keeps its adjustment to the last such weekday.
  EXPECT_EQ(Evaluate(Rule(4, 1, 1), Rule(10, 4, 1), 1995, 6, 1).endDay, 29);
  EXPECT_EQ(Evaluate(Rule(4, 1, 1), Rule(10, 4, 1), 1996, 6, 1).endDay, 27);
}

// A last weekday on the 31st leaves no room for a further week, but is itself in the month.
TEST(EvaluateDst, LastWeekdayOnTheThirtyFirst) {
  struct Case {
    int year, month, week;
  } cases[] = {
      {2027, 10, 4}, {2027, 10, 5}, {2021, 10, 4}, {2010, 10, 5}, {2024, 3, 4}, {2024, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " week " << c.week);
    const DstRule start = Rule(2, 1, 1), end = Rule(c.month, c.week, 1);
    EXPECT_EQ(Evaluate(start, end, c.year, c.month, 27).endDay, 31);
    EXPECT_EQ(Evaluate(start, end, c.year, c.month, 27).active, 1);
    EXPECT_EQ(Evaluate(start, end, c.year, c.month, 31).active, 1);
    EXPECT_EQ(Evaluate(Rule(c.month, 5, 1), Rule(12, 1, 1), c.year, 6, 1).startDay, 31);
  }
}

TEST(EvaluateDst, LeapFebruaryHasItsTwentyNinth) {
  // 29 Feb 2004 and 29 Feb 2032 are Sundays.
  EXPECT_EQ(Evaluate(Rule(2, 5, 1), Rule(10, 5, 1), 2004, 6, 1).startDay, 29);
  EXPECT_EQ(Evaluate(Rule(2, 5, 1), Rule(10, 5, 1), 2032, 6, 1).startDay, 29);
  EXPECT_EQ(Evaluate(Rule(2, 5, 1), Rule(10, 5, 1), 2003, 6, 1).startDay, 23);
}

TEST(EvaluateDst, SouthernRuleSpanningTheNewYear) {
  // First Sunday of October to the third Sunday of March, both days by the clock's own year.
  const DstRule start = Rule(10, 1, 1), end = Rule(3, 3, 1);
  struct Case {
    int year, month, day, active, startDay, endDay;
  } cases[] = {
      {1996, 10, 5, 0, 6, 17}, {1996, 10, 6, 1, 6, 17}, {1996, 12, 25, 1, 6, 17},
      {1997, 2, 1, 1, 5, 16},  {1997, 3, 16, 1, 5, 16}, {1997, 3, 17, 0, 5, 16},
      {1997, 6, 1, 0, 5, 16},  {2027, 3, 21, 1, 3, 21}, {2027, 3, 22, 0, 3, 21},
  };
  for (const Case& c : cases) {
    const Evaluated e = Evaluate(start, end, c.year, c.month, c.day, 12, 0);
    EXPECT_EQ(e.active, c.active) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(e.startDay, c.startDay) << c.year;
    EXPECT_EQ(e.endDay, c.endDay) << c.year;
  }
}

TEST(EvaluateDst, StartRuleWithoutEndLastsToTheYearsEnd) {
  const DstRule start = Rule(3, 2, 1);  // 10 March 1996
  EXPECT_EQ(Evaluate(start, DstRule{}, 1996, 2, 1, 12, 1).active, 0);
  EXPECT_EQ(Evaluate(start, DstRule{}, 1996, 3, 9, 12, 1).active, 0);
  EXPECT_EQ(Evaluate(start, DstRule{}, 1996, 3, 10).active, 1);
  EXPECT_EQ(Evaluate(start, DstRule{}, 1996, 12, 31).active, 1);
}

TEST(EvaluateDst, FixedDaysStayAsTheyAre) {
  const DstRule start = Rule(3, 0, 0, 15), end = Rule(9, 0, 0, 15);
  EXPECT_EQ(Evaluate(start, end, 1996, 3, 14).active, 0);
  EXPECT_EQ(Evaluate(start, end, 1996, 3, 15).active, 1);
  const Evaluated last = Evaluate(start, end, 1996, 9, 15);
  EXPECT_EQ(last.active, 1);
  EXPECT_EQ(last.startDay, 15);
  EXPECT_EQ(last.endDay, 15);
  EXPECT_EQ(Evaluate(start, end, 1996, 9, 16).active, 0);
}

TEST(EvaluateDst, OutOfRangeBytesAreHarmless) {
  for (int month : {-1, 0, 13, 127, -128}) {
    for (int week : {-1, 5, 6, 127}) {
      for (int weekday : {-1, 8, 127}) {
        const Evaluated e =
            Evaluate(Rule(month, week, weekday), Rule(month, week, weekday), 1996, 6, 1);
        EXPECT_TRUE(e.active == 0 || e.active == 1);
      }
    }
  }
}

TEST(EvaluateDst, DatesPast2038) {
  // 2040: last Sunday of March is the 25th, of October the 28th.
  const DstRule start = Rule(3, 5, 1), end = Rule(10, 5, 1);
  EXPECT_EQ(Evaluate(start, end, 2040, 3, 24).active, 0);
  const Evaluated e = Evaluate(start, end, 2040, 3, 25);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.startDay, 25);
  EXPECT_EQ(e.endDay, 28);
}

}  // namespace
