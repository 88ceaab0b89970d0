// The three city dialogs opened on a table of the test's own and driven as a user would.
#include "dialogs/city_dialogs.h"

#include <cstring>

#include "app/app_state.h"
#include "clocks/clock_sun.h"
#include "platform/calendar.h"
#include "platform/user/user_internal.h"
#include "platform/win_automation.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using Ints = std::vector<int>;

// The suites add nothing to DialogTest; separate names only group the tests by the dialog they
// drive. The bare slot numbers below follow from that: Change City writes slot 1, Local zone
// writes slot 0, and Add clock writes the slot at index clockCount.
class ChangeCity : public DialogTest {};
class LocalZone : public DialogTest {};
class AddClock : public DialogTest {};

// Change City and Add clock share the template "Cities" and differ only in the procedure passed
// here. Local zone has its own template, "Citiestoo", so its tests call DialogBox themselves. The
// call returns only once the dialog has closed, so the script has to be handed to AutoScriptDialog
// before it.
int OpenCities(DLGPROC proc) { return DialogBox(nullptr, "Cities", nullptr, proc); }

TEST_F(ChangeCity, PickingACityFillsOffsetAndListsAndOkStoresThem) {
  struct Pick {
    const char* city;
    const char* offset;
    // Eight numbers, four for the start of summer time and four for its end: month, day, week,
    // week day. Berlin's 3, 0, 5, 1 has month 3, no fixed day, week 5 and week day 1; a 0 is the
    // NONE entry of its list.
    Ints rules;
  } picks[] = {
      {"Berlin", "+1:00", {3, 0, 5, 1, 10, 0, 4, 1}},
      {"Kolkata", "+5:30", {0, 0, 0, 0, 0, 0, 0, 0}},           // the plus sign stays as written
      {"Odd", "+2:00", {0, 0, 0, 0, 3, 0, 5, 1}},               // out of range shows NONE
      {"Rome   ", "+1:00", {3, 0, 5, 1, 10, 0, 4, 1}},          // found despite its trailing blanks
      {kLongEntry.c_str(), "+1:00", {0, 0, 0, 0, 0, 0, 0, 0}},  // a long line's second piece
      {"Sydney", "10:00", {10, 0, 1, 1, 4, 0, 1, 7}},
  };
  // One script picks all the cities in a single open dialog, so the values of one pick must
  // replace those of the pick before. Kolkata after Berlin, for instance, has to set all eight
  // rule lists back to 0.
  std::vector<AUTO_ACTION> script;
  script.push_back(AutoCall([](HWND d) {
    EXPECT_EQ(SendDlgItemMessage(d, 264, CB_GETCOUNT, 0, 0), 6);
    EXPECT_EQ(ControlText(d, 264), "TEMPLATE");
  }));
  for (const Pick& p : picks) {
    script.push_back(AutoPick(264, p.city));
    script.push_back(AutoCall([p](HWND d) {
      SCOPED_TRACE(p.city);
      EXPECT_EQ(ControlText(d, 257), p.offset);
      EXPECT_EQ(RuleSelections(d), p.rules);
    }));
  }
  script.push_back(AutoClick(IDOK));
  AutoScriptDialog("Cities", script);

  // The result 1 does not tell OK from Cancel, which ends with 1 as well. What OK did shows in the
  // table and in configModified.
  EXPECT_EQ(OpenCities(CITYDLGBOXPROC), 1);
  const ClockRecord& slot = clockTable[1];
  EXPECT_STREQ(slot.cityName, "Sydney");
  // Offsets are stored with 12 hours added, so that -12:00 becomes 0 and GMT becomes 12. Sydney's
  // 10:00 is therefore 22 hours and 0 minutes.
  EXPECT_EQ(Offset(slot), (Ints{22, 0}));
  EXPECT_EQ(RuleBytes(slot), (Ints{10, 0, 1, 1, 4, 0, 1, 7}));
  EXPECT_EQ(configModified, 1);
}

// A city stored as its line gives it follows the line's zone; an offset or a rule changed by
// hand leaves the clock on that hand-made rule.
TEST_F(ChangeCity, APickedCityFollowsItsZoneUntilChangedByHand) {
  WriteCityList(
      "Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris\n"
      "Atlantis,+1:00,0,0,0,0,0,0,0,0\n");
  // The cases build on one another, because the clock and its zone stay as the previous case left
  // them. The second case presses only OK and still expects Europe/Paris, which the first case
  // bound; the fourth binds Paris again so that the fifth has a zone to lose. Keep the order when
  // adding cases.
  struct Case {
    std::vector<AUTO_ACTION> script;
    const char* zone;
  } cases[] = {
      {{AutoPick(264, "Paris"), AutoClick(IDOK)}, "Europe/Paris"},
      {{AutoClick(IDOK)}, "Europe/Paris"},  // nothing changed
      {{AutoPickIndex(262, 4), AutoClick(IDOK)}, nullptr},
      {{AutoPick(264, "Atlantis"), AutoPick(264, "Paris"), AutoClick(IDOK)}, "Europe/Paris"},
      {{AutoType(257, "+2:00"), AutoClick(IDOK)}, nullptr},
      {{AutoPick(264, "Atlantis"), AutoClick(IDOK)}, nullptr},  // a line without a zone
  };
  for (const Case& c : cases) {
    // The trace is the index of the case, since a script has no name to print.
    SCOPED_TRACE(&c - cases);
    AutoScriptDialog("Cities", c.script);
    OpenCities(CITYDLGBOXPROC);
    if (c.zone == nullptr) {
      EXPECT_EQ(ClockZoneName(1, clockTable[1]), nullptr) << clockTable[1].cityName;
    } else {
      // The zone is asked for by slot number and record together, so the test passes slot 1 with
      // clockTable[1]. A null result means that the clock runs on the rule in its record instead
      // of a zone.
      EXPECT_STREQ(ClockZoneName(1, clockTable[1]), c.zone);
    }
  }
  // The bindings made by OK would otherwise still be there for whatever runs next in the same
  // process.
  UnbindAllClocks();
}

