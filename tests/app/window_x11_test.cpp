// The program in a real window on the X server: the client area matches horiv-render's
// picture of the same configuration, time and size, a click marks a clock, a style chosen
// from the menu changes its face, and Save writes the expected bytes; a failed Open keeps the
// clocks on the screen; File New starts a second copy of the program; a city dialog works
// from the keyboard alone, and so do the clock wall, the menus and the help window.
#include <signal.h>
#include <strings.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/gdi/surface.h"
#include "platform/win_automation.h"
#include "tests/app/app_fixture.h"
#include "tests/app/pump.h"
#include "tests/app/run_program.h"
#include "tests/app/x11_keys.h"

namespace {

constexpr const char* kAt = "2026-06-21 10:15:42";

struct Grab {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

Grab GrabWindow() {
  Grab g;
  EXPECT_TRUE(AutoGetWindowPixels(mainWindow, &g.pixels, &g.width, &g.height));
  return g;
}

void SavePng(const Grab& g, const std::string& path) {
  Surface s;
  s.width = g.width;
  s.height = g.height;
  s.pixels = g.pixels;
  WriteSurfacePng(&s, path.c_str());
}

// The main window's part of the screen once two grabs a little apart agree: a window
// manager maps and frames a new window in steps of its own.
bool GrabScreenWhenStill(Grab* g) {
  Grab last;
  for (int i = 0; i < 50; ++i) {
    if (!AutoGrabScreenPixels(mainWindow, &g->pixels, &g->width, &g->height)) return false;
    if (i > 0 && g->pixels == last.pixels) return true;
    last = *g;
    AutoPumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Members the refresh cycle writes into every record: time, day/night, rule days, cell.
void CopyComputedMembers(const ClockRecord& from, uint8_t* to) {
  const uint8_t* f = reinterpret_cast<const uint8_t*>(&from);
  memcpy(to + 0, f + 0, 6);    // hour, minute, second
  memcpy(to + 10, f + 10, 4);  // isPm, isNight
  to[17] = f[17];              // dstStart.day
  to[23] = f[23];              // dstEnd.day
  memcpy(to + 28, f + 28, 4);  // timeValue
  memcpy(to + 80, f + 80, 8);  // rect
  to[122] = f[122];            // dstActive
}

using WindowX11Test = AppTest;

TEST_F(WindowX11Test, RealWindowMatchesRenderAndEditsSave) {
  ClockRecord berlin = MakeClock("Berlin", 13, 0, STYLE_ANALOG);
  berlin.dstStart = {3, 0, 5, 1, 0, 0};
  berlin.dstEnd = {10, 0, 5, 1, 0, 0};
  ClockRecord tokyo = MakeClock("Tokyo", 21, 0, STYLE_DIGITAL | STYLE_24H);
  tokyo.dateStyle = DATE_MDY;
  ClockRecord york = MakeClock("New York", 7, 0, STYLE_WORLD | STYLE_12H);
  york.dstStart = {3, 0, 2, 1, 0, 0};
  york.dstEnd = {11, 0, 1, 1, 0, 0};
  const std::vector<ClockRecord> input = {MakeClock("Local", 12, 0, STYLE_ANALOG), berlin, tokyo,
                                          york, MakeClock("Lima", 7, 0, STYLE_ANALOG)};
  const RECT rect = {60, 60, 700, 540};
  WriteDefaultConfig(input, rect);
  const std::vector<uint8_t> inputBytes = ReadBytes(PathIn("clocks.dat"));

  ASSERT_TRUE(Start());
  for (int i = 0; i < 5; ++i) Pump();
  Grab shown = GrabWindow();
  ASSERT_GT(shown.width, 0);
  SavePng(shown, PathIn("window.png"));

  const std::string rendered = PathIn("render.png");
  ASSERT_EQ(RunProgram({HORIV_RENDER_PATH, "--at", kAt, "--size",
                        std::to_string(shown.width) + "x" + std::to_string(shown.height), "--png",
                        rendered}),
            0);
  Surface expected;
  ASSERT_EQ(ReadSurfacePng(rendered.c_str(), &expected), PNG_OK);
  ASSERT_EQ(expected.width, shown.width);
  ASSERT_EQ(expected.height, shown.height);
  int differing = 0;
  for (size_t i = 0; i < shown.pixels.size(); ++i) {
    differing += (shown.pixels[i] & 0xFFFFFF) != (expected.pixels[i] & 0xFFFFFF);
  }
  EXPECT_EQ(differing, 0) << "see " << PathIn("window.png") << " and " << rendered;

  // A click on the Lima cell draws the mark in its pointer colour.
  const RECT lima = clockTable[4].rect;
  AutoClickClient(mainWindow, (lima.left + lima.right) / 2, (lima.top + lima.bottom) / 2,
                  MK_LBUTTON);
  Pump();
  EXPECT_EQ(selectedClock, 4);
  Grab marked = GrabWindow();
  const COLORREF pointer = clockTable[4].pointerColor;
  EXPECT_EQ(marked.At(lima.left + 1, (lima.top + lima.bottom) / 2),
            static_cast<uint32_t>((GetRValue(pointer) << 16) | (GetGValue(pointer) << 8) |
                                  GetBValue(pointer)));

  // Solid Digital 24 Hour from the menu: the face of that cell changes, the others do not.
  ASSERT_TRUE(AutoChooseMenuItem(mainWindow, 83));
  Pump();
  Grab restyled = GrabWindow();
  SavePng(restyled, PathIn("restyled.png"));
  int changedInside = 0, changedOutside = 0;
  for (int y = 0; y < restyled.height; ++y) {
    for (int x = 0; x < restyled.width; ++x) {
      const bool inside = x >= lima.left && x <= lima.right && y >= lima.top && y <= lima.bottom;
      const bool changed = restyled.At(x, y) != marked.At(x, y);
      (inside ? changedInside : changedOutside) += changed;
    }
  }
  EXPECT_GT(changedInside, 1000);
  EXPECT_EQ(changedOutside, 0);
  EXPECT_EQ(clockTable[4].style, 0x0180);

  ASSERT_TRUE(AutoChooseMenuItem(mainWindow, CMD_FILE_SAVE));
  Pump();
  EXPECT_TRUE(AutoMessageBoxes().empty());
  RECT now;
  GetWindowRect(mainWindow, &now);
  std::vector<uint8_t> want = inputBytes;
  const int16_t r[4] = {now.left, now.top, now.right, now.bottom};
  memcpy(&want[26], r, 8);
  for (size_t i = 0; i < input.size(); ++i)
    CopyComputedMembers(clockTable[i], &want[308 + 228 * i]);
  want[308 + 228 * 4 + 14] = 0x80;
  want[308 + 228 * 4 + 15] = 0x01;
  EXPECT_EQ(ReadBytes(PathIn("clocks.dat")), want);

  // The About box from the Help menu, closed with Enter.
  AutoScriptDialog("About", {AutoKey(VK_RETURN)});
  ASSERT_TRUE(AutoChooseMenuItem(mainWindow, CMD_HELP_ABOUT));
  Pump();
  ASSERT_FALSE(AutoOpenedDialogs().empty());
  EXPECT_EQ(strcasecmp(AutoOpenedDialogs().back().c_str(), "About"), 0);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
}

// A failed Open in the real window (its real file dialog scripted) says so and leaves the
// clocks on the screen as they were.
TEST_F(WindowX11Test, FailedOpenKeepsTheClocksOnTheScreen) {
  WriteDefaultConfig(
      {MakeClock("Local", 12, 0, STYLE_ANALOG), MakeClock("Paris", 13, 0, STYLE_ANALOG),
       MakeClock("Tokyo", 21, 0, STYLE_DIGITAL | STYLE_24H)},
      startRect_);
  std::vector<uint8_t> cut = ConfigBytes(
      {MakeClock("Local", 12, 0, STYLE_ANALOG), MakeClock("Lima", 7, 0, STYLE_WORLD | STYLE_12H)},
      {700, 100, 1100, 500});
  cut.resize(308 + 228 + 50);
  WriteBytes(PathIn("cut.dat"), cut);
  ASSERT_TRUE(Start());
  for (int i = 0; i < 5; ++i) Pump();
  Grab before;
  ASSERT_TRUE(GrabScreenWhenStill(&before));
  RECT rectBefore;
  GetWindowRect(mainWindow, &rectBefore);

  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("cut.dat").c_str()), AutoClick(IDOK)});
  ASSERT_TRUE(AutoChooseMenuItem(mainWindow, CMD_FILE_OPEN));
  for (int i = 0; i < 5; ++i) Pump();
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text, "Can not load configuration " + PathIn("cut.dat") +
                                            "!\nThe file is too short for the clocks it lists."
                                            "\nThe clocks shown are kept.");
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  // A window manager takes a while to take the closed dialog off the screen.
  Grab after;
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(AutoGrabScreenPixels(mainWindow, &after.pixels, &after.width, &after.height));
    if (after.pixels == before.pixels) break;
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_TRUE(after.pixels == before.pixels);
  if (after.pixels != before.pixels) {
    SavePng(before, PathIn("before.png"));
    SavePng(after, PathIn("after.png"));
    ADD_FAILURE() << "see " << PathIn("before.png") << " and " << PathIn("after.png");
  }
  RECT rectAfter;
  GetWindowRect(mainWindow, &rectAfter);
  EXPECT_EQ(memcmp(&rectAfter, &rectBefore, sizeof rectBefore), 0);
  EXPECT_EQ(clockCount, 3);
  EXPECT_STREQ(clockTable[2].cityName, "Tokyo");
  EXPECT_EQ(configModified, 0);
}

