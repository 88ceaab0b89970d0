// Start-up: which files are read in which mode, the messages, when no window opens, the
// local clock of a first run, the question when the PC's zone moved, and the tick's timing.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/config_file.h"
#include "tests/app/app_fixture.h"

namespace {

// Only the start of a message is compared with this text; the file path and the reason follow it.
// kSelectedFailed is compared as a whole message.
constexpr const char* kConfigError = "HORIVAN Configuration Error! ";
constexpr const char* kSelectedFailed = "Failed to Load Selected Configuration! Use Default Now!";

using StartupTest = AppTest;

TEST_F(StartupTest, DefaultFileOpensWindowAtStoredRectangle) {
  WriteDefaultConfig(
      {MakeClock("Local", 12, 0, STYLE_ANALOG), MakeClock("Paris", 13, 0, STYLE_ANALOG)},
      {100, 120, 700, 520});
  // ASSERT stops the test here on failure, because everything below reads the window and the
  // tables that a successful start fills.
  ASSERT_TRUE(Start());
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(clockCount, 2);
  EXPECT_STREQ(className, "Tevaro");
  RECT r;
  GetWindowRect(mainWindow, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right, 700);
  EXPECT_EQ(r.bottom, 520);
  char title[32];
  GetWindowText(mainWindow, title, sizeof title);
  EXPECT_STREQ(title, "HORIVAN(TM)");
  EXPECT_TRUE(IsWindowVisible(mainWindow));
  EXPECT_NE(GetMenu(mainWindow), nullptr);
  // A negative height asks for that character height rather than a cell height.
  EXPECT_EQ(defaultLogFont.lfHeight, -12);
  EXPECT_EQ(defaultLogFont.lfWeight, 700);
  EXPECT_EQ(defaultLogFont.lfQuality, 2);
  EXPECT_STREQ(defaultLogFont.lfFaceName, "Times New Roman");
  // The first paint laid the clocks out and rebuilt the GMT clock.
  EXPECT_STREQ(clockTable[GMT_SLOT].cityName, "GMT");
  // The rectangles are not set by the test, so a width above zero shows that layout ran during the
  // first paint.
  EXPECT_GT(clockTable[1].rect.right, clockTable[1].rect.left);
}

TEST_F(StartupTest, NamedFileGivesClocksAndRectangleButDefaultFileGivesReservedBlocks) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, startRect_);
  std::vector<uint8_t> named =
      ConfigBytes({MakeClock("Local", 12, 0, STYLE_ANALOG), MakeClock("Oslo", 13, 0, STYLE_ANALOG),
                   MakeClock("Rome", 13, 0, STYLE_ANALOG)},
                  {200, 210, 600, 510}, "CLOCKSV201", 0x5A);
  // The signature "CLOCKSV201" takes bytes 0 to 9, so this is the first byte after it. Together
  // with the 0x5A text fill it marks the named file, and neither value may show up in the blocks
  // checked at the end.
  named[10] = 0x11;  // a reserved header byte the named file must not bring in
  WriteBytes(PathIn("other.dat"), named);

  ASSERT_TRUE(Start(PathIn("other.dat").c_str()));
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(clockCount, 3);
  EXPECT_STREQ(clockTable[2].cityName, "Rome");
  EXPECT_EQ(windowRect.left, 200);
  EXPECT_EQ(windowRect.bottom, 510);
  // Both values come from the default file: clocks and rectangle are taken from the named file,
  // while the header and text blocks stay those of the default.
  EXPECT_EQ(configHeaderBlock.reserved1[0], 0xA0);
  EXPECT_EQ(configTextBlock[0], 0);
}

