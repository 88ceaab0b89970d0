// The notice of a clock's coming change: in its words for screen readers and the tooltip,
// and in its date line while the option Show Coming Changes is on.
#include "app/coming_changes.h"

#include <fstream>
#include <iterator>
#include <string>

#include "clocks/clock_zone.h"
#include "platform/program_text.h"
#include "render/labels.h"
#include "tests/app/app_fixture.h"

namespace {

class ComingChangesTest : public AppTest {
 protected:
  // London and Sydney bound to their zones, the PC clock at the given moment (GMT).
  void StartOnLondonAndSydney(uint32_t when) {
    SetLocalTimeOverride(when);
    ClockRecord london = MakeClock("London", 12, 0, STYLE_ANALOG);
    london.dateStyle = DATE_MDY;
    WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG), london,
                        MakeClock("Sydney", 22, 0, STYLE_DIGITAL | STYLE_24H)},
                       startRect_);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BindClockZone(1, clockTable[1], "Europe/London"));
    ASSERT_TRUE(BindClockZone(2, clockTable[2], "Australia/Sydney"));
    TickAt(when);
  }
  void TickAt(uint32_t when) {
    SetLocalTimeOverride(when);
    AutoTimerTick(mainWindow, REFRESH_TIMER_ID);
    Pump();
  }
  std::string ItemName(int index) {
    char name[256] = {};
    EXPECT_TRUE(GetAccessibleItem(mainWindow, index, name, sizeof name, nullptr));
    return ProgramTextToUtf8(name);
  }
  bool Checked() {
    return (GetMenuState(GetMenu(mainWindow), CMD_SHOW_COMING_CHANGES, MF_BYCOMMAND) &
            MF_CHECKED) != 0;
  }
  std::string Profile() {
    std::ifstream in(PathIn("win.ini"));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string DateLine(int slot) {
    char line[DATE_TEXT_SIZE];
    FormatDateLine(clockTable[slot], line);
    return line;
  }
};

constexpr char kLondonSpring[] = " \u00B7 Clocks go forward 1 hour on Sunday 28 March at 01:00";
constexpr char kSydneyAutumn[] = " \u00B7 Clocks go back 1 hour on Sunday 4 April at 03:00";

// London on 22 March 2027 names the change of the 28th; Sydney's change of 4 April (16:00
// GMT on the 3rd) is named from seven days before it, not eight.
TEST_F(ComingChangesTest, TheWordsOfABoundClockNameItsChangeOfTheComingWeek) {
  StartOnLondonAndSydney(MakeTimeValue(2027, 3, 22, 9, 0, 0));
  EXPECT_EQ(ItemName(1),
            std::string("London \u00B7 09:00 Monday \u00B7 same time") + kLondonSpring);
  EXPECT_EQ(ItemName(2), "Sydney \u00B7 20:00 Monday \u00B7 11 h ahead");
  TickAt(MakeTimeValue(2027, 3, 26, 16, 0, 0));  // eight days before Sydney's
  EXPECT_EQ(ItemName(2).find("Clocks go"), std::string::npos);
  TickAt(MakeTimeValue(2027, 3, 27, 16, 0, 0));  // seven days before
  EXPECT_EQ(ItemName(2),
            std::string("Sydney \u00B7 03:00 Sunday \u00B7 11 h ahead") + kSydneyAutumn);
  // Past London's change its notice is gone; the GMT and local clocks are bound to nothing.
  TickAt(MakeTimeValue(2027, 3, 28, 2, 0, 0));
  EXPECT_EQ(ItemName(1).find("Clocks go"), std::string::npos);
  EXPECT_EQ(ItemName(0).find("Clocks go"), std::string::npos);
}

TEST_F(ComingChangesTest, TheOptionIsOffUnsetTogglesAndIsKeptInTheProfile) {
  StartOnLondonAndSydney(MakeTimeValue(2027, 3, 22, 9, 0, 0));
  EXPECT_FALSE(Checked());
  EXPECT_FALSE(ComingChangesShown());
  EXPECT_EQ(DateLine(1), "Mar 22,2027");
  Command(CMD_SHOW_COMING_CHANGES);
  EXPECT_TRUE(Checked());
  EXPECT_EQ(DateLine(1), "+1 h Mar 28 01:00");
  EXPECT_NE(Profile().find("Show Coming Changes=1\n"), std::string::npos);
  EXPECT_NE(Profile().find("User Configuration Directory="), std::string::npos);
  // The option is no change of the wall.
  EXPECT_EQ(configModified, 0);
  EXPECT_EQ(GetMenuState(GetMenu(mainWindow), CMD_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED,
            static_cast<UINT>(MF_GRAYED));
  // Sydney shows no date line; outside its week a clock keeps its date.
  clockTable[2].dateStyle = DATE_WMDY;
  EXPECT_EQ(DateLine(2), "Mon,Mar 22,2027");
  Command(CMD_SHOW_COMING_CHANGES);
  EXPECT_FALSE(Checked());
  EXPECT_EQ(DateLine(1), "Mar 22,2027");
  EXPECT_NE(Profile().find("Show Coming Changes=0\n"), std::string::npos);
}

TEST_F(ComingChangesTest, TheProfileTurnsTheOptionOnAtStart) {
  std::ofstream(PathIn("win.ini"), std::ios::app) << "Show Coming Changes=1\n";
  StartOnLondonAndSydney(MakeTimeValue(2027, 3, 22, 9, 0, 0));
  EXPECT_TRUE(Checked());
  EXPECT_EQ(DateLine(1), "+1 h Mar 28 01:00");
  Command(CMD_SHOW_COMING_CHANGES);
}

}  // namespace