// The process whose command line is exactly program, argument; 0 when there is none.
pid_t FindProcess(const std::string& programSuffix, const std::string& argument) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline");
    std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string want0 = programSuffix + '\0', want1 = argument + '\0';
    const size_t split = cmdline.find('\0');
    if (split == std::string::npos) continue;
    const std::string arg0 = cmdline.substr(0, split + 1), rest = cmdline.substr(split + 1);
    if (arg0.size() >= want0.size() &&
        arg0.compare(arg0.size() - want0.size(), want0.size(), want0) == 0 && rest == want1) {
      return static_cast<pid_t>(std::stol(name));
    }
  }
  return 0;
}

// File New starts the real program (found beside the running one) on the chosen file; it
// opens its own window and keeps running while this one is unchanged.
TEST_F(WindowX11Test, FileNewStartsASecondCopyOnTheChosenFile) {
  const std::string beside = ExecutableDirectory() + "/horiv";
  if (access(beside.c_str(), F_OK) == 0) GTEST_SKIP() << "another test has a horiv beside us";
  ASSERT_EQ(symlink(HORIV_PATH, beside.c_str()), 0);
  WriteDefaultConfig(
      {MakeClock("Local", 12, 0, STYLE_ANALOG), MakeClock("Paris", 13, 0, STYLE_ANALOG)},
      startRect_);
  const std::string other = PathIn("second copy.dat");
  WriteBytes(other, ConfigBytes({MakeClock("Local", 12, 0, STYLE_ANALOG),
                                 MakeClock("Tokyo", 21, 0, STYLE_DIGITAL | STYLE_24H)},
                                {700, 100, 1100, 500}));
  ASSERT_TRUE(Start());
  AutoScriptDialog("filedlg", {AutoType(1152, other.c_str()), AutoClick(IDOK)});
  ASSERT_TRUE(AutoChooseMenuItem(mainWindow, CMD_FILE_NEW));
  Pump();
  EXPECT_TRUE(AutoMessageBoxes().empty());

  // A copy that fails its start-up ends at once; a running one has opened its window.
  pid_t second = 0;
  for (int i = 0; i < 50 && second == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    second = FindProcess("/horiv", other);
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const bool running = second != 0 && kill(second, 0) == 0 && FindProcess("/horiv", other) != 0;
  if (second != 0) kill(second, SIGTERM);
  unlink(beside.c_str());
  EXPECT_TRUE(running);
  EXPECT_EQ(clockCount, 2);
  EXPECT_STREQ(clockTable[1].cityName, "Paris");
  EXPECT_EQ(configModified, 0);
}

// The way from the name box to the offset box runs through the city list: the focus passing
// through it picks no city, so London's rule survives; a bad offset is refused and put right.
TEST_F(WindowX11Test, TheLocalZoneDialogByKeyboardAloneKeepsTheRule) {
  std::ofstream(PathIn("cityname.txt"))
      << "Abidjan,0:00,0,0,0,0,0,0,0,0\nLondon,0:00,3,0,5,1,10,0,5,1,1,2,Europe/London\n";
  ClockRecord local = MakeClock("GMT", 12, 0, STYLE_ANALOG);
  local.dstStart = {3, 29, 5, 1, 1, 0};
  local.dstEnd = {10, 25, 5, 1, 2, 0};
  WriteDefaultConfig({local, MakeClock("Paris", 13, 0, STYLE_ANALOG)}, startRect_);
  ASSERT_TRUE(Start());
  const char* title = "Select Local Time Zone";
  AutoScriptDialog("Citiestoo", {AutoCall([title](HWND d) {
                     HWND offset = GetDlgItem(d, 257);
                     ASSERT_EQ(SendDlgItemMessage(d, 264, CB_GETCOUNT, 0, 0), 2);
                     // The city's edit line, its list, then the offset box right of them.
                     ASSERT_TRUE(PressKeys(title, {"Tab", "Tab"}));
                     ASSERT_TRUE(PumpUntil([offset] { return GetFocus() == offset; }));
                     EXPECT_EQ(SendDlgItemMessage(d, 264, CB_GETCURSEL, 0, 0), CB_ERR);
                     EXPECT_EQ(SendDlgItemMessage(d, 262, CB_GETCURSEL, 0, 0), 3);
                     EXPECT_EQ(SendDlgItemMessage(d, 268, CB_GETCURSEL, 0, 0), 10);
                     ASSERT_TRUE(PressKeys(title, {"9", "9", "Return"}));
                     ASSERT_TRUE(PumpUntil([] { return !AutoMessageBoxes().empty(); }));
                     EXPECT_NE(AutoMessageBoxes()[0].text.find("\"-5:30\""), std::string::npos);
                     ASSERT_TRUE(PressKeys(title, {"BackSpace", "BackSpace", "1", "Return"}));
                     ASSERT_TRUE(PumpUntil([] { return configModified == 1; }));
                   })});
  ASSERT_TRUE(AutoChooseMenuItem(mainWindow, CMD_LOCAL_TIME_ZONE));
  for (int i = 0; i < 5; ++i) Pump();
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  EXPECT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetHours, 13);
  EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetMinutes, 0);
  EXPECT_EQ(clockTable[LOCAL_SLOT].dstStart.month, 3);
  EXPECT_EQ(clockTable[LOCAL_SLOT].dstStart.week, 5);
  EXPECT_EQ(clockTable[LOCAL_SLOT].dstEnd.month, 10);
  EXPECT_EQ(clockTable[LOCAL_SLOT].dstStart.hour, 1);
  EXPECT_EQ(clockTable[LOCAL_SLOT].dstEnd.hour, 2);
}