// A named file that is missing, empty or not a configuration: one message, then the clocks
// of the default file.
class UnreadableNamedFileTest : public AppTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableNamedFileTest, ShowsOneMessageAndUsesDefault) {
  WriteDefaultConfig(
      {MakeClock("Local", 12, 0, STYLE_ANALOG), MakeClock("Paris", 13, 0, STYLE_ANALOG)},
      startRect_);
  const std::string kind = GetParam();
  const std::string named = PathIn("named.dat");
  // "missing" has no branch here: the file is simply never written.
  if (kind == "empty") WriteBytes(named, {});
  if (kind == "garbage") WriteBytes(named, std::vector<uint8_t>(1000, 0xEE));
  if (kind == "short") {
    // The header and the start of the data are valid, and only the last 100 bytes are cut off.
    // Names and rectangle differ from the default's, so a partly applied file would be noticed.
    std::vector<uint8_t> bytes =
        ConfigBytes({MakeClock("A", 1, 0, 1), MakeClock("B", 2, 0, 1)}, {1, 2, 300, 400});
    bytes.resize(bytes.size() - 100);
    WriteBytes(named, bytes);
  }
  ASSERT_TRUE(Start(named.c_str()));
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  const AUTO_MESSAGEBOX& box = AutoMessageBoxes()[0];
  EXPECT_EQ(box.text, kSelectedFailed);
  EXPECT_EQ(box.caption, "HORIVAN");
  EXPECT_EQ(box.flags, 0x30u);
  // The message appears before a main window exists, so it has no owner.
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(clockCount, 2);
  // Both files hold two clocks, so the count alone can't tell them apart. The name "Paris" instead
  // of "B", and the window's left edge below, prove that nothing of the short file was kept.
  EXPECT_STREQ(clockTable[1].cityName, "Paris");
  EXPECT_EQ(windowRect.left, startRect_.left);
  EXPECT_TRUE(WindowOpen());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableNamedFileTest,
                         ::testing::Values("missing", "empty", "garbage", "short"));

// One start that must fail. commandLine is a bare file name that the test turns into a full path,
// or empty for a start without a named file.
struct FailingStart {
  const char* name;
  bool writeDefault;
  const char* namedFile;  // written with zero clocks when not null
  const char* commandLine;
};

class StartupFailureTest : public AppTest, public ::testing::WithParamInterface<FailingStart> {};

TEST_P(StartupFailureTest, ConfigurationErrorAndNoWindow) {
  const FailingStart& c = GetParam();
  if (c.writeDefault) WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, startRect_);
  // In "default_without_clocks" the name is clocks.dat, so this writes the default file itself
  // with no clocks in it, which is why writeDefault is false there.
  if (c.namedFile) WriteBytes(PathIn(c.namedFile), ConfigBytes({}, startRect_));
  // This case is picked by its name because the struct has no field for a default file with
  // unreadable contents. Renaming the case would silently turn it into a second "no_default".
  if (strcmp(c.name, "garbage_default") == 0) {
    WriteBytes(PathIn("clocks.dat"), std::vector<uint8_t>(500, 0x7F));
  }
  const std::string line = c.commandLine[0] ? PathIn(c.commandLine) : "";
  EXPECT_FALSE(Start(line.c_str()));
  EXPECT_EQ(mainWindow, nullptr);
  ASSERT_FALSE(AutoMessageBoxes().empty());
  // The last box is the one that counts; a start with a named file may show another message before
  // it, so the number of boxes is not checked.
  const std::string& text = AutoMessageBoxes().back().text;
  EXPECT_EQ(text.compare(0, strlen(kConfigError), kConfigError), 0) << text;
  // A default that loaded leaves the named file to blame, else the default is named.
  const std::string blamed = PathIn(c.writeDefault ? c.commandLine : "clocks.dat");
  // For example, "named_without_clocks" has a good default, so the text must contain the path of
  // empty.dat. "no_default_with_named" must contain the path of clocks.dat, although a file was
  // named.
  EXPECT_NE(text.find(blamed), std::string::npos) << text;
  EXPECT_EQ(AutoMessageBoxes().back().owner, nullptr);
  EXPECT_EQ(AutoMessageBoxes().back().flags, 0x30u);
}

// The name of each case becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailureTest,
    ::testing::Values(FailingStart{"no_default", false, nullptr, ""},
                      FailingStart{"no_default_with_named", false, "good.dat", "good.dat"},
                      FailingStart{"named_without_clocks", true, "empty.dat", "empty.dat"},
                      FailingStart{"default_without_clocks", false, "clocks.dat", ""},
                      FailingStart{"garbage_default", false, nullptr, ""}),
    [](const ::testing::TestParamInfo<FailingStart>& info) { return info.param.name; });

TEST_F(StartupTest, SecondCopyUsesLiteralClassNameAndOpensItsWindow) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, startRect_);
  // A previous-instance handle that is not null marks this start as a second copy. It must get the
  // same class name as a first one and still open its window.
  ASSERT_TRUE(Start("", HandleFromValue<HINSTANCE>(7)));
  EXPECT_STREQ(className, "Tevaro");
  EXPECT_TRUE(WindowOpen());
}

