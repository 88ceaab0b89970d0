// Open, Save, Save As and New, with the failures that must not lose the configuration.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "tests/app/app_fixture.h"

namespace {

using FileCommandsTest = AppTest;

TEST_F(FileCommandsTest, SaveWritesTheTableAndTheWindowRectangleAndClearsModified) {
  StartOnFourClocks();
  ClickCell(3);
  Command(83);
  ASSERT_EQ(configModified, 1);
  Command(CMD_FILE_SAVE);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(configModified, 0);

  RECT r;
  GetWindowRect(mainWindow, &r);
  std::vector<ClockRecord> records(clockTable, clockTable + 4);
  std::vector<uint8_t> expected = ConfigBytes(records, r);
  EXPECT_EQ(ReadBytes(PathIn("clocks.dat")), expected);
  EXPECT_EQ(clockTable[3].style, 0x0180);
}

TEST_F(FileCommandsTest, FailedSaveReportsAndKeepsModified) {
  StartOnFourClocks();
  ClickCell(1);
  Command(CMD_EDIT_COPY);
  SetUserDirectory(PathIn("win.ini") + "/sub");
  Command(CMD_FILE_SAVE);
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text,
            "Can not open file for write. Check your access privilege!");
  EXPECT_EQ(AutoMessageBoxes()[0].owner, mainWindow);
  EXPECT_EQ(AutoMessageBoxes()[0].flags, 0x30u);
  EXPECT_EQ(configModified, 1);
}

TEST_F(FileCommandsTest, SaveToAMissingUserDirectoryCreatesIt) {
  StartOnFourClocks();
  const std::string dir = PathIn("new/user");
  SetUserDirectory(dir);
  Command(CMD_FILE_SAVE);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(ReadBytes(dir + "/clocks.dat").size(), 308u + 4 * 228);
}

// A file size limit stands in for a full disk: the write stops short.
TEST_F(FileCommandsTest, SaveOnAFullDiskReportsKeepsTheOldFileAndExitStillAsks) {
  StartOnFourClocks();
  ClickCell(2);
  Command(CMD_EDIT_COPY);
  const auto before = ReadBytes(PathIn("clocks.dat"));
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  Command(CMD_FILE_SAVE);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);

  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text, "Error writing configuration!");
  EXPECT_EQ(configModified, 1);
  EXPECT_EQ(ReadBytes(PathIn("clocks.dat")), before);
  AutoQueueMessageBoxAnswer(IDCANCEL);
  Command(CMD_FILE_EXIT);
  EXPECT_EQ(AutoMessageBoxes().back().text, "Save current configuration before quit?");
  EXPECT_TRUE(WindowOpen());
}

