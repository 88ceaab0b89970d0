// The system's zone name and a clock set to a zone from a small city list of the test's own,
// or fitted from the time-zone database for a zone the list lacks.
#include "dialogs/system_zone.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "config/search_path.h"
#include "platform/win_automation.h"
#include "temp_dir.h"

namespace {

// Georgetown comes twice: the lookup by name finds Ascension's line first, which must not
// stand in for Guyana's zone. The rules of "Bad Rules" lie outside the dialogs' lists.
const char kCityList[] =
    "# name,offset,start m,d,w,wd,end m,d,w,wd,start hour,end hour,zone\n"
    "New York,-5:00,3,0,2,1,11,0,1,1,2,2,America/New_York\n"
    "London,0:00,3,0,5,1,10,0,5,1,1,2,Europe/London\n"
    "Tokyo,+9:00,0,0,0,0,0,0,0,0,0,0,Asia/Tokyo\n"
    "Georgetown,0:00,0,0,0,0,0,0,0,0,0,0,Atlantic/Ascension\n"
    "Georgetown,-4:00,0,0,0,0,0,0,0,0,0,0,America/Guyana\n"
    "Bad Rules,+1:00,13,40,9,9,3,0,5,1,30,2,Etc/GMT-1\n";

// Each test runs against a fresh directory holding its own win.ini and city list, with
// HORIVAN_WININI pointing the configuration lookup there, so nothing from the user's setup takes
// part. The clocks, in contrast, live in the global clockTable, so what a test leaves there
// reaches the next one.
class SystemZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("win.ini", "[HORIVAN]\nUser Configuration Directory=" + dir_.path() + "\n");
    dir_.Write("cityname.txt", kCityList);
    setenv("HORIVAN_WININI", dir_.File("win.ini").c_str(), 1);
    // startDirectory is a global too, so a value left by an earlier test would carry over into
    // this one.
    startDirectory[0] = '\0';
  }
  // Resets only the local clock's record. A test that fills other slots, binds clocks, sets TZ or
  // overrides the local time has to undo that itself before it ends.
  void TearDown() override {
    unsetenv("HORIVAN_WININI");
    clockTable[LOCAL_SLOT] = ClockRecord();
  }
  // The target need not exist, because a symbolic link only stores its text. The name must be new
  // within the test, since symlink() fails on an existing path.
  std::string Link(const char* name, const char* target) {
    std::string path = dir_.File(name);
    EXPECT_EQ(symlink(target, path.c_str()), 0);
    return path;
  }
  TempDir dir_;
};

// Folds the failure result into the text "(none)", so that one table column can hold both
// outcomes. The buffer is read only after success, so it needs no initial value.
std::string ZoneName(const ZoneSources& sources) {
  char name[ZONE_NAME_SIZE];
  return SystemZoneName(sources, name, sizeof name) ? name : "(none)";
}

// A TZ that is set decides alone, even when it is empty or unusable: the EST5EDT row has a good
// Tokyo link and still yields "(none)". The link counts only in the rows where tz is null.
TEST_F(SystemZoneTest, ZoneNameFromTzOrTheLocaltimeLink) {
  const std::string tokyo = Link("tokyo", "/usr/share/zoneinfo/Asia/Tokyo");
  // A relative target with the extra "posix/" directory: both the path up to zoneinfo and that
  // directory must be dropped to leave Europe/Paris.
  const std::string posix = Link("posix", "../usr/share/zoneinfo/posix/Europe/Paris");
  // This target begins like a real zone path but climbs out of the zoneinfo directory, so matching
  // the prefix alone would not be enough to reject it.
  const std::string climbs = Link("climbs", "/usr/share/zoneinfo/../../../etc/passwd");
  const std::string elsewhere = Link("elsewhere", "/etc/passwd");
  const std::string copy = dir_.Write("copy", "TZif");
  struct Case {
    const char* tz;
    std::string link;
    const char* zone;
  } cases[] = {
      {"America/New_York", tokyo, "America/New_York"},  // TZ wins over the link
      {":Asia/Tokyo", "", "Asia/Tokyo"},
      {"Europe/London", "", "Europe/London"},
      {"", "", "UTC"},  // the C library's reading of an empty TZ
      {":", "", "UTC"},
      {":/usr/share/zoneinfo/Europe/Paris", "", "Europe/Paris"},
      {"EST5EDT,M3.2.0,M11.1.0", tokyo, "(none)"},  // a rule, not a zone: no fallback
      {"<+03>-3", "", "(none)"},
      {"../etc/passwd", "", "(none)"},
      {"Europe/../../etc/passwd", "", "(none)"},
      {"/etc/passwd", "", "(none)"},
      {nullptr, tokyo, "Asia/Tokyo"},
      {nullptr, posix, "Europe/Paris"},
      {nullptr, climbs, "(none)"},
      {nullptr, elsewhere, "(none)"},
      {nullptr, copy, "(none)"},  // a copy of a zone file names no zone
      {nullptr, dir_.File("missing"), "(none)"},
  };
  for (const Case& c : cases) {
    // ZoneName returns a std::string, so this compares characters; two plain char pointers would
    // be compared as addresses.
    EXPECT_EQ(ZoneName(ZoneSources{c.tz, c.link.c_str()}), c.zone)
        << "TZ=" << (c.tz ? c.tz : "(unset)") << " link " << c.link;
  }
}

