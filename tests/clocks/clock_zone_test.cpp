#include "clocks/clock_zone.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "platform/calendar.h"

namespace {

// The zones the city list names: the last column before the place that follows a carriage
// return.
std::vector<std::string> CityListZones() {
  const char* data = getenv("HORIV_SOURCE_DATA_DIR");
  std::ifstream list(std::string(data != nullptr ? data : "data") + "/cityname.txt");
  std::set<std::string> zones;
  std::string line;
  while (std::getline(list, line)) {
    line.erase(std::min(line.find('\r'), line.size()));
    if (line.empty() || line[0] == '#') continue;
    const size_t comma = line.rfind(',');
    if (comma != std::string::npos && comma + 1 < line.size()) zones.insert(line.substr(comma + 1));
  }
  return {zones.begin(), zones.end()};
}

// The C library's reading of the same database: an implementation of its own.
struct LibcZone {
  explicit LibcZone(const std::string& zone) {
    setenv("TZ", zone.c_str(), 1);
    tzset();
  }
  ~LibcZone() {
    unsetenv("TZ");
    tzset();
  }
  void At(int64_t utc, long* offset, bool* dst) const {
    const time_t t = static_cast<time_t>(utc);
    struct tm tm;
    localtime_r(&t, &tm);
    *offset = tm.tm_gmtoff;
    *dst = tm.tm_isdst > 0;
  }
};

ClockZone Bound(const std::string& name) {
  ClockZone zone;
  SetMemberString(zone.name, sizeof zone.name, name.c_str());
  return zone;
}

// Every zone of the city list: a clock bound to it shows the C library's local time and
// daylight-saving flag a second before, at and after each of its transitions of 2026-2035,
// and at instants between that step through every hour of the day. The clock runs forward
// through the years as the display does, keeping its span between look-ups.
TEST(ClockZone, BoundClocksShowTheDatabaseTimeAroundEveryTransition) {
  const std::vector<std::string> zones = CityListZones();
  ASSERT_GT(zones.size(), 300u);
  const int64_t from = calendar::SecondsFromCivil(2026, 1, 1, 0, 0, 0);
  const int64_t until = calendar::SecondsFromCivil(2036, 1, 1, 0, 0, 0);
  constexpr int64_t kStep = 25 * 3600 + 7 * 60;  // a little over a day: every hour in turn
  long transitions = 0;
  for (const std::string& name : zones) {
    ASSERT_TRUE(ZoneExists(name.c_str())) << name;
    const LibcZone libc(name);
    ClockZone zone = Bound(name);
    ClockRecord clock;
    auto check = [&](int64_t utc) {
      long offset = 0;
      bool dst = false;
      libc.At(utc, &offset, &dst);
      ComputeZoneClockTime(clock, zone, utc);
      if (clock.timeValue != static_cast<uint32_t>(utc + offset) || (clock.dstActive != 0) != dst)
        ADD_FAILURE() << name << " at " << utc << ": shows " << clock.timeValue - utc << " dst "
                      << int{clock.dstActive} << ", the C library " << offset << " dst " << dst;
    };
    int64_t t = from;
    while (t < until) {
      ZoneSpan span;
      ASSERT_TRUE(LookUpZone(zone, t, &span));
      const int64_t next = span.until < until ? span.until : until;
      for (; t < next - 1; t += kStep) check(t);
      if (next < until) {
        ++transitions;
        for (int64_t d : {-1, 0, 1}) check(next + d);
      }
      t = next + 2;
    }
  }
  EXPECT_GT(transitions, 2000);
}

// The cases the old fitted rules got wrong, at instants of their own.
TEST(ClockZone, ZonesNoFittedRuleHoldsAreRight) {
  struct Case {
    const char* zone;
    int year, month, day, hour, minute;  // UTC
    int offsetMinutes;
    bool dst;
  } cases[] = {
      {"Australia/Lord_Howe", 2027, 1, 10, 0, 0, 11 * 60, true},
      {"Australia/Lord_Howe", 2027, 7, 10, 0, 0, 10 * 60 + 30, false},
      {"Antarctica/Troll", 2027, 12, 1, 0, 0, 0, false},
      {"Antarctica/Troll", 2027, 5, 1, 0, 0, 120, true},
      {"Pacific/Chatham", 2027, 9, 25, 13, 59, 12 * 60 + 45, false},  // 02:44 local
      {"Pacific/Chatham", 2027, 9, 25, 14, 0, 13 * 60 + 45, true},    // 02:45 became 03:45
      {"America/Santiago", 2030, 9, 1, 12, 0, -4 * 60, false},
      {"America/Santiago", 2030, 9, 8, 12, 0, -3 * 60, true},
  };
  for (const Case& c : cases) {
    ClockZone zone = Bound(c.zone);
    ZoneSpan span;
    ASSERT_TRUE(LookUpZone(
        zone, calendar::SecondsFromCivil(c.year, c.month, c.day, c.hour, c.minute, 0), &span))
        << c.zone;
    EXPECT_EQ(span.offsetSeconds, c.offsetMinutes * 60)
        << c.zone << " " << c.year << "-" << c.month;
    EXPECT_EQ(span.isDst != 0, c.dst) << c.zone << " " << c.year << "-" << c.month;
  }
}

TEST(ClockZone, NamesOutsideTheDatabaseAreRefused) {
  for (const char* name : {"", "Mars/Olympus_Mons", "/etc/passwd", "../etc/passwd", ":Europe/Paris",
                           "EST5EDT,M3.2.0,M11.1.0"}) {
    EXPECT_FALSE(ZoneExists(name)) << name;
  }
  EXPECT_TRUE(ZoneExists("UTC"));
  EXPECT_TRUE(ZoneExists("US/Eastern"));  // a link of backward
}

// A binding holds while the record keeps its offset and rules; a hand change unbinds.
TEST(ClockZone, AHandChangeOfOffsetOrRuleUnbinds) {
  clockTable[3] = ClockRecord("Paris", 13, 0);
  clockTable[3].dstStart = DstRule{3, 0, 5, 1, 2, 0};
  clockTable[3].dstEnd = DstRule{10, 0, 5, 1, 3, 0};
  ASSERT_TRUE(BindClockZone(3, clockTable[3], "Europe/Paris"));
  EXPECT_STREQ(ClockZoneName(3, clockTable[3]), "Europe/Paris");
  clockTable[3].dstStart.day = 29;  // the running clock computes a weekday rule's day
  EXPECT_TRUE(IsClockBound(3, clockTable[3]));
  clockTable[3].gmtOffsetHours = 14;
  EXPECT_FALSE(IsClockBound(3, clockTable[3]));
  clockTable[3].gmtOffsetHours = 13;
  clockTable[3].dstEnd.hour = 2;
  EXPECT_FALSE(IsClockBound(3, clockTable[3]));
  EXPECT_EQ(ClockZoneName(3, clockTable[3]), nullptr);
  CopyClockZone(4, 3);
  UnbindAllClocks();
  EXPECT_FALSE(IsClockBound(3, clockTable[3]));
  EXPECT_FALSE(BindClockZone(3, clockTable[3], "Mars/Olympus_Mons"));
}

// A database compiled without Paris's summer time: the bound clock follows it once the
// database is read again; a clock on its own rule keeps its summer time.
TEST(ClockZone, AChangedDatabaseReachesTheBoundClock) {
  const char* tmp = getenv("HORIV_TEST_TMP");
  const std::string dir =
      std::string(tmp != nullptr ? tmp : "/tmp") + "/tzdir-" + std::to_string(getpid());
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const std::string source = dir + "/paris.zi";
  {
    std::ofstream zi(source);
    zi << "Zone Europe/Paris 1:00 - CET\n";
  }
  const std::string command = "zic -d '" + dir + "' '" + source + "' 2>&1";
  ASSERT_EQ(system(command.c_str()), 0);

  const int64_t july = calendar::SecondsFromCivil(2027, 7, 1, 12, 0, 0);
  ClockZone zone = Bound("Europe/Paris");
  ClockRecord clock;
  ComputeZoneClockTime(clock, zone, july);
  EXPECT_EQ(clock.hour, 14);
  EXPECT_EQ(clock.dstActive, 1);

  setenv("TZDIR", dir.c_str(), 1);
  ReloadZoneDatabase();
  ComputeZoneClockTime(clock, zone, july);
  EXPECT_EQ(clock.hour, 13);
  EXPECT_EQ(clock.dstActive, 0);

  // Compiled again with summer time while the clock runs: the changed file is seen.
  EXPECT_FALSE(ReloadChangedZones());
  {
    std::ofstream zi(source);
    zi << "Rule T 2000 max - Mar lastSun 1:00u 1:00 S\n"
          "Rule T 2000 max - Oct lastSun 1:00u 0 -\n"
          "Zone Europe/Paris 1:00 T CE%sT\n";
  }
  ASSERT_EQ(system(command.c_str()), 0);
  EXPECT_TRUE(ReloadChangedZones());
  ComputeZoneClockTime(clock, zone, july);
  EXPECT_EQ(clock.hour, 14);

  unsetenv("TZDIR");
  ReloadZoneDatabase();
  ComputeZoneClockTime(clock, zone, july);
  EXPECT_EQ(clock.hour, 14);
  remove((dir + "/Europe/Paris").c_str());
  rmdir((dir + "/Europe").c_str());
  remove(source.c_str());
  rmdir(dir.c_str());
}

// The moment of a local reading: both passes of a repeated hour, and a skipped hour read in
// the offset before the switch.
TEST(ClockZone, LocalReadingsNameTheirMoments) {
  ClockZone london = Bound("Europe/London");
  const int64_t repeated = calendar::SecondsFromCivil(2026, 10, 25, 1, 30, 0);
  int64_t earlier = 0, later = 0;
  ASSERT_TRUE(ZoneMomentOfLocal(london, repeated, false, &earlier));
  ASSERT_TRUE(ZoneMomentOfLocal(london, repeated, true, &later));
  EXPECT_EQ(earlier, repeated - 3600);
  EXPECT_EQ(later, repeated);
  const int64_t skipped = calendar::SecondsFromCivil(2026, 3, 29, 1, 30, 0);
  int64_t moment = 0;
  ASSERT_TRUE(ZoneMomentOfLocal(london, skipped, true, &moment));
  EXPECT_EQ(moment, skipped);
}

}  // namespace
