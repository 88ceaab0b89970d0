// Editing the wall by keyboard in the real window: the menu's shortcuts, Undo of a change to
// every clock, the title that marks unsaved changes, Save of clocks from another file, and
// finding a city by typing in Add Clock.
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/app_fixture.h"
#include "tests/app/pump.h"
#include "tests/app/x11_keys.h"

namespace {

std::string Title() {
  char title[300] = {};
  GetWindowText(mainWindow, title, sizeof title);
  return title;
}

// The six colours of every clock, as their bytes lie in the records.
std::vector<uint8_t> Colours() {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < clockCount; ++i) {
    const uint8_t* first = reinterpret_cast<const uint8_t*>(&clockTable[i].nightColor);
    bytes.insert(bytes.end(), first, first + 6 * sizeof(COLORREF));
  }
  return bytes;
}

class EditingX11Test : public AppTest {
 protected:
  void StartFocused() {
    StartOnFourClocks();  // 2 x 2: Local (GMT), Paris / Tokyo, Lima
    for (int i = 0; i < 50; ++i) {
      AutoPumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(FocusWindow(Title()));
  }
  // The keys, in the window as its title is now.
  void Press(const std::vector<std::string>& keys) { ASSERT_TRUE(PressKeys(Title(), keys)); }
};

TEST_F(EditingX11Test, UndoAfterApplyColorToAllGivesBackEveryColour) {
  StartFocused();
  clockTable[2].nightColor = 0x00123456;
  clockTable[2].textColor = 0x00FFFFFF;
  clockTable[3].tickColor = 0x00ABCDEF;
  const std::vector<uint8_t> before = Colours();
  ClickCell(2);
  ASSERT_EQ(Title(), "HORIVAN(TM)");

  Press({"Alt+o", "a"});  // Options, Apply Color to All
  ASSERT_TRUE(PumpUntil([] { return clockTable[3].tickColor == clockTable[2].tickColor; }));
  EXPECT_EQ(clockTable[1].nightColor, 0x00123456u);
  EXPECT_TRUE(PumpUntil([] { return Title() == "HORIVAN(TM)*"; })) << Title();

  Press({"Control+z"});
  ASSERT_TRUE(PumpUntil([&before] { return Colours() == before; }));
  EXPECT_TRUE(PumpUntil([] { return Title() == "HORIVAN(TM)"; })) << Title();

  Press({"Control+Shift+z"});
  ASSERT_TRUE(PumpUntil([] { return clockTable[3].tickColor == clockTable[2].tickColor; }));
  Press({"Control+z"});
  ASSERT_TRUE(PumpUntil([&before] { return Colours() == before; }));
  Press({"Control+y"});
  ASSERT_TRUE(PumpUntil([] { return clockTable[1].textColor == 0x00FFFFFFu; }));
  EXPECT_TRUE(PumpUntil([] { return Title() == "HORIVAN(TM)*"; })) << Title();
}

TEST_F(EditingX11Test, DeleteKeyMarksTheTitleAndUndoBringsTheClockBack) {
  StartFocused();
  ClickCell(3);
  Press({"Delete"});
  ASSERT_TRUE(PumpUntil([] { return clockCount == 3; }));
  EXPECT_TRUE(PumpUntil([] { return Title() == "HORIVAN(TM)*"; })) << Title();
  Press({"Control+z"});
  ASSERT_TRUE(PumpUntil([] { return clockCount == 4; }));
  char city[CITY_NAME_SIZE];
  CopyMemberString(city, sizeof city, clockTable[3].cityName, sizeof clockTable[3].cityName);
  EXPECT_STREQ(city, "Lima");
  EXPECT_TRUE(PumpUntil([] { return Title() == "HORIVAN(TM)"; })) << Title();
}

TEST_F(EditingX11Test, SaveAfterOpenOfAnotherFileAsksBeforeReplacingTheStartupClocks) {
  StartFocused();
  WriteBytes(PathIn("europe.dat"), ConfigBytes({MakeClock("Local", 12, 0, STYLE_ANALOG),
                                                MakeClock("Lisbon", 12, 0, STYLE_ANALOG),
                                                MakeClock("Kyiv", 14, 0, STYLE_DIGITAL)},
                                               startRect_));
  const std::vector<uint8_t> startup = ReadBytes(PathIn("clocks.dat"));
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("europe.dat").c_str()), AutoClick(IDOK)});
  Press({"Control+o"});
  ASSERT_TRUE(PumpUntil([] { return clockCount == 3; }));
  EXPECT_TRUE(PumpUntil([] { return Title() == "europe.dat* - HORIVAN(TM)"; })) << Title();
  // Back in the window after the file dialog, as a click on it gives it the keyboard.
  ASSERT_TRUE(PumpUntil([] { return FocusWindow(Title()); }));

  const std::string question = "Replace your start-up clocks with these 3 clocks from europe.dat?";
  AutoQueueMessageBoxAnswer(IDCANCEL);
  Press({"Control+s"});
  ASSERT_TRUE(PumpUntil([] { return !AutoMessageBoxes().empty(); }));
  EXPECT_EQ(AutoMessageBoxes().back().text, question);
  EXPECT_EQ(ReadBytes(PathIn("clocks.dat")), startup);

  AutoQueueMessageBoxAnswer(IDYES);
  ASSERT_TRUE(FocusWindow(Title()));
  Press({"Control+s"});
  ASSERT_TRUE(PumpUntil([] { return AutoMessageBoxes().size() == 2; }));
  EXPECT_EQ(AutoMessageBoxes().back().text, question);
  ASSERT_TRUE(
      PumpUntil([this] { return ReadBytes(PathIn("clocks.dat")).size() == 308u + 3 * 228; }));
  EXPECT_TRUE(PumpUntil([] { return Title() == "HORIVAN(TM)"; })) << Title();
}

