// What the clock wall tells screen readers: each clock's words, and the items and focus the
// main window publishes as the display and the selection change.
#include "app/clock_announce.h"

#include <cstring>

#include "platform/program_text.h"
#include "tests/app/app_fixture.h"

namespace {

using ClockAnnounceTest = AppTest;

ClockRecord ClockAt(const char* name, uint16_t style, int hour, int minute, uint32_t date) {
  ClockRecord record(name);
  record.style = style;
  record.hour = static_cast<int16_t>(hour);
  record.minute = static_cast<int16_t>(minute);
  record.timeValue = date + static_cast<uint32_t>(hour * 3600 + minute * 60);
  UpdateDayNight(record);
  return record;
}

TEST(ClockAnnouncement, SaysNameTimeDateAndDayOrNight) {
  const uint32_t christmas = MakeTimeValue(2026, 12, 25, 0, 0, 0);  // a Friday
  const uint32_t leapDay = MakeTimeValue(2028, 2, 29, 0, 0, 0);     // a Tuesday
  struct Case {
    const char* name;
    uint16_t style;
    int hour, minute;
    uint32_t date;
    const char* expected;  // UTF-8
  } cases[] = {
      {"Tokyo", STYLE_DIGITAL | STYLE_24H, 1, 5, christmas,
       "Tokyo, 01:05, Friday 25 December, night"},
      {"Tokyo", STYLE_DIGITAL | STYLE_24H, 18, 0, christmas,
       "Tokyo, 18:00, Friday 25 December, night"},
      {"Paris", STYLE_ANALOG, 17, 59, leapDay, "Paris, 17:59, Tuesday 29 February, day"},
      {"Lima", STYLE_WORLD | STYLE_12H, 13, 5, christmas,
       "Lima, 01:05 PM, Friday 25 December, day"},
      {"Lima", STYLE_BITMAP | STYLE_12H, 12, 30, christmas,
       "Lima, 12:30 PM, Friday 25 December, day"},
      {"Lima", STYLE_DIGITAL | STYLE_12H, 0, 5, leapDay,
       "Lima, 00:05 AM, Tuesday 29 February, night"},
      {"Lima", STYLE_DIGITAL | STYLE_12H, 9, 45, leapDay,
       "Lima, 09:45 AM, Tuesday 29 February, day"},
      {"S\xC3\xA3o Paulo", STYLE_ANALOG, 6, 0, christmas,
       "S\xC3\xA3o Paulo, 06:00, Friday 25 December, day"},
      {"Z\xFCrich", STYLE_ANALOG, 23, 59, christmas,
       "Z\xC3\xBCrich, 23:59, Friday 25 December, night"},
      {"", STYLE_ANALOG, 12, 0, christmas, "12:00, Friday 25 December, day"},
  };
  for (const Case& c : cases) {
    const ClockRecord record = ClockAt(c.name, c.style, c.hour, c.minute, c.date);
    EXPECT_EQ(ProgramTextToUtf8(ClockAnnouncement(record)), c.expected) << c.expected;
  }
}

TEST(ClockAnnouncement, ANameThatFillsItsMemberStopsAtTheMemberEnd) {
  ClockRecord record = ClockAt("", STYLE_ANALOG, 10, 0, MakeTimeValue(2026, 1, 1, 0, 0, 0));
  std::memset(record.cityName, 'x', sizeof record.cityName);  // no terminator
  const std::string text = ClockAnnouncement(record);
  EXPECT_EQ(text, std::string(CITY_NAME_SIZE - 1, 'x') + ", 10:00, Thursday 1 January, day");
}

std::string ItemName(int index) {
  char name[128] = {};
  EXPECT_TRUE(GetAccessibleItem(mainWindow, index, name, sizeof name, nullptr));
  return name;
}

TEST_F(ClockAnnounceTest, TheWallPublishesEveryCellInGridOrderWithCellZeroAsGmt) {
  StartOnFourClocks();  // the PC clock stands at Sunday 21 June 2026, 10:15 GMT
  ASSERT_EQ(GetAccessibleItemCount(mainWindow), 4);
  EXPECT_EQ(ItemName(0), "GMT, 10:15, Sunday 21 June, day");
  EXPECT_EQ(ItemName(1), "Paris, 11:15, Sunday 21 June, day");
  EXPECT_EQ(ItemName(2), "Tokyo, 19:15, Sunday 21 June, night");
  EXPECT_EQ(ItemName(3), "Lima, 05:15, Sunday 21 June, night");
  for (int i = 0; i < 4; ++i) {
    RECT rect{};
    ASSERT_TRUE(GetAccessibleItem(mainWindow, i, nullptr, 0, &rect));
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
  AutoTimerTick(mainWindow, REFRESH_TIMER_ID);
  Pump();
  EXPECT_EQ(ItemName(2), "Tokyo, 19:45, Sunday 21 June, night");
  Command(CMD_EDIT_DELETE);
  EXPECT_EQ(GetAccessibleItemCount(mainWindow), 3);
  EXPECT_EQ(GetAccessibleFocus(mainWindow), -1);
  ClickCell(1);
  Command(CMD_EDIT_COPY);
  ASSERT_EQ(GetAccessibleItemCount(mainWindow), 4);
  EXPECT_EQ(ItemName(3), "Paris, 11:45, Sunday 21 June, day");
  EXPECT_EQ(GetAccessibleFocus(mainWindow), 1);
}

}  // namespace