TEST_F(StartupTest, NoFreeTimerShowsMessageAndEndsWithoutShowingTheWindow) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, startRect_);
  // With a capacity of zero the timer request fails. This has to be set before Start, since the
  // timer is requested during start-up.
  AutoSetTimerCapacity(0);
  AutoQueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(Start());
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text, "Too Many Clocks Started!");
  EXPECT_EQ(AutoMessageBoxes()[0].caption, "Tevaro");
  // The box has an owner because the window is created before the timer is requested. Giving up
  // must then clear mainWindow again, as checked below.
  EXPECT_NE(AutoMessageBoxes()[0].owner, nullptr);
  EXPECT_EQ(mainWindow, nullptr);
}

// A box that cannot be shown (result 0) makes start-up ask for the timer again.
int FreeTimerThenFail(HWND, LPCSTR, LPCSTR, UINT) {
  // The hook lifts the limit while the box is being answered, so the second request succeeds.
  // Without it, start-up would go on meeting the same refusal.
  AutoSetTimerCapacity(-1);
  return 0;
}

TEST_F(StartupTest, TimerIsRequestedAgainWhenTheBoxCannotBeShown) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, startRect_);
  AutoSetTimerCapacity(0);
  SetMessageBoxHook(FreeTimerThenFail);
  EXPECT_TRUE(Start());
  EXPECT_TRUE(IsWindowVisible(mainWindow));
}

TEST_F(StartupTest, MessageLoopEndsWithExitCodeZeroAfterExit) {
  StartOnFourClocks();
  // The command is posted, not sent, so that the message loop itself fetches it and then ends.
  // Nothing was modified, so no box may appear on the way out.
  PostMessage(mainWindow, WM_COMMAND, CMD_FILE_EXIT, 0);
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

// A start without a configuration of the user's own, for the first-run cases: an empty user
// folder, the installed default in a global folder, and a city list beside it.
class InstalledStartTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The value is copied because a later setenv may invalidate the pointer from getenv. hadTz_
    // separates a variable that was unset from one that was empty, so TearDown can restore either
    // state.
    const char* tz = getenv("TZ");
    hadTz_ = tz != nullptr;
    if (hadTz_) oldTz_ = tz;
    std::filesystem::create_directories(PathIn("user"));
    std::filesystem::create_directories(PathIn("global"));
    // These two entries decide where the user's and the installed clocks.dat are looked for. The
    // stream is a temporary, so the file is closed and complete at the end of the statement.
    std::ofstream(PathIn("win.ini"), std::ios::trunc)
        << "[HORIVAN]\nUser Configuration Directory=" << PathIn("user")
        << "\nGlobal Configuration Directory=" << PathIn("global") << "\n";
    // The last field is the zone name by which the PC's zone is matched to a city. New York's rule
    // differs from London's in week (2, not 5) and end month (11, not 10), so the tests can tell
    // which one was taken.
    std::ofstream(PathIn("global/cityname.txt"))
        << "London,0:00,3,0,5,1,10,0,5,1,1,2,Europe/London\n"
        << "New York,-5:00,3,0,2,1,11,0,1,1,2,2,America/New_York\n";
  }
  void TearDown() override {
    if (hadTz_) {
      setenv("TZ", oldTz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // This path is global and outlives a test, so it is emptied here to keep a broken file of one
    // test from being remembered in the next.
    brokenConfigPath[0] = '\0';
    AppTest::TearDown();
  }
  // The installed default: a London local clock, a city, and the text block's first byte.
  void WriteInstalled(uint8_t textFill = 'I') {
    ClockRecord local = MakeClock("Local", 12, 0, STYLE_ANALOG);
    // The same rule as London's line in the city list, so this local clock runs one hour ahead of
    // GMT in June.
    local.dstStart = DstRule{3, 0, 5, 1, 1, 0};
    local.dstEnd = DstRule{10, 0, 5, 1, 2, 0};
    WriteBytes(PathIn("global/clocks.dat"),
               ConfigBytes({local, MakeClock("Paris", 13, 0, STYLE_ANALOG)}, startRect_,
                           "CLOCKSV201", textFill));
  }
  // The second city and the rectangle differ from the installed default's, which shows which of
  // the two files was loaded.
  void WriteUser(const ClockRecord& local) {
    WriteBytes(PathIn("user/clocks.dat"),
               ConfigBytes({local, MakeClock("Oslo", 13, 0, STYLE_ANALOG)}, {50, 60, 450, 460}));
  }

 private:
  bool hadTz_ = false;
  std::string oldTz_;
};

TEST_F(InstalledStartTest, FirstRunTakesThePcZoneWithoutMarkingAChange) {
  WriteInstalled();
  // The PC clock reads 10:15:42 in New York on 21 June: 14:15:42 in Greenwich.
  setenv("TZ", "America/New_York", 1);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_STREQ(clockTable[LOCAL_SLOT].cityName, "New York");
  // -5:00 is stored as 12 - 5 = 7. With summer time New York is four hours behind, so 10:15 local
  // gives the 14:15 expected of the GMT clock below.
  EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetHours, 7);
  EXPECT_EQ(clockTable[LOCAL_SLOT].dstStart.week, 2);
  EXPECT_EQ(clockTable[LOCAL_SLOT].dstEnd.month, 11);
  EXPECT_EQ(clockTable[GMT_SLOT].hour, 14);
  EXPECT_EQ(clockTable[GMT_SLOT].minute, 15);
  EXPECT_EQ(configModified, 0);
  // Nothing of the first run is asked about.
  AskAboutSystemZone(ZoneSources{"Asia/Tokyo", nullptr});
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

// A rule in TZ rather than a zone: the local clock follows the C library's local time.
TEST_F(InstalledStartTest, FirstRunUnderAPosixRuleFollowsTheCLibrary) {
  WriteInstalled();
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  ASSERT_TRUE(Start());
  EXPECT_STREQ(clockTable[LOCAL_SLOT].cityName, "Local");
  EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetHours, 7);
  EXPECT_EQ(clockTable[LOCAL_SLOT].dstActive, 1);
  EXPECT_EQ(clockTable[GMT_SLOT].hour, 14);  // 10:15 in New York's summer time
}