// Tab from the name box through the city list and on, in each city dialog: the focus passes
// through the list without picking a city, so OK stores what the dialog opened with.
TEST_F(WindowX11Test, TabThroughTheCityListPicksNothingInAnyCityDialog) {
  std::ofstream(PathIn("cityname.txt"))
      << "Abidjan,0:00,0,0,0,0,0,0,0,0\nLondon,0:00,3,0,5,1,10,0,5,1,1,2,Europe/London\n";
  struct Case {
    const char* what;
    UINT command;
    const char* templateName;
    const char* title;
    int slot;  // the slot OK writes
    int monthShown;
  } cases[] = {
      {"Change City", CMD_CHANGE_CITY, "Cities", "WORLD CITIES", 1, 3},
      {"Local zone", CMD_LOCAL_TIME_ZONE, "Citiestoo", "Select Local Time Zone", LOCAL_SLOT, 3},
      {"Add clock", CMD_EDIT_ADD, "Cities", "Add Clock", 2, 0},
  };
  ClockRecord london = MakeClock("London", 12, 0, STYLE_ANALOG);
  london.dstStart = {3, 29, 5, 1, 1, 0};
  london.dstEnd = {10, 25, 5, 1, 2, 0};
  ClockRecord local = london;
  SetMemberString(local.cityName, sizeof local.cityName, "GMT");
  WriteDefaultConfig({local, london}, startRect_);
  ASSERT_TRUE(Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.command == CMD_CHANGE_CITY && selectedClock != 1) ClickCell(1);
    configModified = 0;
    AutoScriptDialog(c.templateName,
                     {AutoCall([&c](HWND d) {
                        HWND box = GetDlgItem(d, 264);
                        ASSERT_EQ(SendDlgItemMessage(d, 264, CB_GETCOUNT, 0, 0), 2);
                        const LRESULT highlighted = SendDlgItemMessage(d, 264, CB_GETCURSEL, 0, 0);
                        ASSERT_TRUE(PressKeys(c.title, {"Tab", "Tab", "Tab"}));
                        ASSERT_TRUE(PumpUntil([box] { return GetFocus() != box; }));
                        EXPECT_EQ(SendDlgItemMessage(d, 264, CB_GETCURSEL, 0, 0), highlighted);
                        EXPECT_EQ(SendDlgItemMessage(d, 262, CB_GETCURSEL, 0, 0), c.monthShown);
                      }),
                      AutoClick(IDOK)});
    ASSERT_TRUE(AutoChooseMenuItem(mainWindow, c.command));
    for (int i = 0; i < 5; ++i) Pump();
    EXPECT_EQ(configModified, 1);
    const ClockRecord& stored = clockTable[c.slot];
    EXPECT_EQ(stored.gmtOffsetHours, 12);
    EXPECT_EQ(stored.dstStart.month, c.monthShown);
    EXPECT_EQ(stored.dstStart.hour, c.monthShown ? 1 : 0);
  }
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  EXPECT_EQ(clockCount, 3);
}

