#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

namespace fs = std::filesystem;

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("horiv-help-" + std::to_string(getpid()));
    fs::create_directories(dir / "horiv");
    std::ofstream(dir / "horiv" / "index.html") << "<h1>Contents</h1>";
    std::ofstream(dir / "horiv" / "procedures.html") << "<h1>Procedures</h1>";
    std::ofstream(dir / "horiv" / "map.txt")
        << "# context page\n256 procedures.html\n300 ../index.html\n301 gone.html\n";
    setenv("HORIVAN_HELP_DIR", dir.c_str(), 1);
  }
  void TearDown() override {
    WinHelp(nullptr, "horiv.hlp", HELP_QUIT, 0);
    unsetenv("HORIVAN_HELP_DIR");
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(HelpTest, ContentsContextAndQuit) {
  EXPECT_TRUE(WinHelp(nullptr, "horiv.hlp", HELP_CONTENTS, 0));
  EXPECT_EQ(AutoHelpPage(), (dir / "horiv" / "index.html").string());
  EXPECT_TRUE(WinHelp(nullptr, "C:\\HORIV\\HORIV.HLP", HELP_CONTEXT, 256));
  EXPECT_EQ(AutoHelpPage(), (dir / "horiv" / "procedures.html").string());
  EXPECT_TRUE(WinHelp(nullptr, "horiv.hlp", HELP_QUIT, 0));
  EXPECT_EQ(AutoHelpPage(), "");
}

TEST_F(HelpTest, MissingHelpTopicsAndPagesOutsideTheFolderFail) {
  EXPECT_FALSE(WinHelp(nullptr, "other.hlp", HELP_CONTENTS, 0));
  EXPECT_FALSE(WinHelp(nullptr, "horiv.hlp", HELP_CONTEXT, 999));
  EXPECT_FALSE(WinHelp(nullptr, "horiv.hlp", HELP_CONTEXT, 300));
  EXPECT_FALSE(WinHelp(nullptr, "horiv.hlp", HELP_CONTEXT, 301));
  EXPECT_FALSE(WinHelp(nullptr, "../horiv.hlp", HELP_KEY, 0));
  EXPECT_FALSE(WinHelp(nullptr, nullptr, HELP_CONTENTS, 0));
  EXPECT_EQ(AutoHelpPage(), "");
}

}  // namespace
