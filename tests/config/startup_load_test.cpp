/*
 * Runs LoadStartupConfiguration against real files in a temporary folder and checks what it leaves
 * behind: the clock count, the text block, the window rectangle, the path of a broken file and the
 * message boxes. Each test puts clocks.dat images into the user, global or start folder, points
 * the profile at them, loads, and then compares. Message boxes go through a hook into a list, so a
 * test can check both their number and their wording. The loader works on process-wide globals, so
 * the fixture resets most of them around each test, and tests that leave a broken path behind
 * clear it themselves.
 */
#include "config/startup_load.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "config/config_file.h"
#include "config/search_path.h"
#include "config_fixture.h"
#include "platform/win_automation.h"

namespace {

// Texts of the boxes shown since the last clear, in order; at namespace scope because the hook is
// a plain function without access to the fixture.
std::vector<std::string> boxes;

// Stands in for the message box: checks the owner, caption and flags of each box, keeps its text,
// and answers IDOK at once so that the load goes on without a user.
int RecordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  EXPECT_EQ(owner, nullptr);
  EXPECT_STREQ(caption, "HORIVAN");
  EXPECT_EQ(flags, 0x30u);
  boxes.push_back(text);
  return IDOK;
}

class StartupTest : public ConfigTest {
 protected:
  // The base class goes first because dir_ and the profile are used right after it. The default
  // profile names a global folder but no user folder, and the current folder becomes start, which
  // startDirectory is expected to name after a load.
  void SetUp() override {
    ConfigTest::SetUp();
    ProfileDirs(false, true);
    boxes.clear();
    clockCount = 0;
    configError = 0;
    previousHook_ = SetMessageBoxHook(RecordBox);
    getcwd(cwd_, sizeof(cwd_));
    chdir(dir_.File("start").c_str());
  }
  // Leaves the test folder and puts the earlier hook back before the base class tears down, so
  // later tests neither run in this folder nor report to RecordBox.
  void TearDown() override {
    chdir(cwd_);
    SetMessageBoxHook(previousHook_);
    configError = 0;
    clockCount = 0;
    ConfigTest::TearDown();
  }
  MESSAGEBOXHOOK previousHook_ = nullptr;
  char cwd_[4096] = {};
};

// Only the beginning of the error box, since file names and reasons follow it; kSelectedFailed is
// the whole text and is compared for equality.
const char kConfigError[] = "HORIVAN Configuration Error! ";
const char kSelectedFailed[] = "Failed to Load Selected Configuration! Use Default Now!";

TEST_F(StartupTest, DefaultFileAloneInFullMode) {
  std::string image = Records(3);
  // Byte 50 of the image arrives as configTextBlock[0], so a letter put here shows which file the
  // text came from.
  image[50] = 'T';
  dir_.Write("global/clocks.dat", image);
  EXPECT_TRUE(LoadStartupConfiguration(ProgramWall(), ""));
  EXPECT_EQ(clockCount, 3);
  EXPECT_EQ(configTextBlock[0], 'T');
  EXPECT_TRUE(boxes.empty());
  // startDirectory is expected with symbolic links resolved, so the test folder is made canonical
  // before comparing.
  EXPECT_EQ(std::filesystem::path(startDirectory), std::filesystem::canonical(dir_.File("start")));
}

// Both files are marked: the default has 3 clocks and text 'T', the named one 2 clocks, left edge
// 99 and text 'X'. The result mixes them: 2 clocks and 99 from the named file, but still 'T' from
// the default.
TEST_F(StartupTest, CommandLineFileReplacesRecordsAndRectangleOnly) {
  std::string defaults = Records(3);
  defaults[50] = 'T';
  dir_.Write("global/clocks.dat", defaults);
  std::string other = Records(2);
  other[26] = 99;  // windowRect.left
  other[50] = 'X';
  const std::string path = dir_.Write("other.dat", other);
  EXPECT_TRUE(LoadStartupConfiguration(ProgramWall(), path.c_str()));
  EXPECT_EQ(clockCount, 2);
  EXPECT_EQ(windowRect.left, 99);
  EXPECT_EQ(configTextBlock[0], 'T');
  EXPECT_TRUE(boxes.empty());
}

