// What the clock wall tells screen readers: each clock's words, and the items and focus the
// main window publishes as the display and the selection change.
#include "app/clock_announce.h"

#include <cstring>

#include "platform/program_text.h"
#include "platform/win_automation.h"
#include "tests/app/app_fixture.h"

namespace {

using ClockAnnounceTest = AppTest;

// Keeps hour, minute and timeValue in step: date is a midnight, so 17:59 adds 17 * 3600 + 59 * 60
// = 64740 seconds. UpdateDayNight comes last, once the time is set.
ClockRecord ClockAt(const char* name, uint16_t style, int hour, int minute, uint32_t date) {
  ClockRecord record(name);
  record.style = style;
  record.hour = static_cast<int16_t>(hour);
  record.minute = static_cast<int16_t>(minute);
  record.timeValue = date + static_cast<uint32_t>(hour * 3600 + minute * 60);
  UpdateDayNight(record);
  return record;
}

// The local clock of these cases is GMT at the same moment as the clock's own time less its
// offset; the expected texts are UTF-8.
TEST(ClockAnnouncement, SaysNameTimeWeekdayAndTheDifferenceToTheLocalClock) {
  const uint32_t christmas = MakeTimeValue(2026, 12, 25, 0, 0, 0);  // a Friday
  const uint32_t leapDay = MakeTimeValue(2028, 2, 29, 0, 0, 0);     // a Tuesday
  // The rows cover the edges of the wording: midnight stays 00:05 with AM, noon is 12:30 PM, 13:05
  // turns into 01:05 PM; whole hours drop the minutes and 45 minutes drop the hours; an empty name
  // drops its separator; a name in UTF-8 and one in a single-byte code both come out as UTF-8.
  struct Case {
    const char* name;
    uint16_t style;
    int hour, minute;
    uint32_t date;
    int aheadMinutes;  // of the local clock
    const char* expected;
  } cases[] = {
      {"Tokyo", STYLE_DIGITAL | STYLE_24H, 1, 5, christmas, 9 * 60,
       "Tokyo \u00B7 01:05 Friday \u00B7 9 h ahead"},
      {"Paris", STYLE_ANALOG, 17, 59, leapDay, 60, "Paris \u00B7 17:59 Tuesday \u00B7 1 h ahead"},
      {"Lima", STYLE_WORLD | STYLE_12H, 13, 5, christmas, -5 * 60,
       "Lima \u00B7 01:05 PM Friday \u00B7 5 h behind"},
      {"Lima", STYLE_DIGITAL | STYLE_12H, 0, 5, leapDay, -5 * 60,
       "Lima \u00B7 00:05 AM Tuesday \u00B7 5 h behind"},
      {"Delhi", STYLE_BITMAP | STYLE_12H, 12, 30, christmas, 5 * 60 + 30,
       "Delhi \u00B7 12:30 PM Friday \u00B7 5 h 30 min ahead"},
      {"St. John's", STYLE_ANALOG, 6, 0, christmas, -(3 * 60 + 30),
       "St. John's \u00B7 06:00 Friday \u00B7 3 h 30 min behind"},
      {"Kathmandu", STYLE_ANALOG, 6, 0, christmas, 45,
       "Kathmandu \u00B7 06:00 Friday \u00B7 45 min ahead"},
      {"S\xC3\xA3o Paulo", STYLE_ANALOG, 6, 0, christmas, 0,
       "S\xC3\xA3o Paulo \u00B7 06:00 Friday \u00B7 same time"},
      {"Z\xFCrich", STYLE_ANALOG, 23, 59, christmas, 0,
       "Z\xC3\xBCrich \u00B7 23:59 Friday \u00B7 same time"},
      {"", STYLE_ANALOG, 12, 0, christmas, 0, "12:00 Friday \u00B7 same time"},
  };
  for (const Case& c : cases) {
    const ClockRecord record = ClockAt(c.name, c.style, c.hour, c.minute, c.date);
    ClockRecord local("Local");
    // Works back from the clock's own time: Tokyo at 01:05 on the 25th, 540 minutes ahead, puts
    // the local clock at 16:05 on the 24th. A negative difference wraps in the cast, and the
    // unsigned subtraction then adds it: for Lima the local clock is 5 hours later.
    local.timeValue = record.timeValue - static_cast<uint32_t>(c.aheadMinutes * 60);
    EXPECT_EQ(ProgramTextToUtf8(ClockAnnouncement(record, local)), c.expected) << c.expected;
  }
}

TEST(ClockAnnouncement, ANameThatFillsItsMemberStopsAtTheMemberEnd) {
  ClockRecord record = ClockAt("", STYLE_ANALOG, 10, 0, MakeTimeValue(2026, 1, 1, 0, 0, 0));
  std::memset(record.cityName, 'x', sizeof record.cityName);  // no terminator
  const std::string text = ProgramTextToUtf8(ClockAnnouncement(record, record));
  EXPECT_EQ(text, std::string(CITY_NAME_SIZE - 1, 'x') + " \u00B7 10:00 Thursday \u00B7 same time");
}

std::string ItemName(int index) {
  char name[128] = {};
  EXPECT_TRUE(GetAccessibleItem(mainWindow, index, name, sizeof name, nullptr));
  return ProgramTextToUtf8(name);
}

TEST_F(ClockAnnounceTest, TheWallPublishesEveryCellInGridOrderWithCellZeroAsGmt) {
  StartOnFourClocks();  // the PC clock stands at Sunday 21 June 2026, 10:15 GMT
  ASSERT_EQ(GetAccessibleItemCount(mainWindow), 4);
  // Stored offsets count from the local clock's 12:00: Paris at 13:00 is 1 h ahead, Tokyo at 21:00
  // is 9 h ahead and Lima at 7:00 is 5 h behind. Item 0 stands for the GMT clock, so it says GMT
  // and not Local.
  EXPECT_EQ(ItemName(0), "GMT \u00B7 10:15 Sunday \u00B7 same time");
  EXPECT_EQ(ItemName(1), "Paris \u00B7 11:15 Sunday \u00B7 1 h ahead");
  EXPECT_EQ(ItemName(2), "Tokyo \u00B7 19:15 Sunday \u00B7 9 h ahead");
  EXPECT_EQ(ItemName(3), "Lima \u00B7 05:15 Sunday \u00B7 5 h behind");
  for (int i = 0; i < 4; ++i) {
    RECT rect{};
    ASSERT_TRUE(GetAccessibleItem(mainWindow, i, nullptr, 0, &rect));
    // Item 0 takes its rectangle from GMT_SLOT; the other items share the number of their slot.
    const RECT& cell = clockTable[i == 0 ? GMT_SLOT : i].rect;
    EXPECT_EQ(rect.left, cell.left);
    EXPECT_EQ(rect.top, cell.top);
    EXPECT_EQ(rect.right, cell.right);
    EXPECT_EQ(rect.bottom, cell.bottom);
    EXPECT_GT(rect.right, rect.left);
  }
  EXPECT_EQ(GetAccessibleFocus(mainWindow), -1);
}

TEST_F(ClockAnnounceTest, TheFocusFollowsTheSelection) {
  StartOnFourClocks();
  // Each step starts from the selection the last one left: a click on the selected clock clears it
  // (-1), a click on another moves it at once.
  struct Step {
    int clickedSlot;
    int focus;
  } steps[] = {{2, 2}, {0, 0}, {0, -1}, {3, 3}, {1, 1}, {1, -1}};
  for (const Step& s : steps) {
    ClickCell(s.clickedSlot);
    EXPECT_EQ(GetAccessibleFocus(mainWindow), s.focus) << "click on " << s.clickedSlot;
  }
}

TEST_F(ClockAnnounceTest, TicksAndEditsRepublish) {
  StartOnFourClocks();
  ClickCell(3);
  AdvanceLocalTimeOverride(30 * 60);
  // The tick makes the program take up the moved time: Tokyo goes from 19:15 to 19:45.
  AutoTimerTick(mainWindow, REFRESH_TIMER_ID);
  Pump();
  EXPECT_EQ(ItemName(2), "Tokyo \u00B7 19:45 Sunday \u00B7 9 h ahead");
  // Deletes Lima, the selected clock; the selection goes with it.
  Command(CMD_EDIT_DELETE);
  EXPECT_EQ(GetAccessibleItemCount(mainWindow), 3);
  EXPECT_EQ(GetAccessibleFocus(mainWindow), -1);
  ClickCell(1);
  // The copy of Paris lands at the end as item 3 while the focus stays on the original.
  Command(CMD_EDIT_COPY);
  ASSERT_EQ(GetAccessibleItemCount(mainWindow), 4);
  EXPECT_EQ(ItemName(3), "Paris \u00B7 11:45 Sunday \u00B7 1 h ahead");
  EXPECT_EQ(GetAccessibleFocus(mainWindow), 1);
}

}  // namespace