// More rules of the C library, "JST-9" among them, which reads like a zone name: the PC
// clock's 10:15:42 is the C library's local time, whatever zone the installed file names.
TEST_F(InstalledStartTest, FirstRunUnderAnyPosixRuleFollowsTheCLibrary) {
  struct Case {
    const char* tz;
    int storedMinutes;  // 12 h plus the rule's standard offset
    int dst, gmtHour, gmtMinute;
  } cases[] = {{"IST-5:30", 17 * 60 + 30, 0, 4, 45},
               {"JST-9", 21 * 60, 0, 1, 15},
               {"CET-1CEST,M3.5.0,M10.5.0/3", 13 * 60, 1, 8, 15},
               {"<-03>3", 9 * 60, 0, 13, 15}};
  for (const Case& c : cases) {
    WriteInstalled();
    setenv("TZ", c.tz, 1);
    ASSERT_TRUE(Start()) << c.tz;
    const ClockRecord& local = clockTable[LOCAL_SLOT];
    EXPECT_STREQ(local.cityName, "Local") << c.tz;
    EXPECT_EQ(local.gmtOffsetHours * 60 + local.gmtOffsetMinutes, c.storedMinutes) << c.tz;
    EXPECT_TRUE(FollowsPcZone(clockTable[LOCAL_SLOT])) << c.tz;
    EXPECT_EQ(local.dstActive, c.dst) << c.tz;
    EXPECT_EQ(clockTable[GMT_SLOT].hour, c.gmtHour) << c.tz;
    EXPECT_EQ(clockTable[GMT_SLOT].minute, c.gmtMinute) << c.tz;
    EXPECT_EQ(configModified, 0) << c.tz;
    DestroyWindow(mainWindow);
    AutoPumpMessages();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    mainWindow = nullptr;
    UnbindAllClocks();
  }
}

// The user's own London clock on a PC whose TZ is a rule: the question names the rule, and Yes
// makes the local clock follow the C library; it is not asked again.
TEST_F(InstalledStartTest, APosixRuleOfThePcIsAskedAboutAndYesFollowsIt) {
  ClockRecord london = MakeClock("London", 12, 0, STYLE_ANALOG);
  london.dstStart = DstRule{3, 0, 5, 1, 1, 0};
  london.dstEnd = DstRule{10, 0, 5, 1, 2, 0};
  WriteUser(london);
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(AutoMessageBoxes().empty());
  AutoQueueMessageBoxAnswer(IDYES);
  AskAboutSystemZone(SystemZoneSources());
  Pump();
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text,
            "This computer's time zone is EST5EDT,M3.2.0,M11.1.0 (GMT -5:00) but the local time "
            "zone of this display is London (GMT +0:00); use the computer's?");
  EXPECT_STREQ(clockTable[LOCAL_SLOT].cityName, "Local");
  EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetHours, 7);
  EXPECT_TRUE(FollowsPcZone(clockTable[LOCAL_SLOT]));
  EXPECT_EQ(ClockZoneName(LOCAL_SLOT, clockTable[LOCAL_SLOT]), nullptr);
  EXPECT_EQ(configModified, 1);
  EXPECT_EQ(clockTable[LOCAL_SLOT].dstActive, 1);
  EXPECT_EQ(clockTable[GMT_SLOT].hour, 14);  // 10:15 in New York's summer time
  AutoClearMessageBoxes();
  AskAboutSystemZone(SystemZoneSources());
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