TEST_F(StartupTest, MissingCommandLineFileFallsBackWithOneMessage) {
  dir_.Write("global/clocks.dat", Records(3));
  EXPECT_TRUE(LoadStartupConfiguration(ProgramWall(), dir_.File("missing.dat").c_str()));
  EXPECT_EQ(clockCount, 3);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], kSelectedFailed);
}

// compare cuts its range to the text's length, so a text shorter than start gives false instead of
// throwing.
bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}
bool Names(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A valid named file does not make up for a missing default, and a named file with no clocks is an
// error even with a good default, unlike a missing one, which falls back.
TEST_F(StartupTest, NoDefaultFileOrNoClocksIsAConfigurationError) {
  const std::string other = dir_.Write("other.dat", Records(2));
  EXPECT_FALSE(LoadStartupConfiguration(ProgramWall(), other.c_str()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(StartsWith(boxes[0], kConfigError)) << boxes[0];
  EXPECT_TRUE(Names(boxes[0], dir_.File("global/clocks.dat") + ": not found")) << boxes[0];
  EXPECT_TRUE(Names(boxes[0], dir_.File("start/clocks.dat") + ": not found")) << boxes[0];

  boxes.clear();
  configError = 0;
  dir_.Write("global/clocks.dat", Records(3));
  const std::string empty = dir_.Write("empty.dat", Records(0));
  EXPECT_FALSE(LoadStartupConfiguration(ProgramWall(), empty.c_str()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(StartsWith(boxes[0], kConfigError)) << boxes[0];
  EXPECT_TRUE(Names(boxes[0], empty + " holds no clocks")) << boxes[0];
}

// A user clocks.dat that is there but cannot be shown: named with its reason, left as it
// is and remembered, and the installed default (global folder, else start folder) shown.
TEST_F(StartupTest, BrokenUserFileFallsBackToTheInstalledDefault) {
  struct Case {
    const char* what;
    std::string image;  // empty: a FIFO
    const char* reason;
    const char* fallback;
  } cases[] = {
      {"cut", Records(3).substr(0, 400), "shorter than its contents claim", "global"},
      {"not ours", std::string(400, 'x'), "\"CLOCKSV\" is missing", "global"},
      {"no clocks", Records(0), "holds no clocks", "start"},
      {"a FIFO", "", "not a regular file", "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileDirs(true, true);
    // Clears what the previous case left: mkfifo fails on an existing path, and a leftover global
    // copy would be found before the start folder's. Removing a file that is not there is no
    // error.
    std::filesystem::remove(dir_.File("user/clocks.dat"));
    std::filesystem::remove(dir_.File("global/clocks.dat"));
    std::filesystem::remove(dir_.File("start/clocks.dat"));
    const std::string user = dir_.File("user/clocks.dat");
    if (c.image.empty()) {
      ASSERT_EQ(mkfifo(user.c_str(), 0600), 0);
    } else {
      dir_.Write("user/clocks.dat", c.image);
    }
    // Two clocks and the text 'D' tell the fallback from the broken images, of which the cut one
    // was made from three records.
    std::string fallback = Records(2);
    fallback[50] = 'D';
    dir_.Write(std::string(c.fallback) + "/clocks.dat", fallback);
    boxes.clear();
    brokenConfigPath[0] = '\0';

    BOOL own = TRUE;
    EXPECT_TRUE(LoadStartupConfiguration(ProgramWall(), "", &own));
    EXPECT_FALSE(own);
    EXPECT_EQ(clockCount, 2);
    EXPECT_EQ(configTextBlock[0], 'D');
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Names(boxes[0], user)) << boxes[0];
    EXPECT_TRUE(Names(boxes[0], c.reason)) << boxes[0];
    EXPECT_TRUE(Names(boxes[0], dir_.File(std::string(c.fallback) + "/clocks.dat"))) << boxes[0];
    EXPECT_STREQ(brokenConfigPath, user.c_str());
    // The FIFO is not read back, because opening it would wait for a writer.
    if (!c.image.empty()) EXPECT_EQ(TempDir::Read(user), c.image);
    std::filesystem::remove(user);
  }
  // The fixture's own SetUp and TearDown do not reset this path, so it is emptied here for the
  // tests that follow.
  brokenConfigPath[0] = '\0';
}

// The broken user file gets no box of its own here; its reason and the missing default share the
// single error.
TEST_F(StartupTest, BrokenUserFileAndNoInstalledDefaultIsOneErrorNamingBoth) {
  ProfileDirs(true, true);
  dir_.Write("user/clocks.dat", Records(3).substr(0, 400));
  EXPECT_FALSE(LoadStartupConfiguration(ProgramWall(), ""));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(StartsWith(boxes[0], kConfigError)) << boxes[0];
  EXPECT_TRUE(Names(boxes[0], dir_.File("user/clocks.dat") + ": it is shorter")) << boxes[0];
  EXPECT_TRUE(Names(boxes[0], dir_.File("global/clocks.dat") + ": not found")) << boxes[0];
  brokenConfigPath[0] = '\0';
}

// Whether the clocks shown are the user's own decides whether a first run takes the PC's zone.
TEST_F(StartupTest, OwnConfigurationIsTheUserDefaultOrANamedFile) {
  struct Case {
    const char* what;
    bool userFile, globalFile, startFile;
    const char* named;  // written when it ends in ".dat" and is not "missing.dat"
    BOOL own;
  } cases[] = {
      {"user file", true, true, true, "", TRUE},
      {"installed default", false, true, true, "", FALSE},
      {"start folder only", false, false, true, "", FALSE},
      {"named file over the installed default", false, true, false, "named.dat", TRUE},
      {"named file missing", false, true, false, "missing.dat", FALSE},
      {"named file missing, user default", true, false, false, "missing.dat", TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileDirs(true, true);
    for (const char* folder : {"user", "global", "start"}) {
      std::filesystem::remove(dir_.File(std::string(folder) + "/clocks.dat"));
    }
    if (c.userFile) dir_.Write("user/clocks.dat", Records(1));
    if (c.globalFile) dir_.Write("global/clocks.dat", Records(2));
    if (c.startFile) dir_.Write("start/clocks.dat", Records(3));
    std::string named;
    if (c.named[0] != '\0') named = dir_.File(c.named);
    if (strcmp(c.named, "named.dat") == 0) dir_.Write(c.named, Records(4));
    // Starts as the opposite of the expected answer, so a load that never writes it fails the
    // check.
    BOOL own = !c.own;
    EXPECT_TRUE(LoadStartupConfiguration(ProgramWall(), named.c_str(), &own));
    EXPECT_EQ(own, c.own);
  }
}

// With the start folder as the user folder, one file is both: it is tried, and named, once.
TEST_F(StartupTest, AFileReachedTwiceIsTriedOnce) {
  Profile("User Configuration Directory=" + dir_.File("start") + "\n");
  dir_.Write("start/clocks.dat", "broken");
  EXPECT_FALSE(LoadStartupConfiguration(ProgramWall(), ""));
  ASSERT_EQ(boxes.size(), 1u);
  const std::string line = dir_.File("start/clocks.dat") + ": it is not a configuration file";
  const size_t first = boxes[0].find(line);
  ASSERT_NE(first, std::string::npos) << boxes[0];
  // Searching on from one past the first match finds a second mention of the same file, if there
  // is one.
  EXPECT_EQ(boxes[0].find(line, first + 1), std::string::npos) << boxes[0];
  brokenConfigPath[0] = '\0';
}

// The blanks in the name must not split it: the named file gives 1 clock, the default 3. The
// 5000-character name matches no file and falls back to the default; the one box counted over both
// loads belongs to it.
TEST_F(StartupTest, CommandLineIsTakenWholeAndCut) {
  dir_.Write("global/clocks.dat", Records(3));
  dir_.Write("with blank .dat", Records(1));
  EXPECT_TRUE(LoadStartupConfiguration(ProgramWall(), (dir_.File("with blank .dat")).c_str()));
  EXPECT_EQ(clockCount, 1);
  const std::string huge(5000, 'a');
  EXPECT_TRUE(LoadStartupConfiguration(ProgramWall(), huge.c_str()));
  EXPECT_EQ(clockCount, 3);
  EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
