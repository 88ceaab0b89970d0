// Start-up: which files are read in which mode, the messages, and when no window opens.
#include <cstring>

#include "tests/app/app_fixture.h"

namespace {

constexpr const char* kConfigError = "HORIVAN Configuration Error! ";
constexpr const char* kSelectedFailed = "Failed to Load Selected Configuration! Use Default Now!";

using StartupTest = AppTest;

TEST_F(StartupTest, DefaultFileOpensWindowAtStoredRectangle) {
  WriteDefaultConfig(
      {MakeClock("Local", 12, 0, STYLE_ANALOG), MakeClock("Paris", 13, 0, STYLE_ANALOG)},
      {100, 120, 700, 520});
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
  EXPECT_EQ(defaultLogFont.lfHeight, -12);
  EXPECT_EQ(defaultLogFont.lfWeight, 700);
  EXPECT_EQ(defaultLogFont.lfQuality, 2);
  EXPECT_STREQ(defaultLogFont.lfFaceName, "Times New Roman");
  // The first paint laid the clocks out and rebuilt the GMT clock.
  EXPECT_STREQ(clockTable[GMT_SLOT].cityName, "GMT");
  EXPECT_GT(clockTable[1].rect.right, clockTable[1].rect.left);
}

TEST_F(StartupTest, NamedFileGivesClocksAndRectangleButDefaultFileGivesReservedBlocks) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, startRect_);
  std::vector<uint8_t> named =
      ConfigBytes({MakeClock("Local", 12, 0, STYLE_ANALOG), MakeClock("Oslo", 13, 0, STYLE_ANALOG),
                   MakeClock("Rome", 13, 0, STYLE_ANALOG)},
                  {200, 210, 600, 510}, "CLOCKSV201", 0x5A);
  named[10] = 0x11;  // a reserved header byte the named file must not bring in
  WriteBytes(PathIn("other.dat"), named);

  ASSERT_TRUE(Start(PathIn("other.dat").c_str()));
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(clockCount, 3);
  EXPECT_STREQ(clockTable[2].cityName, "Rome");
  EXPECT_EQ(windowRect.left, 200);
  EXPECT_EQ(windowRect.bottom, 510);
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
  if (kind == "empty") WriteBytes(named, {});
  if (kind == "garbage") WriteBytes(named, std::vector<uint8_t>(1000, 0xEE));
  if (kind == "short") {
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
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(clockCount, 2);
  EXPECT_STREQ(clockTable[1].cityName, "Paris");
  EXPECT_EQ(windowRect.left, startRect_.left);
  EXPECT_TRUE(WindowOpen());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableNamedFileTest,
                         ::testing::Values("missing", "empty", "garbage", "short"));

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
  if (c.namedFile) WriteBytes(PathIn(c.namedFile), ConfigBytes({}, startRect_));
  if (strcmp(c.name, "garbage_default") == 0) {
    WriteBytes(PathIn("clocks.dat"), std::vector<uint8_t>(500, 0x7F));
  }
  const std::string line = c.commandLine[0] ? PathIn(c.commandLine) : "";
  EXPECT_FALSE(Start(line.c_str()));
  EXPECT_EQ(mainWindow, nullptr);
  ASSERT_FALSE(AutoMessageBoxes().empty());
  EXPECT_EQ(AutoMessageBoxes().back().text, kConfigError);
  EXPECT_EQ(AutoMessageBoxes().back().owner, nullptr);
  EXPECT_EQ(AutoMessageBoxes().back().flags, 0x30u);
}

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
  ASSERT_TRUE(Start("", HandleFromValue<HINSTANCE>(7)));
  EXPECT_STREQ(className, "Tevaro");
  EXPECT_TRUE(WindowOpen());
}

TEST_F(StartupTest, NoFreeTimerShowsMessageAndEndsWithoutShowingTheWindow) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, startRect_);
  AutoSetTimerCapacity(0);
  AutoQueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(Start());
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text, "Too Many Clocks Started!");
  EXPECT_EQ(AutoMessageBoxes()[0].caption, "Tevaro");
  EXPECT_NE(AutoMessageBoxes()[0].owner, nullptr);
  EXPECT_EQ(mainWindow, nullptr);
}

// A box that cannot be shown (result 0) makes start-up ask for the timer again.
int FreeTimerThenFail(HWND, LPCSTR, LPCSTR, UINT) {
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
  PostMessage(mainWindow, WM_COMMAND, CMD_FILE_EXIT, 0);
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

}  // namespace