// No keeps the user's clock; a rule of the PC that keeps the local clock's time asks nothing.
TEST_F(InstalledStartTest, APosixRuleOfThePcAnsweredNoOrAlreadyKeptChangesNothing) {
  WriteUser(MakeClock("Kolkata", 17, 30, STYLE_ANALOG));
  setenv("TZ", "IST-5:30", 1);
  ASSERT_TRUE(Start());
  AskAboutSystemZone(SystemZoneSources());
  EXPECT_TRUE(AutoMessageBoxes().empty());

  setenv("TZ", "JST-9", 1);
  AutoQueueMessageBoxAnswer(IDNO);
  AskAboutSystemZone(SystemZoneSources());
  Pump();
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_STREQ(clockTable[LOCAL_SLOT].cityName, "Kolkata");
  EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetHours, 17);
  EXPECT_FALSE(FollowsPcZone(clockTable[LOCAL_SLOT]));
  EXPECT_EQ(configModified, 0);
}

TEST_F(InstalledStartTest, TheUsersOwnFileKeepsItsLocalClock) {
  WriteInstalled();
  WriteUser(MakeClock("Home", 13, 0, STYLE_ANALOG));
  setenv("TZ", "America/New_York", 1);
  // The PC's zone is in the city list, but a local clock from the user's own file must not be
  // replaced by it without asking.
  ASSERT_TRUE(Start());
  EXPECT_STREQ(clockTable[LOCAL_SLOT].cityName, "Home");
  EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetHours, 13);
}

TEST_F(InstalledStartTest, BrokenUserFileIsNamedAndTheWindowOpensOnTheInstalledDefault) {
  WriteInstalled();
  std::vector<uint8_t> broken =
      ConfigBytes({MakeClock("Home", 13, 0, STYLE_ANALOG)}, {50, 60, 450, 460});
  // Cutting ten bytes leaves a readable header that promises more data than the file holds, which
  // is the reason the message must give.
  broken.resize(broken.size() - 10);
  WriteBytes(PathIn("user/clocks.dat"), broken);
  setenv("TZ", "Europe/London", 1);
  ASSERT_TRUE(Start());
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  const AUTO_MESSAGEBOX& box = AutoMessageBoxes()[0];
  EXPECT_NE(box.text.find(PathIn("user/clocks.dat")), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("shorter than its contents claim"), std::string::npos) << box.text;
  EXPECT_EQ(box.caption, "HORIVAN");
  EXPECT_EQ(box.flags, 0x30u);
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_TRUE(WindowOpen());
  EXPECT_EQ(clockCount, 2);
  EXPECT_STREQ(clockTable[1].cityName, "Paris");
  // The text block also comes from the installed file: 'I' is the fill byte that WriteInstalled
  // puts there.
  EXPECT_EQ(configTextBlock[0], 'I');
  // The broken file must stay byte for byte as it was, and its path is remembered in
  // brokenConfigPath.
  EXPECT_EQ(ReadBytes(PathIn("user/clocks.dat")), broken);
  EXPECT_STREQ(brokenConfigPath, PathIn("user/clocks.dat").c_str());
}