// A name that does not fit must fail rather than be cut, as a shortened name could mean something
// else. "America/New_York" needs 17 bytes with its terminator against the 8 given here; the second
// name has 78 characters and meets the ZONE_NAME_SIZE buffer inside ZoneName.
TEST_F(SystemZoneTest, ANameTooLongForTheBufferIsNone) {
  char small[8];
  EXPECT_FALSE(SystemZoneName(ZoneSources{"America/New_York", nullptr}, small, sizeof small));
  const std::string longName = "America/" + std::string(70, 'x');
  EXPECT_EQ(ZoneName(ZoneSources{longName.c_str(), nullptr}), "(none)");
}

// Expected rule of a table row. An empty {} gives all zeros, which stands for no rule; the
// reserved byte is absent because the test checks it separately.
struct RuleBytesCase {
  int month, day, week, weekday, hour;
};

// Turns a rule into a vector so that one EXPECT_EQ compares and prints all its parts. Without
// withDay the day becomes -1 on both sides and cannot cause a difference.
std::vector<int> Rule(const DstRule& r, bool withDay) {
  return {r.month, withDay ? r.day : -1, r.week, r.weekday, r.hour};
}
// Must keep the same element order and the same -1 as the DstRule overload, or equal rules would
// compare as different.
std::vector<int> Rule(const RuleBytesCase& r, bool withDay) {
  return {r.month, withDay ? r.day : -1, r.week, r.weekday, r.hour};
}

// Offsets are stored from a base of 12 hours: New York is 12 - 5 = 7, Kolkata 17 h 30 min. For
// "Bad Rules" the start rule, with month 13 and day 40, is expected to be dropped whole, while the
// valid end rule stays. Guyana's line shares its city name with an earlier line of another zone,
// so the clock is fitted and named after the zone instead.
TEST_F(SystemZoneTest, ClockTakesTheListLineElseTheFittedZone) {
  struct Case {
    const char* zone;
    bool fromList;  // fitted rules are compared without their computed day
    const char* name;
    int hours, minutes;  // stored: 12 h plus the zone's offset
    RuleBytesCase start, end;
  } cases[] = {
      {"America/New_York", true, "New York", 7, 0, {3, 0, 2, 1, 2}, {11, 0, 1, 1, 2}},
      {"Europe/London", true, "London", 12, 0, {3, 0, 5, 1, 1}, {10, 0, 5, 1, 2}},
      {"US/Eastern", true, "New York", 7, 0, {3, 0, 2, 1, 2}, {11, 0, 1, 1, 2}},  // an alias
      {"Asia/Tokyo", true, "Tokyo", 21, 0, {}, {}},
      {"Etc/GMT-1", true, "Bad Rules", 13, 0, {0, 0, 0, 0, 0}, {3, 0, 5, 1, 2}},
      {"Europe/Paris", false, "Paris", 13, 0, {3, 0, 5, 1, 2}, {10, 0, 5, 1, 3}},
      {"America/Argentina/Buenos_Aires", false, "Buenos Aires", 9, 0, {}, {}},
      {"America/Guyana", false, "Guyana", 8, 0, {}, {}},
      {"Asia/Kolkata", false, "Kolkata", 17, 30, {}, {}},
  };
  for (const Case& c : cases) {
    // Name and offset match no row of the table, so a field that SetClockToZone failed to set
    // would show up.
    ClockRecord record("Before", 3, 0);
    // The two reserved bytes differ from each other, so overwriting them or swapping them between
    // the rules would both be noticed. Like the style, they are not part of a zone and must
    // survive.
    record.dstStart.reserved = 7;
    record.dstEnd.reserved = 9;
    record.style = STYLE_DIGITAL | STYLE_24H;
    // ASSERT rather than EXPECT: after a failure the checks below would only compare the "Before"
    // values.
    ASSERT_TRUE(SetClockToZone(record, c.zone, 2026)) << c.zone;
    EXPECT_STREQ(record.cityName, c.name) << c.zone;
    EXPECT_EQ(record.gmtOffsetHours, c.hours) << c.zone;
    EXPECT_EQ(record.gmtOffsetMinutes, c.minutes) << c.zone;
    EXPECT_EQ(Rule(record.dstStart, c.fromList), Rule(c.start, c.fromList)) << c.zone;
    EXPECT_EQ(Rule(record.dstEnd, c.fromList), Rule(c.end, c.fromList)) << c.zone;
    EXPECT_EQ(record.dstStart.reserved, 7) << c.zone;
    EXPECT_EQ(record.dstEnd.reserved, 9) << c.zone;
    EXPECT_EQ(record.style, STYLE_DIGITAL | STYLE_24H) << c.zone;
  }
}