// Real key presses on the clock wall: the arrows, Home and End move the mark, Delete deletes
// the selected clock; F10 and the arrows reach the Help menu, whose Contents open the help
// window, and Escape or Ctrl+W closes it.
TEST_F(WindowX11Test, KeysMoveTheSelectionAndReachTheHelpWindow) {
  StartOnFourClocks();  // 2 x 2: Local (GMT), Paris / Tokyo, Lima
  for (int i = 0; i < 5; ++i) Pump();
  char title[64] = {};
  GetWindowText(mainWindow, title, sizeof title);
  ASSERT_TRUE(PressKeys(title, {"Right"}));
  ASSERT_TRUE(PumpUntil([] { return selectionOn == 1; }));
  EXPECT_EQ(selectedClock, GMT_SLOT);
  ASSERT_TRUE(PressKeys(title, {"Right", "Down"}));
  ASSERT_TRUE(PumpUntil([] { return selectedClock == 3; }));
  const RECT lima = clockTable[3].rect;
  const COLORREF pointer = clockTable[3].pointerColor;
  EXPECT_EQ(GrabWindow().At(lima.left + 1, (lima.top + lima.bottom) / 2),
            static_cast<uint32_t>((GetRValue(pointer) << 16) | (GetGValue(pointer) << 8) |
                                  GetBValue(pointer)));
  ASSERT_TRUE(PressKeys(title, {"Home"}));
  ASSERT_TRUE(PumpUntil([] { return selectedClock == GMT_SLOT; }));
  ASSERT_TRUE(PressKeys(title, {"End", "Delete"}));
  ASSERT_TRUE(PumpUntil([] { return clockCount == 3; }));
  EXPECT_EQ(selectionOn, 0);
  // The title now marks the deletion as an unsaved change.
  GetWindowText(mainWindow, title, sizeof title);

  // Left from the File menu wraps round to Help, which opens on Contents.
  ASSERT_TRUE(PressKeys(title, {"F10", "Left", "Return"}));
  ASSERT_TRUE(PumpUntil([] { return !AutoHelpPage().empty(); }));
  EXPECT_EQ(std::filesystem::path(AutoHelpPage()).filename(), "index.html");
  const char* help = "HORIVAN Help: Contents";
  ASSERT_TRUE(PressKeys(help, {"Escape"}));
  EXPECT_TRUE(PumpUntil([] { return AutoHelpPage().empty(); }));
  ASSERT_TRUE(AutoChooseMenuItem(mainWindow, CMD_HELP_CONTENTS));
  ASSERT_TRUE(PumpUntil([] { return !AutoHelpPage().empty(); }));
  ASSERT_TRUE(PressKeys(help, {"Control+w"}));
  EXPECT_TRUE(PumpUntil([] { return AutoHelpPage().empty(); }));
}

}  // namespace

// Qt's X platform connects to the session bus through libdbus, which keeps a buffer for the
// life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }
