/*
 * Checks how the next change of a zone's offset is found, worded and announced on a clock. One
 * table of known changes feeds the first tests: the look-ups find the moment, and the notice, note
 * and date line put it into words. ComingClockChange then reports it for a bound clock during the
 * last seven days. A clock without a zone goes through the same call, which works from the
 * record's own rules and shown time instead. Bindings live in global slots, so the tests bind
 * first, compute the time next and unbind at the end.
 */
#include "clocks/clock_change.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/calendar.h"

namespace {

// Seconds since 1970 for a UTC date with month 1..12, in 64 bits. The cases for clocks set by hand
// use it for wall times too, as local seconds are counted the same way.
int64_t Utc(int year, int month, int day, int hour, int minute = 0) {
  return calendar::SecondsFromCivil(year, month, day, hour, minute, 0);
}

// A change north and south, spring and autumn, and one of half an hour, with the moment
// the zone's database gives it.
struct Change {
  const char* zone;
  // UTC second at which the new offset begins. Sydney's change of Sunday 4 April at 03:00 is 3
  // April 16:00 here, the clock being 11 hours ahead until then.
  int64_t at;
  // The texts give the wall time in the offset before the change: London's autumn moment of 01:00
  // UTC reads 02:00.
  const char* notice;
  const char* note;
  const char* dateLine;
};

const Change kChanges[] = {
    {"Europe/London", Utc(2027, 3, 28, 1), "Clocks go forward 1 hour on Sunday 28 March at 01:00",
     "+1 h on 28 March at 01:00", "+1 h Sun,Mar 28 01:00"},
    {"Europe/London", Utc(2027, 10, 31, 1), "Clocks go back 1 hour on Sunday 31 October at 02:00",
     "-1 h on 31 October at 02:00", "-1 h Sun,Oct 31 02:00"},
    {"Australia/Sydney", Utc(2027, 4, 3, 16), "Clocks go back 1 hour on Sunday 4 April at 03:00",
     "-1 h on 4 April at 03:00", "-1 h Sun,Apr 04 03:00"},
    {"Australia/Sydney", Utc(2027, 10, 2, 16),
     "Clocks go forward 1 hour on Sunday 3 October at 02:00", "+1 h on 3 October at 02:00",
     "+1 h Sun,Oct 03 02:00"},
    {"Australia/Lord_Howe", Utc(2027, 4, 3, 15),
     "Clocks go back 30 minutes on Sunday 4 April at 02:00", "-30 min on 4 April at 02:00",
     "-30 min Sun,Apr 04 02:00"},
};

TEST(NextZoneChange, IsTheNextChangeOfOffsetInTheDatabase) {
  for (const Change& c : kChanges) {
    ClockZone zone;
    SetMemberString(zone.name, sizeof zone.name, c.zone);
    // One second before the change and 60 days before it (100 days back, 40 forward). Both lie
    // after the zone's previous change, so both must find the same moment.
    for (const int64_t before : {c.at - 1, c.at - 100 * 86400 + 3600 * 24 * 40}) {
      ZoneChange change;
      ASSERT_TRUE(NextZoneChange(zone, before, &change)) << c.zone;
      EXPECT_EQ(change.at, c.at) << c.zone << " " << before;
      // The offsets are checked against the spans on either side: at - 1 still belongs to the old
      // offset, at already to the new one.
      ZoneSpan span;
      ASSERT_TRUE(LookUpZone(zone, c.at - 1, &span));
      EXPECT_EQ(change.offsetBefore, span.offsetSeconds);
      ASSERT_TRUE(LookUpZone(zone, c.at, &span));
      EXPECT_EQ(change.offsetAfter, span.offsetSeconds);
    }
    ZoneChange named;
    ASSERT_TRUE(NextChangeOfZone(c.zone, c.at - 1, &named));
    EXPECT_EQ(named.at, c.at);
    // At the change itself the next one is the following change.
    ASSERT_TRUE(NextZoneChange(zone, c.at, &named));
    EXPECT_GT(named.at, c.at);
  }
}

TEST(NextZoneChange, NoneForAZoneWithoutChangesOrUnknown) {
  // UTC and Tokyo are in the database but have no change ahead, while the last two names are no
  // zones. All four give plain false, so the result does not tell the reasons apart.
  ZoneChange change;
  EXPECT_FALSE(NextChangeOfZone("UTC", Utc(2027, 1, 1, 0), &change));
  EXPECT_FALSE(NextChangeOfZone("Asia/Tokyo", Utc(2027, 1, 1, 0), &change));
  EXPECT_FALSE(NextChangeOfZone("No/Such_Zone", Utc(2027, 1, 1, 0), &change));
  EXPECT_FALSE(NextChangeOfZone("../etc/passwd", Utc(2027, 1, 1, 0), &change));
}

TEST(ChangeNotice, SaysWhichWayByHowMuchAndTheWallTimeBefore) {
  for (const Change& c : kChanges) {
    ZoneChange change;
    ASSERT_TRUE(NextChangeOfZone(c.zone, c.at - 1, &change));
    EXPECT_EQ(ChangeNotice(change), c.notice);
    // The second argument is the moment the note is read at. A day before the change the year is
    // left out.
    EXPECT_EQ(ChangeNote(change, c.at - 86400), c.note);
    char line[64];
    FormatChangeDateLine(change, true, line, sizeof line);
    EXPECT_STREQ(line, c.dateLine);
  }
  ZoneChange london;
  ASSERT_TRUE(NextChangeOfZone("Europe/London", Utc(2027, 3, 22, 9), &london));
  char line[64];
  // Without the flag the weekday is dropped: "Sun,Mar 28" becomes "Mar 28".
  FormatChangeDateLine(london, false, line, sizeof line);
  EXPECT_STREQ(line, "+1 h Mar 28 01:00");
}

TEST(ChangeNotice, TheNoteNamesTheYearOfAChangeAYearAwayAndTheDateLineFitsItsBuffer) {
  // The members are the moment, the offset before and the offset after, both in seconds: here a
  // step from 0 to one hour.
  const ZoneChange change = {Utc(2029, 3, 25, 1), 0, 3600};
  EXPECT_EQ(ChangeNote(change, Utc(2027, 3, 1, 0)), "+1 h on 25 March 2029 at 01:00");
  EXPECT_EQ(ChangeNotice({Utc(2027, 3, 28, 1), 0, 7200}),
            "Clocks go forward 2 hours on Sunday 28 March at 01:00");
  // With 3600 as the old offset, 01:00 UTC is named as 02:00.
  EXPECT_EQ(ChangeNotice({Utc(2027, 3, 28, 1), 3600, 0}),
            "Clocks go back 1 hour on Sunday 28 March at 02:00");
  // Six bytes hold five characters and the terminator, so the line ends after "+1 h " and is still
  // a proper string.
  char line[6];
  FormatChangeDateLine(change, true, line, sizeof line);
  EXPECT_STREQ(line, "+1 h ");
}

// A bound clock gives notice from seven days before the change on, not eight.
TEST(ComingClockChange, FromSevenDaysBeforeTheChangeUntilIt) {
  constexpr int kSlot = 3;
  for (const Change& c : kChanges) {
    ClockRecord record;
    SetCityAndOffset(record, "City", 12, 0);
    ASSERT_TRUE(BindClockZone(kSlot, record, c.zone));
    struct Moment {
      int64_t utc;
      bool notice;
    };
    // The window is exact to the second: 7 * 86400 before the change gives notice, one second
    // earlier does not. It closes at the change itself, after which the next one is months away.
    const Moment moments[] = {
        {c.at - 8 * 86400, false}, {c.at - 7 * 86400 - 1, false},
        {c.at - 7 * 86400, true},  {c.at - 3 * 86400 - 1800, true},
        {c.at - 1, true},          {c.at, false},
        {c.at + 86400, false},
    };
    for (const Moment& m : moments) {
      // ComingClockChange is given no moment, so it goes by what this call leaves behind; the time
      // has to be computed first.
      ComputeZoneClockTime(record, clockZones[kSlot], m.utc);
      ZoneChange change = {};
      EXPECT_EQ(ComingClockChange(kSlot, record, &change), m.notice ? TRUE : FALSE)
          << c.zone << " " << (m.utc - c.at);
      if (m.notice) EXPECT_EQ(change.at, c.at);
    }
    // The slot is global and used again for the next zone, so its binding is taken off here.
    UnbindClockZone(kSlot);
    EXPECT_FALSE(ComingClockChange(kSlot, record, nullptr));
  }
}

TEST(ComingClockChange, LondonOnTheTwentySecondOfMarchNamesTheTwentyEighth) {
  ClockRecord record;
  // Stored hours are GMT plus 12, so 12 is London's standard offset and the 13 below is a
  // different one.
  SetCityAndOffset(record, "London", 12, 0);
  ASSERT_TRUE(BindClockZone(4, record, "Europe/London"));
  ComputeZoneClockTime(record, clockZones[4], Utc(2027, 3, 22, 9));
  ZoneChange change;
  ASSERT_TRUE(ComingClockChange(4, record, &change));
  EXPECT_EQ(ChangeNotice(change), "Clocks go forward 1 hour on Sunday 28 March at 01:00");
  // A hand change of the offset unbinds the clock, and its notice goes with the binding.
  record.gmtOffsetHours = 13;
  // The shown time has not moved and the change is less than six days off, so the false comes from
  // the lost binding and not from the window.
  EXPECT_FALSE(ComingClockChange(4, record, &change));
  UnbindClockZone(4);
}

}  // namespace