// The note under the rules says which zone the clock follows, and that a hand change ends it
// before OK.
TEST_F(ChangeCity, TheNoteSaysWhichZoneTheClockFollows) {
  WriteCityList(
      "Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris\n"
      "Atlantis,+1:00,0,0,0,0,0,0,0,0\n");
  // The note depends on the current time, so the time is pinned to 1 December 2026, 09:00 UTC.
  // From there the next change in Paris is the one of 28 March 2027; with the real time the
  // expected text would go stale.
  SetUtcTimeOverride(calendar::SecondsFromCivil(2026, 12, 1, 9, 0, 0));
  // Control 274 holds the note. Putting the check between the other actions shows that the text
  // changes with the pick or the edit itself, before a button is pressed.
  auto note = [](const char* text) {
    return AutoCall([text](HWND d) { EXPECT_EQ(ControlText(d, 274), text); });
  };
  AutoScriptDialog(
      "Cities",
      {note(""), AutoPick(264, "Paris"), note("Follows Europe/Paris; +1 h on 28 March at 02:00"),
       AutoPickIndex(262, 4), note("Set by hand: no longer follows Europe/Paris"),
       AutoPick(264, "Atlantis"), note(""), AutoPick(264, "Paris"), AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC);
  ASSERT_STREQ(ClockZoneName(1, clockTable[1]), "Europe/Paris");
  // This second opening starts from the stored binding, with no pick in the script, so the note
  // has to come from the clock. The typed offset changes the note at once, but Cancel must leave
  // the binding alone, which the check after the dialog confirms.
  AutoScriptDialog("Cities",
                   {note("Follows Europe/Paris; +1 h on 28 March at 02:00"), AutoType(257, "+2:00"),
                    note("Set by hand: no longer follows Europe/Paris"), AutoClick(IDCANCEL)});
  OpenCities(CITYDLGBOXPROC);
  EXPECT_STREQ(ClockZoneName(1, clockTable[1]), "Europe/Paris");
  UnbindAllClocks();
  ClearLocalTimeOverride();
}

// The note names the zone's next change of offset, however far ahead; a zone that changes no
// more is only named.
TEST_F(ChangeCity, TheNoteNamesTheZonesNextChange) {
  WriteCityList(
      "Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris\n"
      "Sydney,+10:00,10,0,1,1,4,0,1,1,2,3,Australia/Sydney\n"
      "Tokyo,+9:00,0,0,0,0,0,0,0,0,0,0,Asia/Tokyo\n");
  struct Case {
    const char* city;
    // UTC seconds, while the note gives the local time just before the switch. Paris changes at
    // 01:00 UTC on 28 March 2027: one second earlier the note still announces that change as
    // 02:00, and at 01:00:00 exactly it counts as past, so the note moves on to 31 October at
    // 03:00 summer time.
    int64_t now;
    const char* note;
  } cases[] = {
      {"Paris", calendar::SecondsFromCivil(2027, 3, 28, 0, 59, 59),
       "Follows Europe/Paris; +1 h on 28 March at 02:00"},
      {"Paris", calendar::SecondsFromCivil(2027, 3, 28, 1, 0, 0),
       "Follows Europe/Paris; -1 h on 31 October at 03:00"},
      {"Sydney", calendar::SecondsFromCivil(2027, 3, 22, 9, 0, 0),
       "Follows Australia/Sydney; -1 h on 4 April at 03:00"},
      {"Sydney", calendar::SecondsFromCivil(2027, 6, 1, 0, 0, 0),
       "Follows Australia/Sydney; +1 h on 3 October at 02:00"},
      {"Tokyo", calendar::SecondsFromCivil(2027, 6, 1, 0, 0, 0),
       "Follows Asia/Tokyo from the time-zone database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    SetUtcTimeOverride(c.now);
    const std::string expected = c.note;
    AutoScriptDialog("Cities", {AutoPick(264, c.city), AutoCall([expected](HWND d) {
                                  EXPECT_EQ(ControlText(d, 274), expected);
                                }),
                                AutoClick(IDCANCEL)});
    // Each dialog is cancelled, so the note is that of a pick not yet stored, and no case leaves a
    // zone behind for the next one.
    OpenCities(CITYDLGBOXPROC);
  }
  ClearLocalTimeOverride();
  UnbindAllClocks();
}

TEST_F(ChangeCity, OkWithoutChangesKeepsTheStoredOffset) {
  struct Case {
    // Stored with 12 hours added, so 6 h 30 min is 6:30 - 12:00 = -5:30. The text pads the hours
    // to two characters and puts the minus in front, which gives "- 5:30", " 0:00" and "-12:00".
    // The pairs 0, -30 and 37, 0 lie outside the usual offsets (-12:30 and 25:00) and must still
    // survive the way to text and back.
    int hours, minutes;
    const char* shown;
  } cases[] = {
      {12, 0, " 0:00"},  {17, 30, " 5:30"}, {6, 30, "- 5:30"},  {11, 30, "- 0:30"},
      {0, 0, "-12:00"},  {24, 0, "12:00"},  {0, -30, "-12:30"}, {37, 0, "25:00"},
      {17, 45, " 5:45"}, {8, 30, "- 3:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    SetCityAndOffset(clockTable[1], "Somewhere", c.hours, c.minutes);
    // Here the rule has a fixed day as well as a week and a week day, so that all eight lists open
    // on a value other than NONE and a lost one would show.
    SetRules(clockTable[1], {4, 7, 1, 1, 10, 27, 5, 1});
    AutoScriptDialog("Cities", {AutoCall([&](HWND d) {
                                  EXPECT_EQ(ControlText(d, 257), c.shown);
                                  EXPECT_EQ(ControlText(d, 264), "Somewhere");
                                  EXPECT_EQ(RuleSelections(d), (Ints{4, 7, 1, 1, 10, 27, 5, 1}));
                                }),
                                AutoClick(IDOK)});
    EXPECT_EQ(OpenCities(CITYDLGBOXPROC), 1);
    EXPECT_EQ(Offset(clockTable[1]), (Ints{c.hours, c.minutes}));
    EXPECT_EQ(RuleBytes(clockTable[1]), (Ints{4, 7, 1, 1, 10, 27, 5, 1}));
    EXPECT_STREQ(clockTable[1].cityName, "Somewhere");
  }
}

TEST_F(ChangeCity, RuleBytesOutOfRangeOpenAsNoneAndAreStoredAsZero) {
  // All eight values miss their range, some above and some below: months end at 12, days at 31,
  // weeks at 5 and week days at 7. The lists have no entry for them, so they open on entry 0, and
  // OK then writes those zeros over the bad bytes.
  SetRules(clockTable[1], {13, 40, 6, 9, -1, 32, -3, 8});
  AutoScriptDialog("Cities", {AutoCall([](HWND d) { EXPECT_EQ(RuleSelections(d), Ints(8, 0)); }),
                              AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC);
  EXPECT_EQ(RuleBytes(clockTable[1]), Ints(8, 0));
}

TEST_F(ChangeCity, TypedNamesAndOffsetsAreStoredAsTyped) {
  // The sign covers hours and minutes together: "-5:30" is 12:00 - 5:30 = 6 h 30 min, and "-0:30"
  // is 11 h 30 min, so a minus in front of a zero hour must not be lost. Minutes may be left out
  // ("+9" gives 21, 0), a second colon ends the reading ("1:00:59" gives 13, 0), and blanks are
  // accepted around the number and after the sign, as the dialog itself writes "- 5:30".
  struct Case {
    const char* offset;
    Ints stored;
  } cases[] = {
      {"-5:30", {6, 30}},  {"+5:45", {17, 45}}, {"-0:30", {11, 30}},   {"1:00:59", {13, 0}},
      {"+9", {21, 0}},     {"-12:00", {0, 0}},  {"+14:00", {26, 0}},   {"14", {26, 0}},
      {"- 5:30", {6, 30}}, {" 0:00", {12, 0}},  {"\t+1:00 ", {13, 0}}, {"-12", {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    AutoScriptDialog("Cities", {AutoType(264, "Atlantis"), AutoType(257, c.offset),
                                AutoPickIndex(262, 4), AutoClick(IDOK)});
    OpenCities(CITYDLGBOXPROC);
    EXPECT_STREQ(clockTable[1].cityName, "Atlantis");
    EXPECT_EQ(Offset(clockTable[1]), c.stored);
    // The rule list was changed by hand in the same script, so a typed city name must not stop the
    // lists from being stored.
    EXPECT_EQ(clockTable[1].dstStart.month, 4);
  }
}

// The Day and night row: "by the sun" only for a clock whose place is known; OK stores the
// choice, Cancel leaves it, and a clock taken off the sun goes back to 06:00 and 18:00.
TEST_F(ChangeCity, DayAndNightByTheSunOrAtFixedTimes) {
  // Control 290 is the choice "by the sun" and 291 the one at fixed times. The pair must always
  // show exactly one as checked, so both are tested from the single flag bySun.
  const auto shows = [](bool sunEnabled, bool bySun) {
    return AutoCall([sunEnabled, bySun](HWND d) {
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, 290)) != FALSE, sunEnabled);
      EXPECT_EQ(SendDlgItemMessage(d, 290, BM_GETCHECK, 0, 0), bySun ? BST_CHECKED : 0);
      EXPECT_EQ(SendDlgItemMessage(d, 291, BM_GETCHECK, 0, 0), bySun ? 0 : BST_CHECKED);
    });
  };
  ClearAllClockSuns();
  // Without a known place 290 is disabled, and clicking it must change nothing: the same state is
  // expected before and after the click, and OK stores fixed times.
  AutoScriptDialog("Cities",
                   {shows(false, false), AutoClick(290), shows(false, false), AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC);
  EXPECT_FALSE(FollowsSun(1));

  // Latitude and longitude are whole millionths of a degree: 64146600 stands for 64.1466 degrees
  // north, and the negative longitude lies west.
  SetClockPlace(1, ClockPlace{1, 0, 64146600, -21942600});
  AutoScriptDialog("Cities",
                   {shows(true, false), AutoClick(290), shows(true, true), AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC);
  EXPECT_TRUE(FollowsSun(1));
  EXPECT_EQ(ClockPlaceOf(1).latitude, 64146600);
  EXPECT_EQ(ClockPlaceOf(1).longitude, -21942600);

  // Times that differ from 06:00 and 18:00 are put in, so that the check at the end can tell
  // written defaults from values that were there all along. They must also outlast the cancelled
  // dialog that comes first.
  memcpy(clockTable[1].dayStart, "02:55", TIME_TEXT_SIZE);
  memcpy(clockTable[1].nightStart, "23:59", TIME_TEXT_SIZE);
  AutoScriptDialog("Cities", {shows(true, true), AutoClick(291), AutoClick(IDCANCEL)});
  OpenCities(CITYDLGBOXPROC);
  EXPECT_TRUE(FollowsSun(1));

  AutoScriptDialog("Cities", {AutoClick(291), shows(true, false), AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC);
  EXPECT_FALSE(FollowsSun(1));
  // Turning the sun off does not forget the place; otherwise 290 would be disabled at the next
  // opening and the user could not go back.
  EXPECT_EQ(ClockPlaceOf(1).known, 1);
  // The time fields hold five characters and no terminating zero, so they are read with an
  // explicit length. EXPECT_STREQ would run on into the next member.
  EXPECT_EQ(std::string(clockTable[1].dayStart, TIME_TEXT_SIZE), "06:00");
  EXPECT_EQ(std::string(clockTable[1].nightStart, TIME_TEXT_SIZE), "18:00");
  ClearAllClockSuns();
}

// Picking a city whose line gives its place stores the place and turns the sun on; a city
// without one leaves fixed times, and so does a pick the user then turns to fixed times. A
// name typed exactly as a listed city counts as its pick. Add clock does the same.
TEST_F(ChangeCity, PickingALocatedCityTurnsTheSunOn) {
  // The place follows a carriage return behind the zone name, in fields divided by tabs: latitude,
  // longitude, an empty field and the country. The Atlantis line ends after its rules and so has
  // neither zone nor place.
  WriteCityList(
      "Reykjavik,+0:00,0,0,0,0,0,0,0,0,0,0,Atlantic/Reykjavik\r\t64.13548\t-21.89541"
      "\t\tIceland\n"
      "Atlantis,+1:00,0,0,0,0,0,0,0,0\n");
  ClearAllClockSuns();
  struct Case {
    std::vector<AUTO_ACTION> script;
    bool bySun;
    // The degrees of the line times a million: 64.13548 becomes 64135480. A city without a place
    // must leave 0 here, even though the case before it stored Reykjavik's. In the third case the
    // place stays although the user chose fixed times.
    int32_t latitude;
  } cases[] = {
      {{AutoPick(264, "Reykjavik"), AutoClick(IDOK)}, true, 64135480},
      {{AutoPick(264, "Atlantis"), AutoClick(IDOK)}, false, 0},
      {{AutoPick(264, "Reykjavik"), AutoClick(291), AutoClick(IDOK)}, false, 64135480},
      {{AutoPick(264, "Atlantis"), AutoType(264, "Reykjavik"), AutoClick(IDOK)}, true, 64135480},
  };
  // The clock carries over from case to case. The last one therefore picks Atlantis first, which
  // takes the place away, so that only the typed name can have brought it back.
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    AutoScriptDialog("Cities", c.script);
    OpenCities(CITYDLGBOXPROC);
    EXPECT_EQ(FollowsSun(1), c.bySun);
    EXPECT_EQ(ClockPlaceOf(1).latitude, c.latitude);
  }
  EXPECT_EQ(ClockPlaceOf(1).longitude, -21895410);

  AutoScriptDialog("Cities", {AutoPick(264, "Reykjavik"), AutoClick(IDOK)});
  // Read before the dialog opens, because the old count is also the index of the clock that Add
  // clock appends. The ASSERT below keeps the test from asking about a slot that was never filled.
  const int16_t count = clockCount;
  OpenCities(CITYDLGBOXPROC3);
  ASSERT_EQ(clockCount, count + 1);
  EXPECT_TRUE(FollowsSun(count));
  ClearAllClockSuns();
}

TEST_F(ChangeCity, CancelChangesNothing) {
  clockTable[1] = ClockRecord("Lisbon", 12, 0);
  // A copy of the whole record, compared byte by byte, also catches a change in a field that the
  // dialog does not show. The script touches the name, the offset and the lists, so a dialog that
  // wrote to the record while editing would be found out.
  ClockRecord before = clockTable[1];
  AutoScriptDialog("Cities",
                   {AutoPick(264, "Berlin"), AutoType(264, "Elsewhere"), AutoType(257, "3:00"),
                    AutoPickIndex(270, 2), AutoPickIndex(273, 2), AutoClick(IDCANCEL)});
  EXPECT_EQ(OpenCities(CITYDLGBOXPROC), 1);
  EXPECT_EQ(memcmp(&before, &clockTable[1], sizeof before), 0);
  EXPECT_EQ(configModified, 0);
}

TEST_F(ChangeCity, ScreenReadersHearWhatEachFieldIs) {
  clockTable[1] = ClockRecord("Lisbon", 12, 0);
  AutoScriptDialog("Cities",
                   {AutoCall([](HWND d) {
                      EXPECT_EQ(user::AccessibleLabelOf(GetDlgItem(d, 264)), "City");
                      EXPECT_EQ(user::AccessibleLabelOf(GetDlgItem(d, 257)), "GMT Offset:");
                      // The lists of the rules stand in a grid, so a column title alone would not
                      // tell the start from the end of summer time. The name joins the row and the
                      // column, as in "First Day of DST: Week Day".
                      EXPECT_EQ(user::AccessibleLabelOf(GetDlgItem(d, 267)),
                                "First Day of DST: Week Day");
                      EXPECT_EQ(user::AccessibleLabelOf(GetDlgItem(d, 273)), "Last Day of DST: At");
                    }),
                    AutoClick(IDCANCEL)});
  EXPECT_EQ(OpenCities(CITYDLGBOXPROC), 1);
}

TEST_F(ChangeCity, TheHiddenCheckBoxTurnsOverAndIsNeverStored) {
  // The box opens on the value of dstActive and a click turns it over on the screen, yet OK must
  // leave the field at 1.
  clockTable[1].dstActive = 1;
  AutoScriptDialog(
      "Cities",
      {AutoCall([](HWND d) { EXPECT_EQ(SendDlgItemMessage(d, 265, BM_GETCHECK, 0, 0), 1); }),
       AutoClick(265),
       AutoCall([](HWND d) { EXPECT_EQ(SendDlgItemMessage(d, 265, BM_GETCHECK, 0, 0), 0); }),
       AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC);
  EXPECT_EQ(clockTable[1].dstActive, 1);
}

TEST_F(ChangeCity, ACityListThatCannotBeReadLeavesTheBoxEmpty) {
  struct Case {
    const char* what;
    bool present;
    // The last content starts with a zero byte, so its length of 10 is passed along; without it
    // the string would end before its first character and the case would equal "empty". The
    // comment lines contain commas on purpose, since a line is skipped for its # and not for
    // lacking fields.
    std::string content;
    int entries;
  } cases[] = {
      {"missing", false, "", 0},
      {"empty", true, "", 0},
      {"comments only", true, "# a, b\n#c,d\n", 0},
      {"garbage", true, std::string("\0\xff,\x01\n\x80\x81,\n,", 10), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is removed first in each case, which gives "missing" its meaning and keeps the text
    // of the previous case from remaining.
    unlink(ListPath().c_str());
    if (c.present) WriteCityList(c.content);
    AutoScriptDialog("Cities", {AutoCall([&](HWND d) {
                                  EXPECT_EQ(SendDlgItemMessage(d, 264, CB_GETCOUNT, 0, 0),
                                            c.entries);
                                }),
                                AutoType(257, "-3:00"), AutoClick(IDOK)});
    OpenCities(CITYDLGBOXPROC);
    // With no usable list the dialog still works by hand: -3:00 is stored as 12 - 3 = 9 hours.
    EXPECT_EQ(Offset(clockTable[1]), (Ints{9, 0}));
  }
}

TEST_F(ChangeCity, AReadOnlyCityListStillFillsTheBox) {
  // Without write permission, opening the list for reading and writing would fail, so this holds
  // only as long as the dialog asks for read access alone.
  chmod(ListPath().c_str(), 0444);
  AutoScriptDialog(
      "Cities",
      {AutoCall([](HWND d) { EXPECT_EQ(SendDlgItemMessage(d, 264, CB_GETCOUNT, 0, 0), 6); }),
       AutoPick(264, "Berlin"), AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC);
  EXPECT_EQ(Offset(clockTable[1]), (Ints{13, 0}));
}

TEST_F(ChangeCity, EveryDialogEndsAtOnceWhenTheCityTextCannotBeHad) {
  struct Case {
    const char* templateName;
    DLGPROC proc;
  } cases[] = {
      {"Cities", CITYDLGBOXPROC}, {"Citiestoo", CITYDLGBOXPROC2}, {"Cities", CITYDLGBOXPROC3}};
  for (const Case& c : cases) {
    // The whole table is copied and not just the clocks in use, because Add clock would write to a
    // slot beyond clockCount.
    ClockRecord before[CLOCK_SLOTS];
    memcpy(before, clockTable, sizeof before);
    // With 0 the very next allocation fails; -1 below ends the failures, so that the next round
    // starts normally.
    SetAllocationFailureAfter(0);
    // An empty script: nothing will press a button, so the dialog has to end by itself while it
    // opens.
    AutoScriptDialog(c.templateName, {});
    EXPECT_EQ(DialogBox(nullptr, c.templateName, nullptr, c.proc), 1);
    SetAllocationFailureAfter(-1);
    EXPECT_EQ(memcmp(before, clockTable, sizeof before), 0);
    EXPECT_EQ(clockCount, 3);
    EXPECT_EQ(configModified, 0);
  }
}

TEST_F(ChangeCity, EachDialogReportsWhichMessagesItHandled) {
  // Only Change City and Local zone handle a click of the hidden check box; each handles
  // typing in the city box (it searches the list), none an unknown id or another message.
  struct Case {
    const char* templateName;
    DLGPROC proc;
    BOOL checkBoxHandled;
  } cases[] = {{"Cities", CITYDLGBOXPROC, 1},
               {"Citiestoo", CITYDLGBOXPROC2, 1},
               {"Cities", CITYDLGBOXPROC3, 0}};
  for (const Case& c : cases) {
    AutoScriptDialog(c.templateName,
                     {AutoCall([&c](HWND d) {
                        // The procedure is called directly with the window of the running dialog,
                        // because DialogBox does not hand out the result of single messages. The
                        // control id travels in wParam and the notification code in the upper half
                        // of lParam, hence the shift by 16.
                        EXPECT_EQ(c.proc(d, WM_COMMAND, 265, 0), c.checkBoxHandled);
                        EXPECT_EQ(c.proc(d, WM_COMMAND, 264, LPARAM{CBN_EDITCHANGE} << 16), 1);
                        EXPECT_EQ(c.proc(d, WM_COMMAND, 264, LPARAM{CBN_EDITUPDATE} << 16), 0);
                        EXPECT_EQ(c.proc(d, WM_COMMAND, 999, 0), 0);
                        EXPECT_EQ(c.proc(d, WM_TIMER, 1, 0), 0);
                      }),
                      AutoClick(IDCANCEL)});
    EXPECT_EQ(DialogBox(nullptr, c.templateName, nullptr, c.proc), 1) << c.templateName;
  }
}

TEST_F(LocalZone, PickingACitySetsThePcZoneUnderTheNameGmt) {
  // Slot 0 keeps the name "GMT" while the dialog shows "Local". The stored 7 hours appear as 7 -
  // 12 = -5, written "- 5:00".
  SetCityAndOffset(clockTable[0], "GMT", 7, 0);
  AutoScriptDialog("Citiestoo", {AutoCall([](HWND d) {
                                   EXPECT_EQ(ControlText(d, 264), "Local");
                                   EXPECT_EQ(ControlText(d, 257), "- 5:00");
                                 }),
                                 AutoPick(264, "Berlin"), AutoClick(IDOK)});
  EXPECT_EQ(DialogBox(nullptr, "Citiestoo", nullptr, CITYDLGBOXPROC2), 1);
  EXPECT_STREQ(clockTable[0].cityName, "GMT");
  EXPECT_EQ(Offset(clockTable[0]), (Ints{13, 0}));
  EXPECT_EQ(RuleBytes(clockTable[0]), (Ints{3, 0, 5, 1, 10, 0, 4, 1}));
  EXPECT_EQ(configModified, 1);

  // A typed name is dropped for this clock, but offset and rules typed or chosen with it are
  // stored: 1:00 gives 13 hours again, and entry 0 of the month list clears the rule that Berlin
  // left.
  AutoScriptDialog("Citiestoo", {AutoType(264, "Anything"), AutoType(257, "1:00"),
                                 AutoPickIndex(262, 0), AutoPickIndex(268, 0), AutoClick(IDOK)});
  DialogBox(nullptr, "Citiestoo", nullptr, CITYDLGBOXPROC2);
  EXPECT_STREQ(clockTable[0].cityName, "GMT");
  EXPECT_EQ(Offset(clockTable[0]), (Ints{13, 0}));
  EXPECT_EQ(clockTable[0].dstStart.month, 0);
}

TEST_F(LocalZone, OkWithoutChangesKeepsTheZoneAndCancelChangesNothing) {
  SetCityAndOffset(clockTable[0], "GMT", 17, 30);
  SetRules(clockTable[0], {3, 0, 5, 1, 10, 0, 4, 1});
  ClockRecord before = clockTable[0];
  AutoScriptDialog("Citiestoo", {AutoPick(264, "Sydney"), AutoClick(IDCANCEL)});
  DialogBox(nullptr, "Citiestoo", nullptr, CITYDLGBOXPROC2);
  EXPECT_EQ(memcmp(&before, &clockTable[0], sizeof before), 0);
  EXPECT_EQ(configModified, 0);

  AutoScriptDialog("Citiestoo", {AutoClick(265), AutoClick(IDOK)});
  DialogBox(nullptr, "Citiestoo", nullptr, CITYDLGBOXPROC2);
  EXPECT_EQ(memcmp(&before, &clockTable[0], sizeof before), 0);
  // OK marks the settings as modified even when the record comes out byte for byte the same; only
  // Cancel leaves the flag at 0.
  EXPECT_EQ(configModified, 1);
}

// The local clock stores "GMT" as its name: a city picked for it binds the city's zone, OK on
// the opened values keeps that, and a hand-made rule ends it.
TEST_F(LocalZone, APickedCityBindsTheLocalClock) {
  WriteCityList("Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris\n");
  AutoScriptDialog("Citiestoo", {AutoPick(264, "Paris"), AutoClick(IDOK)});
  DialogBox(nullptr, "Citiestoo", nullptr, CITYDLGBOXPROC2);
  EXPECT_STREQ(clockTable[LOCAL_SLOT].cityName, "GMT");
  EXPECT_STREQ(ClockZoneName(LOCAL_SLOT, clockTable[LOCAL_SLOT]), "Europe/Paris");
  AutoScriptDialog("Citiestoo", {AutoClick(IDOK)});
  DialogBox(nullptr, "Citiestoo", nullptr, CITYDLGBOXPROC2);
  EXPECT_STREQ(ClockZoneName(LOCAL_SLOT, clockTable[LOCAL_SLOT]), "Europe/Paris");
  // A month chosen by hand differs from the rule of the line, so the record must count on its own
  // again.
  AutoScriptDialog("Citiestoo", {AutoPickIndex(262, 4), AutoClick(IDOK)});
  DialogBox(nullptr, "Citiestoo", nullptr, CITYDLGBOXPROC2);
  EXPECT_EQ(ClockZoneName(LOCAL_SLOT, clockTable[LOCAL_SLOT]), nullptr);
  UnbindAllClocks();
}

TEST_F(AddClock, OkRightAwayAddsANewGmtClockKeepingTheSlotsLooks) {
  // The slot behind the last clock is already filled with looks. Giving it unusual ones shows that
  // Add clock fills in name, offset and rules and resets nothing else.
  clockTable[3].style = STYLE_BITMAP | STYLE_24H;
  clockTable[3].dayColor = 0x00123456;
  clockTable[3].dateStyle = DATE_WMDY;
  ClockRecord before = clockTable[3];
  AutoScriptDialog("Cities", {AutoCall([](HWND d) {
                                EXPECT_EQ(ControlText(d, 264), "New");
                                EXPECT_EQ(ControlText(d, 257), " 0:00");
                                EXPECT_EQ(RuleSelections(d), Ints(8, 0));
                              }),
                              AutoClick(265), AutoCall([](HWND d) {
                                // Add clock leaves the hidden check box alone.
                                EXPECT_EQ(SendDlgItemMessage(d, 265, BM_GETCHECK, 0, 0), 0);
                              }),
                              AutoClick(IDOK)});
  EXPECT_EQ(OpenCities(CITYDLGBOXPROC3), 1);
  EXPECT_EQ(clockCount, 4);
  EXPECT_EQ(configModified, 1);
  const ClockRecord& added = clockTable[3];
  EXPECT_STREQ(added.cityName, "New");
  EXPECT_EQ(Offset(added), (Ints{12, 0}));
  EXPECT_EQ(RuleBytes(added), Ints(8, 0));
  // The expected record is the old one with only the name and the hours replaced, so memcmp
  // reports a change in other bytes too. The bytes behind the end of the name are compared as
  // well, which is why the name goes in through SetMemberString.
  ClockRecord expected = before;
  SetMemberString(expected.cityName, sizeof expected.cityName, "New");
  expected.gmtOffsetHours = 12;
  EXPECT_EQ(memcmp(&expected, &added, sizeof expected), 0);
}

TEST_F(AddClock, APickedCityTakesTheSlotAfterTheLastClock) {
  AutoScriptDialog("Cities", {AutoPick(264, "Sydney"), AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC3);
  EXPECT_EQ(clockCount, 4);
  EXPECT_STREQ(clockTable[3].cityName, "Sydney");
  EXPECT_EQ(Offset(clockTable[3]), (Ints{22, 0}));
  EXPECT_EQ(RuleBytes(clockTable[3]), (Ints{10, 0, 1, 1, 4, 0, 1, 7}));

  AutoScriptDialog("Cities", {AutoPick(264, "Berlin"), AutoClick(IDCANCEL)});
  OpenCities(CITYDLGBOXPROC3);
  EXPECT_EQ(clockCount, 4);
  // Slot 4 would have been the next to be filled. It still has the name the table started with, so
  // the cancelled dialog wrote nothing there and did not raise the count.
  EXPECT_STREQ(clockTable[4].cityName, "TEMPLATE");
}

TEST_F(AddClock, TheFiftiethClockIsTheLastOne) {
  // Clocks are counted from 0, so with 49 in use the next one goes to index 49 and becomes the
  // fiftieth.
  clockCount = 49;
  AutoScriptDialog("Cities", {AutoType(264, "Fiftieth"), AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC3);
  EXPECT_EQ(clockCount, 50);
  EXPECT_STREQ(clockTable[49].cityName, "Fiftieth");

  // The clock just added set the flag, so it is cleared to show that the refused one does not set
  // it again. The GMT slot is compared because it must not be overwritten by a clock too many.
  configModified = 0;
  ClockRecord gmt = clockTable[GMT_SLOT];
  AutoScriptDialog("Cities", {AutoType(264, "One too many"), AutoClick(IDOK)});
  EXPECT_EQ(OpenCities(CITYDLGBOXPROC3), 1);
  EXPECT_EQ(clockCount, 50);
  EXPECT_EQ(memcmp(&gmt, &clockTable[GMT_SLOT], sizeof gmt), 0);
  EXPECT_EQ(configModified, 0);
}

}  // namespace

namespace {

class BundledList : public DialogTest {};

TEST_F(BundledList, EveryListedCityOfTheBundledListIsFound) {
  std::string bundled;
  const char* data = getenv("HORIV_SOURCE_DATA_DIR");
  // This has to stop the test, since building a string from a null pointer below is not allowed.
  // The variable must name the directory that holds cityname.txt.
  ASSERT_NE(data, nullptr);
  if (FILE* f = fopen((std::string(data) + "/cityname.txt").c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bundled.append(buffer, n);
    fclose(f);
  }
  // A file that cannot be opened leaves the string empty and is caught here, before an empty list
  // can reach the dialog.
  ASSERT_FALSE(bundled.empty());
  WriteCityList(bundled);
  AutoScriptDialog("Cities", {AutoCall([](HWND d) {
                                LRESULT count = SendDlgItemMessage(d, 264, CB_GETCOUNT, 0, 0);
                                // The lower bound keeps the loop below from passing on a list that
                                // was read only in part or not at all.
                                EXPECT_GT(count, 300);
                                for (LRESULT i = 0; i < count; ++i) {
                                  // The number of entries is known only with the dialog open, so
                                  // the picks are run from inside this action instead of being
                                  // written into the script. An offset of plain "0" is taken to
                                  // mean that the line of the entry was not found.
                                  AutoRunAction(d, AutoPickIndex(264, static_cast<int>(i)));
                                  EXPECT_NE(ControlText(d, 257), "0") << i;
                                }
                              }),
                              AutoPick(264, "New York"), AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC3);
  EXPECT_STREQ(clockTable[3].cityName, "New York");
  // New York is at -5:00, and 12 - 5 = 7. Months 3 and 11 show that the rules came from the same
  // line.
  EXPECT_EQ(Offset(clockTable[3]), (Ints{7, 0}));
  EXPECT_EQ(clockTable[3].dstStart.month, 3);
  EXPECT_EQ(clockTable[3].dstEnd.month, 11);
}

}  // namespace

namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// The hour of each rule's switch, in the "At" list that ends its row.
class SwitchHours : public DialogTest {
 protected:
  // The three dialogs share their control ids, so one test body can run on each of them with just
  // the template, the procedure and the slot exchanged.
  struct Dialog {
    const char* what;
    const char* templateName;
    DLGPROC proc;
    int slot;  // the slot that OK writes
  };
  static constexpr Dialog kChangeCity = {"Change City", "Cities", CITYDLGBOXPROC, 1};
  static constexpr Dialog kLocalZone = {"Local zone", "Citiestoo", CITYDLGBOXPROC2, LOCAL_SLOT};
  // Slot 3 is right only while three clocks are in use, because Add clock takes the index from
  // clockCount. A test that uses this entry has to see to that count first.
  static constexpr Dialog kAddClock = {"Add clock", "Cities", CITYDLGBOXPROC3, 3};

  static int Open(const Dialog& d) { return DialogBox(nullptr, d.templateName, nullptr, d.proc); }
};

TEST_F(SwitchHours, OpeningShowsTheStoredHoursAndOkKeepsThemAndTheReservedBytes) {
  struct Case {
    int start, end;
    Texts shown;
    Ints stored;
  } cases[] = {
      {0, 0, {"00:00", "24:00"}, {0, 0}},  // a record from before switch hours: whole days
      {2, 3, {"02:00", "03:00"}, {2, 3}},
      {1, 2, {"01:00", "02:00"}, {1, 2}},
      {0, 1, {"00:00", "01:00"}, {0, 1}},
      {23, 23, {"23:00", "23:00"}, {23, 23}},
      {22, 1, {"22:00", "01:00"}, {22, 1}},
      // Bytes outside 0..23 read as 0: the start of the start day, the end of the end day.
      {24, 24, {"00:00", "24:00"}, {0, 0}},
      {-1, -128, {"00:00", "24:00"}, {0, 0}},
      {127, 100, {"00:00", "24:00"}, {0, 0}},
  };
  // Add clock is left out: it opens on empty rules instead of those stored in a slot, so it has no
  // hours to show.
  for (const Dialog& dialog : {kChangeCity, kLocalZone}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(dialog.what) + " " + std::to_string(c.start) + "/" +
                   std::to_string(c.end));
      ClockRecord& slot = clockTable[dialog.slot];
      SetRules(slot, {3, 29, 5, 1, 10, 25, 5, 1});
      slot.dstStart.hour = static_cast<int8_t>(c.start);
      slot.dstEnd.hour = static_cast<int8_t>(c.end);
      // Two different values, one positive and one negative, so that bytes cleared, swapped or
      // copied from one rule to the other would show.
      slot.dstStart.reserved = 0x5A;
      slot.dstEnd.reserved = -7;
      AutoScriptDialog(
          dialog.templateName,
          {AutoCall([&](HWND d) { EXPECT_EQ(HourTexts(d), c.shown); }), AutoClick(IDOK)});
      EXPECT_EQ(Open(dialog), 1);
      // OK writes what the lists show, so hours out of range do not come back: 127 and 100 are
      // stored as 0 and 0.
      EXPECT_EQ(Hours(slot), c.stored);
      EXPECT_EQ(RuleBytes(slot), (Ints{3, 29, 5, 1, 10, 25, 5, 1}));
      EXPECT_EQ(slot.dstStart.reserved, 0x5A);
      EXPECT_EQ(slot.dstEnd.reserved, -7);
    }
  }
}

TEST_F(SwitchHours, PickingACityTakesTheHoursOfItsLineAndOkStoresThem) {
  WriteCityList(
      "Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris\n"
      "Plain,+2:00,3,0,5,1,10,0,5,1\n"
      "Havana,-5:00,3,0,2,1,11,0,1,1,0,1,America/Havana\n"
      "Santiago,-4:00,9,0,1,1,4,0,1,7,0,0\n"
      "Late,+3:00,3,0,5,1,10,0,5,1,23,23\n"
      "Half,+4:00,3,0,5,1,10,0,5,1,7\n"
      "Wild,+5:00,3,0,5,1,10,0,5,1,24,99\n"
      "Blank,+6:00,3,0,5,1,10,0,5,1, 2,3\n"
      "London,0:00,3,0,5,1,10,0,5,1,1,2,Europe/London\n");
  // The order matters, since the picks follow one another in one dialog. Late, with 23 and 23,
  // stands before both Santiago and Half, so hours left over from it would be seen at once.
  struct Pick {
    const char* city;
    Texts shown;
  } picks[] = {
      {"Paris", {"02:00", "03:00"}},
      {"Plain", {"00:00", "24:00"}},  // no hours on the line: those of the previous pick go
      {"Havana", {"00:00", "01:00"}},
      {"Late", {"23:00", "23:00"}},
      {"Santiago", {"00:00", "24:00"}},  // an end hour 0 is 24:00
      {"Late", {"23:00", "23:00"}},
      {"Half", {"07:00", "24:00"}},   // a start hour alone
      {"Wild", {"00:00", "24:00"}},   // out of range: as 0
      {"Blank", {"00:00", "24:00"}},  // a blank after the comma ends the numbers
      {"London", {"01:00", "02:00"}},
  };
  for (const Dialog& dialog : {kChangeCity, kLocalZone, kAddClock}) {
    SCOPED_TRACE(dialog.what);
    // Add clock raises the count, and its slot 3 is fixed in kAddClock, so the count is set before
    // the dialog opens.
    clockCount = 3;
    // Stale hours in the slot: replaced by what the lists show.
    clockTable[dialog.slot].dstStart.hour = 5;
    clockTable[dialog.slot].dstEnd.hour = 6;
    std::vector<AUTO_ACTION> script;
    for (const Pick& p : picks) {
      script.push_back(AutoPick(264, p.city));
      script.push_back(AutoCall([p](HWND d) {
        SCOPED_TRACE(p.city);
        EXPECT_EQ(HourTexts(d), p.shown);
      }));
    }
    script.push_back(AutoClick(IDOK));
    AutoScriptDialog(dialog.templateName, script);
    EXPECT_EQ(Open(dialog), 1);
    // Only the last pick is stored: London, with its start at hour 1 and its end at hour 2.
    EXPECT_EQ(Hours(clockTable[dialog.slot]), (Ints{1, 2}));
    EXPECT_EQ(RuleBytes(clockTable[dialog.slot]), (Ints{3, 0, 5, 1, 10, 0, 5, 1}));
  }
}

TEST_F(SwitchHours, TheListsRunFromMidnightTo23AndFrom1To24WhichIsStoredAsZero) {
  AutoScriptDialog("Cities", {AutoCall([](HWND d) {
                                for (int id : {272, 273})
                                  EXPECT_EQ(SendDlgItemMessage(d, id, CB_GETCOUNT, 0, 0), 24) << id;
                              }),
                              AutoClick(IDCANCEL)});
  OpenCities(CITYDLGBOXPROC);

  // In the start list the index is the hour itself; in the end list it is one less. So index 2 in
  // both gives 02:00 and 03:00, and end index 22 gives 23:00. End index 23 is 24:00, which is
  // stored as 0 because the hours kept in a record run from 0 to 23.
  struct Case {
    int startIndex, endIndex;
    Texts shown;
    Ints stored;
  } cases[] = {
      {0, 23, {"00:00", "24:00"}, {0, 0}}, {23, 0, {"23:00", "01:00"}, {23, 1}},
      {2, 2, {"02:00", "03:00"}, {2, 3}},  {12, 22, {"12:00", "23:00"}, {12, 23}},
      {1, 1, {"01:00", "02:00"}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown[0] + " " + c.shown[1]);
    // Hours found in none of the cases, so a list that failed to write its choice would leave a 7
    // or an 8 behind.
    clockTable[1].dstStart.hour = 7;
    clockTable[1].dstEnd.hour = 8;
    AutoScriptDialog(
        "Cities", {AutoPickIndex(272, c.startIndex), AutoPickIndex(273, c.endIndex),
                   AutoCall([&](HWND d) { EXPECT_EQ(HourTexts(d), c.shown); }), AutoClick(IDOK)});
    OpenCities(CITYDLGBOXPROC);
    EXPECT_EQ(Hours(clockTable[1]), c.stored);
  }
  // And back: the stored 0 of an end hour opens as "24:00", picked by its text.
  clockTable[1].dstStart.hour = 0;
  clockTable[1].dstEnd.hour = 0;
  AutoScriptDialog("Cities", {AutoCall([](HWND d) {
                                // The same 0 stands at the two opposite ends of the lists: entry 0
                                // for the start and entry 23 for the end.
                                EXPECT_EQ(HourSelections(d), (Ints{0, 23}));
                              }),
                              AutoPick(273, "24:00"), AutoPick(272, "03:00"), AutoClick(IDOK)});
  OpenCities(CITYDLGBOXPROC);
  // The start follows its new text, and "24:00" goes back to 0, so opening and storing agree on
  // how the end of the day is written.
  EXPECT_EQ(Hours(clockTable[1]), (Ints{3, 0}));
}

}  // namespace