TEST_F(InstalledStartTest, NothingToShowEndsWinMainWithAFailure) {
  std::vector<uint8_t> broken(600, 0x41);
  WriteBytes(PathIn("user/clocks.dat"), broken);
  std::string line;
  // WinMain takes a writable string, hence line.data() on an empty std::string instead of a
  // literal. The result 1 reports the failure to the caller.
  EXPECT_EQ(WinMain(HandleFromValue<HINSTANCE>(1), nullptr, line.data(), SW_SHOWNORMAL), 1);
  EXPECT_EQ(mainWindow, nullptr);
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  const std::string& text = AutoMessageBoxes()[0].text;
  EXPECT_EQ(text.compare(0, strlen(kConfigError), kConfigError), 0) << text;
  // One box has to explain both attempts: the user's file with its reason, and the installed
  // default, which this test never writes, as not found.
  EXPECT_NE(text.find(PathIn("user/clocks.dat") + ": it is not a configuration file"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(PathIn("global/clocks.dat") + ": not found"), std::string::npos) << text;
}

// The user's own London clock on a PC that moved to New York: the question, then Yes or No.
struct ZoneAnswer {
  int answer;
  const char* name;
  int hours;
  int16_t modified;
  int gmtHour;  // of the PC clock's 10:15 after the repaint
};

class ZoneQuestionTest : public InstalledStartTest,
                         public ::testing::WithParamInterface<ZoneAnswer> {};

TEST_P(ZoneQuestionTest, ChangedPcZoneIsAskedAbout) {
  const ZoneAnswer& c = GetParam();
  ClockRecord london = MakeClock("London", 12, 0, STYLE_ANALOG);
  london.dstStart = DstRule{3, 0, 5, 1, 1, 0};
  london.dstEnd = DstRule{10, 0, 5, 1, 2, 0};
  WriteUser(london);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(AutoMessageBoxes().empty());  // the start itself asks nothing
  AutoQueueMessageBoxAnswer(c.answer);
  AskAboutSystemZone(ZoneSources{"America/New_York", nullptr});
  Pump();
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  const AUTO_MESSAGEBOX& box = AutoMessageBoxes()[0];
  EXPECT_EQ(box.text,
            "This computer's time zone is New York (GMT -5:00) but the local time zone of this "
            "display is London (GMT +0:00); use the computer's?");
  EXPECT_EQ(box.caption, "HORIVAN");
  EXPECT_EQ(box.flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(box.owner, mainWindow);
  EXPECT_STREQ(clockTable[LOCAL_SLOT].cityName, c.name);
  EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetHours, c.hours);
  EXPECT_EQ(configModified, c.modified);
  EXPECT_EQ(clockTable[GMT_SLOT].hour, c.gmtHour);

  // The zone the display now keeps, named either way, is no change.
  AutoClearMessageBoxes();
  const char* kept = c.answer == IDYES ? "America/New_York" : "Europe/London";
  AskAboutSystemZone(ZoneSources{kept, nullptr});
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, ZoneQuestionTest,
                         ::testing::Values(ZoneAnswer{IDYES, "New York", 7, 1, 14},
                                           ZoneAnswer{IDNO, "London", 12, 0, 9}),
                         [](const ::testing::TestParamInfo<ZoneAnswer>& info) {
                           return info.param.answer == IDYES ? "Yes" : "No";
                         });

// Two zones of one offset: the question names what differs, their daylight saving; a Yes
// binds the local clock to the computer's zone.
TEST_F(InstalledStartTest, TheZoneQuestionNamesTheDaylightSavingOfOneOffset) {
  WriteUser(MakeClock("UTC", 12, 0, STYLE_ANALOG));
  ASSERT_TRUE(Start());
  AutoQueueMessageBoxAnswer(IDYES);
  AskAboutSystemZone(ZoneSources{"Europe/London", nullptr});
  Pump();
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text,
            "This computer's time zone is London (GMT +0:00, daylight saving from the last "
            "Sunday of March) but the local time zone of this display is UTC (GMT +0:00, no "
            "daylight saving); use the computer's?");
  EXPECT_STREQ(ClockZoneName(LOCAL_SLOT, clockTable[LOCAL_SLOT]), "Europe/London");
  AutoClearMessageBoxes();
  AskAboutSystemZone(ZoneSources{"Europe/London", nullptr});
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

TEST(RefreshTimerDelay, LandsJustAfterTheNextHalfMinuteAndNeverWithinASecond) {
  struct Case {
    int second, milliseconds;
    UINT delay;
  } cases[] = {
      {0, 0, 30020},    {0, 20, 30000},  {0, 999, 29021}, {15, 500, 14520},
      {29, 0, 1020},    {29, 500, 1000}, {29, 999, 1000}, {30, 0, 30020},
      {44, 250, 15770}, {59, 980, 1000}, {60, 0, 30020},  // a leap second
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RefreshTimerDelay(c.second, c.milliseconds), c.delay)
        << c.second << "." << c.milliseconds;
  }
}

}  // namespace
