// Zones of the system's time-zone database fitted to a clock's offset, rules and switch hours.
#include "config/zone_fit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

bool SameRule(const DstRule& a, const DstRule& b) {
  return a.month == b.month && a.day == b.day && a.week == b.week && a.weekday == b.weekday &&
         a.hour == b.hour && a.reserved == b.reserved;
}

TEST(ZoneFit, FitsOffsetRulesAndSwitchHoursThatAreRightEveryHour) {
  const struct {
    const char* zone;
    int base;
    DstRule start, end;
  } cases[] = {
      {"Europe/Paris", 60, {3, 0, 5, 1, 2, 0}, {10, 0, 5, 1, 3, 0}},
      {"America/New_York", -300, {3, 0, 2, 1, 2, 0}, {11, 0, 1, 1, 2, 0}},
      {"Australia/Sydney", 600, {10, 0, 1, 1, 2, 0}, {4, 0, 1, 1, 3, 0}},
      {"America/St_Johns", -210, {3, 0, 2, 1, 2, 0}, {11, 0, 1, 1, 2, 0}},
      {"America/Santiago", -240, {9, 0, 1, 1, 0, 0}, {4, 0, 1, 7, 0, 0}},  // end at 24:00
      {"Asia/Kolkata", 330, {}, {}},
      // Summer time is the standard time of the database; the clock's rules still fit it.
      {"Europe/Dublin", 0, {3, 0, 5, 1, 1, 0}, {10, 0, 5, 1, 2, 0}},
  };
  for (const auto& c : cases) {
    ZoneFit fit = {};
    ASSERT_TRUE(FitZone(c.zone, 2026, 2, &fit)) << c.zone;
    EXPECT_EQ(fit.baseMinutes, c.base) << c.zone;
    EXPECT_TRUE(SameRule(fit.start, c.start)) << c.zone;
    EXPECT_TRUE(SameRule(fit.end, c.end)) << c.zone;
    EXPECT_EQ(fit.hoursTotal, 17520) << c.zone;
    EXPECT_EQ(fit.hoursRight, fit.hoursTotal) << c.zone;
    EXPECT_EQ(fit.aimHoursTotal, 17520) << c.zone;
    EXPECT_EQ(fit.aimHoursRight, fit.aimHoursTotal) << c.zone;
  }
}

// The first two years count apart from the later ones.
TEST(ZoneFit, CountsTheFirstTwoYearsApart) {
  ZoneFit fit = {};
  ASSERT_TRUE(FitZone("Asia/Tokyo", 2026, 5, &fit));
  EXPECT_EQ(fit.aimHoursTotal, 17520);
  EXPECT_EQ(fit.hoursTotal, 43824);  // 2028 is a leap year
}

TEST(ZoneFit, ScoresGivenRulesTheWayTheDisplayRunsThem) {
  const struct {
    int startHour, endHour;
    long wrong;  // hours of 2026-27
  } cases[] = {
      {2, 3, 0},
      {0, 0, 2 * (2 + 21)},  // the switches at the day boundaries: 02:00 to 24:00 off
      {3, 3, 2},             // an hour late in spring
      {2, 2, 2},             // an hour early in autumn
  };
  for (const auto& c : cases) {
    ZoneFit fit = {};
    fit.baseMinutes = 60;
    fit.start = {3, 0, 5, 1, static_cast<int8_t>(c.startHour), 0};
    fit.end = {10, 0, 5, 1, static_cast<int8_t>(c.endHour), 0};
    ASSERT_TRUE(ScoreZoneRules("Europe/Paris", 2026, 2, &fit));
    EXPECT_EQ(fit.hoursTotal - fit.hoursRight, c.wrong) << c.startHour << "/" << c.endHour;
    EXPECT_EQ(fit.baseMinutes, 60);
    EXPECT_EQ(fit.start.hour, c.startHour);
  }
}

TEST(ZoneFit, RefusesWhatIsNoZoneOfTheDatabase) {
  const char* names[] = {
      nullptr,          "", "Nowhere/Atlantis", "../../../etc/passwd", "Europe/../Europe/Paris",
      "/etc/localtime",
      "zone1970.tab",  // a regular file of the database that is no zone
  };
  for (const char* name : names) {
    ZoneFit fit = {};
    EXPECT_FALSE(FitZone(name, 2026, 2, &fit)) << (name ? name : "null");
    EXPECT_FALSE(ScoreZoneRules(name, 2026, 2, &fit)) << (name ? name : "null");
  }
  ZoneFit fit = {};
  EXPECT_FALSE(FitZone("Europe/Paris", 2026, 0, &fit));
  EXPECT_FALSE(FitZone("Europe/Paris", 1900, 2, &fit));
  EXPECT_FALSE(FitZone("Europe/Paris", 2026, 2, nullptr));
}

// A FIFO where the database has a zone is refused at once instead of waited on.
TEST(ZoneFit, RefusesAZoneThatIsNoRegularFile) {
  const char* tmp = getenv("HORIV_TEST_TMP");
  const std::string dir = std::string(tmp ? tmp : "/tmp") + "/zf-" + std::to_string(getpid());
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((dir + "/Fifo").c_str(), 0600), 0);
  setenv("TZDIR", dir.c_str(), 1);
  ZoneFit fit = {};
  EXPECT_FALSE(FitZone("Fifo", 2026, 2, &fit));
  unsetenv("TZDIR");
  unlink((dir + "/Fifo").c_str());
  rmdir(dir.c_str());
}

// The fit reads the database through its own zones: the process's zone is never touched.
TEST(ZoneFit, LeavesTheProcessZoneAlone) {
  ZoneFit fit = {};
  setenv("TZ", "Asia/Tokyo", 1);
  tzset();
  ASSERT_TRUE(FitZone("Europe/Paris", 2026, 2, &fit));
  ASSERT_NE(getenv("TZ"), nullptr);
  EXPECT_STREQ(getenv("TZ"), "Asia/Tokyo");
  time_t t = 0;
  struct tm tm;
  localtime_r(&t, &tm);
  EXPECT_EQ(tm.tm_gmtoff, 9 * 3600);

  unsetenv("TZ");
  tzset();
  ASSERT_TRUE(ScoreZoneRules("Europe/Paris", 2026, 2, &fit));
  EXPECT_EQ(getenv("TZ"), nullptr);
}

}  // namespace