namespace {

// Weekdays in a rule count from 1 for Sunday, unlike the 0 of ClockDate, and week 5 is the last
// one of the month. The casts are needed because braces refuse to narrow an int variable to a
// byte.
DstRule Rule(int month, int day, int week, int weekday, int hour) {
  return DstRule{static_cast<int8_t>(month),   static_cast<int8_t>(day),  static_cast<int8_t>(week),
                 static_cast<int8_t>(weekday), static_cast<int8_t>(hour), 0};
}

// A clock set by hand at the wall time shown (local seconds) with its daylight flag.
ClockRecord HandSet(int hours, DstRule start, DstRule end, int64_t shown, bool dst) {
  ClockRecord record;
  SetCityAndOffset(record, "By hand", hours, 0);
  record.dstStart = start;
  record.dstEnd = end;
  // Only timeValue is given the time; hour and minute keep their zeros, so the notice has to come
  // from this count.
  record.timeValue = static_cast<uint32_t>(shown);
  record.dstActive = dst ? 1 : 0;
  return record;
}

}  // namespace

// A clock set by hand gives notice of its own rule's switches, north and south, from seven
// days before each.
TEST(ComingClockChange, AClockSetByHandNamesItsRulesNextSwitch) {
  // Each hour is the wall time just before the switch: standard time for a start, daylight time
  // for an end. London therefore starts at 1 and ends at 2, though both are 01:00 UTC.
  const DstRule londonStart = Rule(3, 0, 5, 1, 1), londonEnd = Rule(10, 0, 5, 1, 2);
  const DstRule sydneyStart = Rule(10, 0, 1, 1, 2), sydneyEnd = Rule(4, 0, 1, 1, 3);
  struct Case {
    ClockRecord record;
    const char* notice;  // null: none
  };
  // The seven days are counted on the wall clock. For the switch on 28 March at 01:00, 21 March at
  // 01:00 gives notice and 00:59 does not; for 31 October at 02:00, the first reading with notice
  // is 24 October at 02:00.
  const Case cases[] = {
      {HandSet(12, londonStart, londonEnd, Utc(2027, 3, 22, 9), false),
       "Clocks go forward 1 hour on Sunday 28 March at 01:00"},
      {HandSet(12, londonStart, londonEnd, Utc(2027, 3, 21, 1), false),
       "Clocks go forward 1 hour on Sunday 28 March at 01:00"},
      {HandSet(12, londonStart, londonEnd, Utc(2027, 3, 21, 0, 59), false), nullptr},
      {HandSet(12, londonStart, londonEnd, Utc(2027, 10, 24, 2), true),
       "Clocks go back 1 hour on Sunday 31 October at 02:00"},
      {HandSet(12, londonStart, londonEnd, Utc(2027, 10, 23, 2), true), nullptr},
      {HandSet(22, sydneyStart, sydneyEnd, Utc(2027, 3, 28, 3), true),
       "Clocks go back 1 hour on Sunday 4 April at 03:00"},
      {HandSet(22, sydneyStart, sydneyEnd, Utc(2027, 3, 27, 3), true), nullptr},
      {HandSet(22, sydneyStart, sydneyEnd, Utc(2027, 9, 27, 2), false),
       "Clocks go forward 1 hour on Sunday 3 October at 02:00"},
      {HandSet(22, sydneyStart, sydneyEnd, Utc(2027, 9, 25, 2), false), nullptr},
      // After the switch, the next one is months away; no rule, no notice.
      {HandSet(12, londonStart, londonEnd, Utc(2027, 3, 28, 2), true), nullptr},
      {HandSet(12, DstRule{}, DstRule{}, Utc(2027, 3, 22, 9), false), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice != nullptr ? c.notice : "none");
    ZoneChange change;
    // Slot 5 is left unbound here, so the rules in the record decide.
    const BOOL coming = ComingClockChange(5, c.record, &change);
    // A mismatch ends the test, since change is read below only after a TRUE.
    ASSERT_EQ(coming, c.notice != nullptr ? TRUE : FALSE) << c.record.timeValue;
    if (c.notice != nullptr) EXPECT_EQ(ChangeNotice(change), c.notice);
  }
}