TEST_F(SystemZoneTest, AZoneNoOneKnowsLeavesTheClockAlone) {
  ClockRecord record("Before", 3, 0);
  record.dstStart = DstRule{4, 0, 1, 1, 2, 0};
  // The whole record is compared with this copy, so a partial write before a failure is noticed as
  // well. The record is not rebuilt between zones, and a change made by one would fail the later
  // ones too.
  const ClockRecord before = record;
  for (const char* zone : {"Mars/Olympus_Mons", "EST5EDT,M3.2.0,M11.1.0", "../etc/passwd", ""}) {
    EXPECT_FALSE(SetClockToZone(record, zone, 2026)) << zone;
    EXPECT_EQ(memcmp(&record, &before, sizeof record), 0) << zone;
  }
}

TEST_F(SystemZoneTest, LocalClockTakesTheSystemZoneOnlyWhenOneIsNamed) {
  clockTable[LOCAL_SLOT] = ClockRecord("Local", 12, 0);
  const ClockRecord before = clockTable[LOCAL_SLOT];
  // With TZ unset and the link missing there is no zone to take, so the call must report failure
  // and leave the record as it was.
  EXPECT_FALSE(
      SetLocalClockToSystemZone(clockTable, ZoneSources{nullptr, dir_.File("missing").c_str()}));
  EXPECT_EQ(memcmp(&clockTable[LOCAL_SLOT], &before, sizeof before), 0);

  EXPECT_TRUE(SetLocalClockToSystemZone(clockTable, ZoneSources{"America/New_York", nullptr}));
  EXPECT_STREQ(clockTable[LOCAL_SLOT].cityName, "New York");
  EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetHours, 7);
  EXPECT_STREQ(ClockZoneName(LOCAL_SLOT, clockTable[LOCAL_SLOT]), "America/New_York");
  // Bindings are kept apart from the records, so replacing the slot's record in TearDown does not
  // remove them.
  UnbindAllClocks();
}

// At load: a clock that is exactly a line of the list follows that line's zone, another one
// keeps its rule; a bound clock takes its zone's line's offset and rules.
TEST_F(SystemZoneTest, LoadedClocksOfListedCitiesFollowTheirZones) {
  // Tokyo's line says +9:00, stored as 12 + 9 = 21, so this clock equals its line. The next one,
  // at 20, shares only the name and must stay unbound.
  clockTable[0] = ClockRecord("Tokyo", 21, 0);
  clockTable[1] = ClockRecord("Tokyo", 20, 0);
  clockTable[2] = ClockRecord("London", 12, 0);
  clockTable[2].dstStart = DstRule{3, 0, 4, 1, 1, 0};  // a stale rule
  clockTable[2].dstEnd = DstRule{10, 0, 5, 1, 2, 0};
  // Bound before the load step on purpose: with week 4 in its start rule the clock no longer
  // equals London's line, so only the binding can lead to that line's week 5.
  ASSERT_TRUE(BindClockZone(2, clockTable[2], "Europe/London"));
  BindListedCities(clockTable, 3);
  EXPECT_STREQ(ClockZoneName(0, clockTable[0]), "Asia/Tokyo");
  EXPECT_EQ(ClockZoneName(1, clockTable[1]), nullptr);
  EXPECT_STREQ(ClockZoneName(2, clockTable[2]), "Europe/London");
  EXPECT_EQ(clockTable[2].dstStart.week, 5);
  EXPECT_EQ(clockTable[2].dstStart.hour, 1);
  EXPECT_STREQ(clockTable[2].cityName, "London");
  UnbindAllClocks();
  // TearDown resets the local slot alone, so the slots filled here are emptied by hand.
  for (int i = 0; i < 3; ++i) clockTable[i] = ClockRecord();
}