TEST_F(FileCommandsTest, SaveAsWritesTheChosenFileReportsFailuresAndKeepsModified) {
  StartOnFourClocks();
  ClickCell(1);
  Command(CMD_EDIT_COPY);
  AutoScriptDialog("filedlg3", {AutoType(1152, PathIn("copy.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_SAVE_AS);
  EXPECT_EQ(ReadBytes(PathIn("copy.dat")).size(), 308u + 5 * 228);
  EXPECT_EQ(configModified, 1);
  EXPECT_TRUE(AutoMessageBoxes().empty());

  AutoScriptDialog("filedlg3",
                   {AutoType(1152, (PathIn("win.ini") + "/x.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_SAVE_AS);
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text,
            "Can not open file for write. Check your access privilege!");
}

TEST_F(FileCommandsTest, OpenReplacesClocksAndMovesTheWindow) {
  StartOnFourClocks();
  WriteBytes(
      PathIn("two.dat"),
      ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("Kyiv", 14, 0, 1)}, {0, 0, 0, 0}));
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("two.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(clockCount, 2);
  EXPECT_STREQ(clockTable[1].cityName, "Kyiv");
  RECT r;
  GetWindowRect(mainWindow, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 400);
  EXPECT_EQ(configModified, 1);
}

TEST_F(FileCommandsTest, OpenCancelledLoadsNothingButMarksModified) {
  StartOnFourClocks();
  AutoScriptDialog("filedlg", {AutoClick(IDCANCEL)});
  Command(CMD_FILE_OPEN);
  EXPECT_EQ(clockCount, 4);
  EXPECT_EQ(configModified, 1);
}

TEST_F(FileCommandsTest, OpenOfAnUnreadableFileFallsBackToTheDefaultFile) {
  StartOnFourClocks();
  ClickCell(1);
  Command(CMD_EDIT_DELETE);
  ASSERT_EQ(clockCount, 3);
  WriteBytes(PathIn("garbage.dat"), std::vector<uint8_t>(700, 0x41));
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("garbage.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text,
            "Failed to load specified configuration! Use default configuration now!");
  EXPECT_EQ(clockCount, 4);
  EXPECT_STREQ(clockTable[1].cityName, "Paris");
}

TEST_F(FileCommandsTest, OpenOfAShortFileThatFailsTwiceKeepsTheClocksOnScreen) {
  StartOnFourClocks();
  std::vector<uint8_t> shortFile =
      ConfigBytes({MakeClock("X", 1, 0, 1), MakeClock("Y", 2, 0, 1), MakeClock("Z", 3, 0, 1)},
                  {5, 5, 300, 300});
  shortFile.resize(308 + 228 + 100);
  WriteBytes(PathIn("short.dat"), shortFile);
  std::remove(PathIn("clocks.dat").c_str());
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("short.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  EXPECT_EQ(clockCount, 4);
  EXPECT_STREQ(clockTable[1].cityName, "Paris");
  EXPECT_EQ(windowRect.left, 30);
}

TEST_F(FileCommandsTest, OpenThatLeavesTheSelectionOutsideTurnsItOff) {
  StartOnFourClocks();
  ClickCell(3);
  WriteBytes(PathIn("two.dat"),
             ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("Kyiv", 14, 0, 1)}, startRect_));
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("two.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  EXPECT_EQ(selectionOn, 0);
  EXPECT_TRUE((GetMenuState(GetMenu(mainWindow), CMD_EDIT_DELETE, MF_BYCOMMAND) & MF_GRAYED) != 0);
}

TEST_F(FileCommandsTest, ZeroClocksPaintEmptyAndAddBringsBackTheGmtCell) {
  StartOnFourClocks();
  const int16_t localHours = clockTable[LOCAL_SLOT].gmtOffsetHours;
  WriteBytes(PathIn("none.dat"), ConfigBytes({}, startRect_));
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("none.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  ASSERT_EQ(clockCount, 0);
  AutoPaint(mainWindow);
  AutoTimerTick(mainWindow, 1);
  Pump();
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(AutoGetWindowPixels(mainWindow, &pixels, &w, &h));
  for (uint32_t p : pixels) ASSERT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
  ClickCell(0);  // no cell: nothing happens
  EXPECT_EQ(selectionOn, 0);

  AutoScriptDialog("Cities", {AutoClick(IDCANCEL)});
  Command(CMD_EDIT_ADD);
  EXPECT_EQ(clockCount, 0);

  AutoScriptDialog("Cities", {AutoType(264, "Nairobi"), AutoType(257, "3:00"), AutoClick(IDOK)});
  Command(CMD_EDIT_ADD);
  ASSERT_EQ(clockCount, 2);
  EXPECT_STREQ(clockTable[1].cityName, "Nairobi");
  EXPECT_EQ(clockTable[LOCAL_SLOT].gmtOffsetHours, localHours);
  AutoPaint(mainWindow);
  EXPECT_STREQ(clockTable[GMT_SLOT].cityName, "GMT");
}

TEST_F(FileCommandsTest, NewWithoutTheProgramReportsAndLeavesThisSurface) {
  StartOnFourClocks();
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("clocks.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_NEW);
  // The test executable has no horiv beside it, so the start fails.
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text,
            "Can not reload a new application! Check memory and system configuration!");
  EXPECT_EQ(configModified, 0);
  EXPECT_EQ(clockCount, 4);
}

std::string ExecutableDirectory() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  path[n > 0 ? n : 0] = '\0';
  std::string dir = path;
  return dir.substr(0, dir.rfind('/'));
}

// A stand-in for horiv beside this test program records the arguments it was started with.
TEST_F(FileCommandsTest, NewPassesThePathAsOneArgumentWithoutAShell) {
  StartOnFourClocks();
  const std::string fake = ExecutableDirectory() + "/horiv";
  if (access(fake.c_str(), F_OK) == 0) GTEST_SKIP() << "another test has a horiv beside us";
  const std::string out = PathIn("arguments.txt");
  {
    std::ofstream script(fake);
    script << "#!/bin/sh\nprintf '%s|%s|' \"$#\" \"$1\" > \"$HORIV_FAKE_OUT.tmp\"\n"
           << "pwd >> \"$HORIV_FAKE_OUT.tmp\"\nmv \"$HORIV_FAKE_OUT.tmp\" \"$HORIV_FAKE_OUT\"\n";
  }
  chmod(fake.c_str(), 0755);
  setenv("HORIV_FAKE_OUT", out.c_str(), 1);
  const std::string odd = PathIn("two words; $(touch pwned) 'q\" x.dat");
  std::ofstream(odd) << "x";

  AutoScriptDialog("filedlg", {AutoType(1152, odd.c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_NEW);
  for (int i = 0; i < 100 && access(out.c_str(), F_OK) != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  unlink(fake.c_str());
  unsetenv("HORIV_FAKE_OUT");
  std::ifstream in(out);
  std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(recorded, "1|" + odd + "|" + std::string(startDirectory) + "\n");
  EXPECT_NE(access(PathIn("pwned").c_str(), F_OK), 0);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(configModified, 0);
}

}  // namespace