std::string BoxText(HWND dialog, int id) {
  char text[300] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::string HighlightedCity(HWND dialog) {
  const LRESULT at = SendDlgItemMessage(dialog, 264, CB_GETCURSEL, 0, 0);
  char text[300] = {};
  if (at >= 0)
    SendDlgItemMessage(dialog, 264, CB_GETLBTEXT, static_cast<WPARAM>(at),
                       reinterpret_cast<LPARAM>(text));
  return text;
}

std::string ClockName(int slot) {
  char city[CITY_NAME_SIZE];
  CopyMemberString(city, sizeof city, clockTable[slot].cityName, sizeof clockTable[slot].cityName);
  return city;
}

TEST_F(EditingX11Test, TheCityBoxFindsByTheStartOfAnyWordAndEnterTakesTheCityHighlighted) {
  std::ofstream(PathIn("cityname.txt")) << "Portland (Maine),-5:00,3,0,2,1,11,0,1,1,2,2\n"
                                        << "Portland (Oregon),-8:00,3,0,2,1,11,0,1,1,2,2\n"
                                        << "Sao Tome,0:00,0,0,0,0,0,0,0,0\n"
                                        << "S\xC3\xA3o Paulo,-3:00,0,0,0,0,0,0,0,0\n";
  StartFocused();
  // Each dialog gets its keys once it has the keyboard; the name opens selected, so the
  // first key replaces "New".
  const auto typeInto = [](const std::vector<std::string>& keys,
                           const std::function<void(HWND)>& check) {
    return AutoCall([keys, check](HWND d) {
      ASSERT_TRUE(PumpUntil([] { return FocusWindow("Add Clock"); }));
      ASSERT_TRUE(PressKeys("Add Clock", keys));
      check(d);
    });
  };
  AutoScriptDialog("Cities", {typeInto({"s", "a", "o", "space", "p"}, [](HWND d) {
                     ASSERT_TRUE(PumpUntil([d] { return BoxText(d, 264) == "sao p"; }))
                         << BoxText(d, 264);
                     EXPECT_EQ(HighlightedCity(d), "S\xE3o Paulo");
                     EXPECT_EQ(BoxText(d, 257), " 0:00");  // highlighted, not taken
                     ASSERT_TRUE(PressKeys("Add Clock", {"Return"}));
                     // Ended by the key, not by the script's end.
                     ASSERT_TRUE(PumpUntil([] { return clockCount == 5; }));
                   })});
  Press({"Alt+e", "a"});
  ASSERT_TRUE(PumpUntil([] { return clockCount == 5; }));
  EXPECT_EQ(ClockName(4), "S\xE3o Paulo");
  EXPECT_EQ(clockTable[4].gmtOffsetHours, 9);

  // Both Portlands are listed; Down moves to the second, Enter takes it with its rules.
  ASSERT_TRUE(PumpUntil([] { return FocusWindow(Title()); }));
  AutoScriptDialog(
      "Cities", {typeInto({"p", "o", "r", "t", "l", "a", "n", "d"}, [](HWND d) {
        ASSERT_TRUE(PumpUntil([d] { return BoxText(d, 264) == "portland"; }));
        EXPECT_EQ(SendDlgItemMessage(d, 264, CB_GETCOUNT, 0, 0), 2);
        ASSERT_TRUE(PressKeys("Add Clock", {"Down"}));
        ASSERT_TRUE(PumpUntil([d] { return HighlightedCity(d) == "Portland (Oregon)"; }))
            << HighlightedCity(d);
        ASSERT_TRUE(PressKeys("Add Clock", {"Return"}));
        ASSERT_TRUE(PumpUntil([] { return clockCount == 6; }));
      })});
  Press({"Alt+e", "a"});
  ASSERT_TRUE(PumpUntil([] { return clockCount == 6; }));
  EXPECT_EQ(ClockName(5), "Portland (Oregon)");
  EXPECT_EQ(clockTable[5].gmtOffsetHours, 4);
  EXPECT_EQ(clockTable[5].dstStart.month, 3);

  // A name of no city: Enter asks, Cancel leaves the dialog open, Escape closes it.
  ASSERT_TRUE(PumpUntil([] { return FocusWindow(Title()); }));
  AutoClearMessageBoxes();
  AutoQueueMessageBoxAnswer(IDCANCEL);
  AutoScriptDialog("Cities",
                   {typeInto({"a", "t", "l", "Return"},
                             [](HWND d) {
                               ASSERT_TRUE(PumpUntil([] { return !AutoMessageBoxes().empty(); }));
                               EXPECT_EQ(AutoMessageBoxes()[0].text,
                                         "No city of that name: the clock keeps GMT +0:00 as "
                                         "shown");
                               EXPECT_EQ(BoxText(d, 264), "atl");
                             }),
                    AutoKey(VK_ESCAPE)});
  Press({"Alt+e", "a"});
  ASSERT_TRUE(PumpUntil([] { return AutoPendingDialogScripts() == 0; }));
  for (int i = 0; i < 20; ++i) AutoPumpMessages();
  EXPECT_EQ(clockCount, 6);
}

}  // namespace

// Qt's X platform connects to the session bus through libdbus, which keeps a buffer for the
// life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }
