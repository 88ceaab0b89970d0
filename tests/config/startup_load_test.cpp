#include "config/startup_load.h"

#include <string>
#include <vector>

#include "config_fixture.h"
#include "platform/win_automation.h"

namespace {

std::vector<std::string> boxes;

int RecordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  EXPECT_EQ(owner, nullptr);
  EXPECT_STREQ(caption, "HORIVAN");
  EXPECT_EQ(flags, 0x30u);
  boxes.push_back(text);
  return IDOK;
}

class StartupTest : public ConfigTest {
 protected:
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

const char kConfigError[] = "HORIVAN Configuration Error! ";
const char kSelectedFailed[] = "Failed to Load Selected Configuration! Use Default Now!";

TEST_F(StartupTest, DefaultFileAloneInFullMode) {
  std::string image = Records(3);
  image[50] = 'T';
  dir_.Write("global/clocks.dat", image);
  EXPECT_TRUE(LoadStartupConfiguration(""));
  EXPECT_EQ(clockCount, 3);
  EXPECT_EQ(configTextBlock[0], 'T');
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(std::filesystem::path(startDirectory), std::filesystem::canonical(dir_.File("start")));
}

TEST_F(StartupTest, CommandLineFileReplacesRecordsAndRectangleOnly) {
  std::string defaults = Records(3);
  defaults[50] = 'T';
  dir_.Write("global/clocks.dat", defaults);
  std::string other = Records(2);
  other[26] = 99;  // windowRect.left
  other[50] = 'X';
  const std::string path = dir_.Write("other.dat", other);
  EXPECT_TRUE(LoadStartupConfiguration(path.c_str()));
  EXPECT_EQ(clockCount, 2);
  EXPECT_EQ(windowRect.left, 99);
  EXPECT_EQ(configTextBlock[0], 'T');
  EXPECT_TRUE(boxes.empty());
}

TEST_F(StartupTest, MissingCommandLineFileFallsBackWithOneMessage) {
  dir_.Write("global/clocks.dat", Records(3));
  EXPECT_TRUE(LoadStartupConfiguration(dir_.File("missing.dat").c_str()));
  EXPECT_EQ(clockCount, 3);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], kSelectedFailed);
}

TEST_F(StartupTest, NoDefaultFileOrNoClocksIsAConfigurationError) {
  const std::string other = dir_.Write("other.dat", Records(2));
  EXPECT_FALSE(LoadStartupConfiguration(other.c_str()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], kConfigError);

  boxes.clear();
  configError = 0;
  dir_.Write("global/clocks.dat", Records(3));
  const std::string empty = dir_.Write("empty.dat", Records(0));
  EXPECT_FALSE(LoadStartupConfiguration(empty.c_str()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], kConfigError);
}

TEST_F(StartupTest, CommandLineIsTakenWholeAndCut) {
  dir_.Write("global/clocks.dat", Records(3));
  dir_.Write("with blank .dat", Records(1));
  EXPECT_TRUE(LoadStartupConfiguration((dir_.File("with blank .dat")).c_str()));
  EXPECT_EQ(clockCount, 1);
  const std::string huge(5000, 'a');
  EXPECT_TRUE(LoadStartupConfiguration(huge.c_str()));
  EXPECT_EQ(clockCount, 3);
  EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