// A bound clock of a zone the list lacks takes the database's fit of its zone at load, the
// clocks of listed zones their lines; nothing is marked modified.
TEST_F(SystemZoneTest, LoadedClocksOfUnlistedZonesTakeTheirZonesFit) {
  // A fixed date keeps the fitted rules from depending on the day the test runs.
  SetLocalTimeOverride(MakeTimeValue(2027, 1, 15, 12, 0, 0));
  clockTable[1] = ClockRecord("Paris", 13, 0);
  clockTable[1].dstStart = DstRule{3, 0, 5, 1, 1, 0};  // a switch hour of another zone
  clockTable[1].dstEnd = DstRule{10, 0, 5, 1, 2, 0};
  ASSERT_TRUE(BindClockZone(1, clockTable[1], "Europe/Paris"));
  clockTable[2] = ClockRecord("Tokyo", 21, 0);
  ASSERT_TRUE(BindClockZone(2, clockTable[2], "Asia/Tokyo"));
  const ClockRecord tokyo = clockTable[2];
  // Cleared first, so that the check for 0 at the end speaks only of what BindListedCities did.
  configModified = 0;
  BindListedCities(clockTable, 3);
  EXPECT_STREQ(ClockZoneName(1, clockTable[1]), "Europe/Paris");
  EXPECT_EQ(clockTable[1].gmtOffsetHours, 13);
  EXPECT_EQ(clockTable[1].dstStart.hour, 2);
  EXPECT_EQ(clockTable[1].dstEnd.hour, 3);
  EXPECT_STREQ(clockTable[1].cityName, "Paris");
  EXPECT_EQ(memcmp(&clockTable[2], &tokyo, sizeof tokyo), 0);
  EXPECT_EQ(configModified, 0);
  // The override outlives the test unless cleared, and later tests would then still see January
  // 2027.
  ClearLocalTimeOverride();
  UnbindAllClocks();
  for (int i = 1; i < 3; ++i) clockTable[i] = ClockRecord();
}

// A rule in TZ is no zone of the database: the local clock follows the C library, and keeps
// the rule's standard offset for readers that know no zones.
TEST_F(SystemZoneTest, APosixRuleInTzMakesTheLocalClockFollowTheCLibrary) {
  struct Case {
    const char* tz;
    int hours, minutes;
  } cases[] = {{"EST5EDT,M3.2.0,M11.1.0", 7, 0},
               {"CET-1CEST,M3.5.0,M10.5.0/3", 13, 0},
               {"IST-5:30", 17, 30}};
  for (const Case& c : cases) {
    // TZ is set in the environment itself, not passed in a ZoneSources, because the C library has
    // to read the same rule. POSIX counts offsets west of Greenwich as positive: EST5 is 12 - 5 =
    // 7, CET-1 is 13 and IST-5:30 is 17 h 30 min.
    setenv("TZ", c.tz, 1);
    // Mid-January lies outside daylight saving under both rules that have it, so the standard
    // offset is the one in force.
    SetLocalTimeOverride(MakeTimeValue(2026, 1, 15, 12, 0, 0));
    clockTable[LOCAL_SLOT] = ClockRecord("Before", 12, 0);
    EXPECT_TRUE(SetLocalClockToSystemZone(clockTable, SystemZoneSources())) << c.tz;
    EXPECT_STREQ(clockTable[LOCAL_SLOT].cityName, "Local");
    // Compared as total minutes, so only the offset matters and not how it is split between the
    // two fields.
    EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetHours * 60 + clockTable[LOCAL_SLOT].gmtOffsetMinutes,
              c.hours * 60 + c.minutes)
        << c.tz;
    EXPECT_TRUE(FollowsPcZone(clockTable[LOCAL_SLOT]));
    EXPECT_EQ(ClockZoneName(LOCAL_SLOT, clockTable[LOCAL_SLOT]), nullptr);
  }
  ClearLocalTimeOverride();
  unsetenv("TZ");
  UnbindAllClocks();
}

TEST(SystemZone, SameZoneComparesOffsetsAndTheSwitchesThatMatter) {
  ClockRecord london("London", 12, 0);
  london.dstStart = DstRule{3, 29, 5, 1, 1, 0};
  london.dstEnd = DstRule{10, 25, 5, 1, 2, 0};
  // Copies london as it stands at the moment of the call, since the capture is by reference. The
  // last check of this test relies on that after altering london.
  auto changed = [&](void (*change)(ClockRecord&)) {
    ClockRecord other = london;
    change(other);
    return other;
  };
  struct Case {
    const char* what;
    ClockRecord other;
    BOOL same;
  } cases[] = {
      {"itself under another name",
       changed([](ClockRecord& r) { SetMemberString(r.cityName, sizeof r.cityName, "GMT"); }),
       TRUE},
      {"computed days differ", changed([](ClockRecord& r) {
         // Week 5 is set in both rules, so they go by week and weekday; days 0 and 31 against 29
         // and 25 must make no difference.
         r.dstStart.day = 0;
         r.dstEnd.day = 31;
       }),
       TRUE},
      {"end at 24:00", changed([](ClockRecord& r) { r.dstEnd.hour = 0; }), FALSE},
      {"another offset", changed([](ClockRecord& r) { r.gmtOffsetHours = 7; }), FALSE},
      {"half an hour off", changed([](ClockRecord& r) { r.gmtOffsetMinutes = 30; }), FALSE},
      {"another start hour", changed([](ClockRecord& r) { r.dstStart.hour = 0; }), FALSE},
      {"another end week", changed([](ClockRecord& r) { r.dstEnd.week = 4; }), FALSE},
      {"no daylight saving", changed([](ClockRecord& r) { r.dstStart = r.dstEnd = DstRule{}; }),
       FALSE},
  };
  for (const Case& c : cases) {
    // Checked in both orders, as the answer must not depend on which clock comes first.
    EXPECT_EQ(SameZone(london, c.other), c.same) << c.what;
    EXPECT_EQ(SameZone(c.other, london), c.same) << c.what;
  }

  // Without a start rule the end rule never acts, and a fixed day is compared as it stands.
  ClockRecord a("Tokyo", 21, 0), b("Tokyo", 21, 0);
  b.dstEnd = DstRule{10, 0, 5, 1, 3, 0};
  EXPECT_TRUE(SameZone(a, b));
  a.dstStart = b.dstStart = DstRule{4, 1, 0, 0, 0, 0};
  b.dstStart.day = 2;
  EXPECT_FALSE(SameZone(a, b));
  // An hour outside the day counts like hour 0: 40 here must equal the copy's 0, although 0
  // differs from the valid 2 in the table above.
  london.dstEnd.hour = 40;
  EXPECT_TRUE(SameZone(london, changed([](ClockRecord& r) { r.dstEnd.hour = 0; })));
}

// The sign must come from the whole offset, not from the hours alone: 8 h 30 min is 510 minutes,
// less 720 gives -210, shown as -3:30. Likewise 0 h with -30 min gives -750, or -12:30.
TEST(SystemZone, DescribeZoneShowsThePlainOffset) {
  struct Case {
    int hours, minutes;
    const char* text;
  } cases[] = {
      {7, 0, "City (GMT -5:00)"},  {17, 30, "City (GMT +5:30)"}, {8, 30, "City (GMT -3:30)"},
      {12, 0, "City (GMT +0:00)"}, {26, 0, "City (GMT +14:00)"}, {0, -30, "City (GMT -12:30)"},
  };
  for (const Case& c : cases) {
    char text[64];
    DescribeZone(ClockRecord("City", c.hours, c.minutes), text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
  // Unlike SystemZoneName, a description too long for its buffer is cut: 6 bytes hold "A ver" and
  // the terminator.
  char small[6];
  DescribeZone(ClockRecord("A very long city name", 7, 0), small, sizeof small);
  EXPECT_STREQ(small, "A ver");
}

// The start rule picks the wording. All zeros read as no daylight saving, week 5 with weekday 1 as
// the last Sunday, and week 0 as a fixed date taken from the day field.
TEST(SystemZone, DescribeZoneWithDstNamesTheStartOfDaylightSaving) {
  ClockRecord london("London", 12, 0);
  london.dstStart = DstRule{3, 0, 5, 1, 1, 0};
  london.dstEnd = DstRule{10, 0, 5, 1, 2, 0};
  ClockRecord fixedDay("Tehran", 15, 30);
  fixedDay.dstStart = DstRule{3, 21, 0, 0, 0, 0};
  fixedDay.dstEnd = DstRule{9, 21, 0, 0, 0, 0};
  struct Case {
    ClockRecord record;
    const char* text;
  } cases[] = {
      {ClockRecord("UTC", 12, 0), "UTC (GMT +0:00, no daylight saving)"},
      {london, "London (GMT +0:00, daylight saving from the last Sunday of March)"},
      {fixedDay, "Tehran (GMT +3:30, daylight saving from March 21)"},
  };
  for (const Case& c : cases) {
    char text[128];
    DescribeZoneWithDst(c.record, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
