// Open, Save, Save As and New, with the failures that must not lose the configuration.
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/search_path.h"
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
            "Can not save configuration " + PathIn("win.ini") +
                "/sub/clocks.dat!\nThe file can not be written: Not a directory.\nThe clocks shown "
                "are kept.");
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
  EXPECT_EQ(AutoMessageBoxes()[0].text,
            "Error writing configuration " + PathIn("clocks.dat") +
                "!\nThe file could not be written whole: File too large.\nThe clocks shown are "
                "kept.");
  EXPECT_EQ(configModified, 1);
  EXPECT_EQ(ReadBytes(PathIn("clocks.dat")), before);
  AutoQueueMessageBoxAnswer(IDCANCEL);
  Command(CMD_FILE_EXIT);
  EXPECT_EQ(AutoMessageBoxes().back().text, "Save current configuration before quit?");
  EXPECT_TRUE(WindowOpen());
}

// The program itself ignores the signal of a file-size limit (ulimit -f): Save fails with the
// usual message, the window stays, and neither the old file nor a temporary one is touched.
TEST_F(FileCommandsTest, AFileSizeLimitGivesTheMessageAndKeepsTheWindow) {
  signal(SIGXFSZ, SIG_DFL);
  StartOnFourClocks();
  struct sigaction now;
  ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &now), 0);
  ASSERT_EQ(now.sa_handler, SIG_IGN);  // else the save below would end the test
  ClickCell(2);
  Command(CMD_EDIT_COPY);
  const auto before = ReadBytes(PathIn("clocks.dat"));
  const auto entries = [this] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Dir())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> listed = entries();
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  Command(CMD_FILE_SAVE);
  setrlimit(RLIMIT_FSIZE, &saved);

  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text, "Error writing configuration " + PathIn("clocks.dat") +
                                            "!\nThe file could not be written whole: " +
                                            strerror(EFBIG) + ".\nThe clocks shown are kept.");
  EXPECT_TRUE(WindowOpen());
  EXPECT_EQ(configModified, 1);
  EXPECT_EQ(ReadBytes(PathIn("clocks.dat")), before);
  EXPECT_EQ(entries(), listed);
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
            "Can not save configuration " + PathIn("win.ini") +
                "/x.dat!\nThe file can not be written: Not a directory.\nThe clocks shown are "
                "kept.");
}

// Save As starts in the user configuration folder (not the current one) and then in the
// folder of the file last opened; a bare name gets ".dat".
TEST_F(FileCommandsTest, SaveAsAddsTheExtensionAndStartsInTheFolderOfTheCurrentFile) {
  StartOnFourClocks();
  std::filesystem::create_directories(PathIn("elsewhere"));
  std::filesystem::create_directories(PathIn("other"));
  ASSERT_EQ(chdir(PathIn("elsewhere").c_str()), 0);
  AutoScriptDialog("filedlg3", {AutoType(1152, "rt1"), AutoClick(IDOK)});
  Command(CMD_FILE_SAVE_AS);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(ReadBytes(PathIn("rt1.dat")).size(), 308u + 4 * 228);
  EXPECT_NE(access(PathIn("elsewhere/rt1.dat").c_str(), F_OK), 0);

  WriteBytes(PathIn("other/europe.dat"),
             ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("Kyiv", 14, 0, 1)}, startRect_));
  AutoScriptDialog("filedlg",
                   {AutoType(1152, PathIn("other/europe.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  ASSERT_EQ(chdir(PathIn("elsewhere").c_str()), 0);
  AutoScriptDialog("filedlg3", {AutoType(1152, "copy"), AutoClick(IDOK)});
  Command(CMD_FILE_SAVE_AS);
  EXPECT_EQ(ReadBytes(PathIn("other/copy.dat")).size(), 308u + 2 * 228);
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

// A window started on a named file saves a copy beside that file.
TEST_F(FileCommandsTest, SaveAsStartsInTheFolderOfTheFileNamedAtStart) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, startRect_);
  std::filesystem::create_directories(PathIn("trip"));
  WriteBytes(PathIn("trip/asia.dat"),
             ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("Seoul", 21, 0, 1)}, startRect_));
  ASSERT_TRUE(Start(PathIn("trip/asia.dat").c_str()));
  AutoScriptDialog("filedlg3", {AutoType(1152, "asia-copy"), AutoClick(IDOK)});
  Command(CMD_FILE_SAVE_AS);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(ReadBytes(PathIn("trip/asia-copy.dat")).size(), 308u + 2 * 228);
}

// Save As asks before replacing a file: Yes replaces it, No goes back to the dialog.
TEST_F(FileCommandsTest, SaveAsAsksBeforeReplacingAFile) {
  StartOnFourClocks();
  for (int answer : {IDNO, IDYES}) {
    AutoClearMessageBoxes();
    WriteBytes(PathIn("keep.dat"), {'o', 'l', 'd'});
    AutoQueueMessageBoxAnswer(answer);
    AutoScriptDialog("filedlg3", {AutoType(1152, "keep"), AutoClick(IDOK), AutoClick(IDCANCEL)});
    Command(CMD_FILE_SAVE_AS);
    ASSERT_EQ(AutoMessageBoxes().size(), 1u) << answer;
    EXPECT_EQ(AutoMessageBoxes()[0].text,
              PathIn("keep.dat") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(AutoMessageBoxes()[0].caption, "Save Configuration");
    EXPECT_EQ(ReadBytes(PathIn("keep.dat")).size(), answer == IDYES ? 308u + 4 * 228 : 3u);
  }
}

// Save As to a link that another user planted in a shared sticky folder, after the replace
// question: the file the link names stays as it was, and the message says why.
TEST_F(FileCommandsTest, SaveAsThroughALinkAnotherUserPlantedIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
  StartOnFourClocks();
  std::filesystem::create_directories(PathIn("shared"));
  ASSERT_EQ(chmod(PathIn("shared").c_str(), 01777), 0);
  WriteBytes(PathIn("notes.txt"), {'n', 'o', 't', 'e', 's'});
  const std::string link = PathIn("shared/shared.dat");
  std::filesystem::create_symlink(PathIn("notes.txt"), link);
  ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
  AutoQueueMessageBoxAnswer(IDYES);
  AutoScriptDialog("filedlg3", {AutoType(1152, link.c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_SAVE_AS);
  ASSERT_EQ(AutoMessageBoxes().size(), 2u);
  EXPECT_EQ(AutoMessageBoxes()[1].text,
            "Not saved: the name is a link that another user made in a shared folder, to a "
            "file that may not be yours. Choose another name or folder.");
  EXPECT_EQ(ReadBytes(PathIn("notes.txt")), (std::vector<uint8_t>{'n', 'o', 't', 'e', 's'}));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// A user folder that names no folder here refuses the save of the default file, and the
// message says which value and why.
TEST_F(FileCommandsTest, SaveWithAnUnusableUserFolderSaysWhichValue) {
  StartOnFourClocks();
  ClickCell(1);
  Command(CMD_EDIT_COPY);
  SetUserDirectory("${HORIV_UNSET_A:-${HORIV_UNSET_B:-x}}");
  Command(CMD_FILE_SAVE);
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text.rfind(
                "Can not save clocks.dat: the User Configuration Directory names no folder "
                "here. User Configuration Directory=${HORIV_UNSET_A:-${HORIV_UNSET_B:-x}}: ",
                0),
            0u)
      << AutoMessageBoxes()[0].text;
  EXPECT_EQ(configModified, 1);
  EXPECT_FALSE(std::filesystem::exists(PathIn("x")));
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

std::string FailedOpenText(const std::string& path, const std::string& reason) {
  return "Can not load configuration " + path + "!\n" + reason + "\nThe clocks shown are kept.";
}

// A socket is a file the system refuses to open, with its own reason.
void MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

std::vector<std::string> CityNames() {
  std::vector<std::string> names;
  for (int i = 0; i < clockCount; ++i) names.push_back(clockTable[i].cityName);
  return names;
}

struct BadFile {
  const char* name;
  bool changedBefore;  // unsaved changes, so Open asks first (answered No)
  std::string reason;
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class FailedOpenTest : public AppTest, public ::testing::WithParamInterface<BadFile> {};

// A failed Open changes nothing: clocks, window, selection and the modified flag stay.
TEST_P(FailedOpenTest, KeepsEverythingAndSaysWhy) {
  const BadFile& c = GetParam();
  StartOnFourClocks();
  ClickCell(2);
  if (c.changedBefore) Command(CMD_EDIT_COPY);
  MoveWindow(mainWindow, 50, 60, 420, 410, TRUE);
  if (!c.changedBefore) GetWindowRect(mainWindow, &windowRect);
  const std::string path = PathIn(c.name);
  const std::string kind = c.name;
  std::vector<uint8_t> bytes =
      ConfigBytes({MakeClock("X", 1, 0, 1), MakeClock("Y", 2, 0, 1), MakeClock("Z", 3, 0, 1)},
                  {5, 5, 300, 300});
  if (kind == "short.dat") bytes.resize(308 + 228 + 100);
  if (kind == "magic.dat") bytes[9] = '2';
  if (kind == "fifo.dat") {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  } else if (kind == "socket.dat") {
    MakeSocket(path);
  } else {
    WriteBytes(path, bytes);
  }
  const std::vector<std::string> namesBefore = CityNames();
  const int modifiedBefore = configModified;
  const int selectedBefore = selectedClock;
  const RECT rectBefore = windowRect;
  RECT screenBefore;
  GetWindowRect(mainWindow, &screenBefore);

  AutoQueueMessageBoxAnswer(IDNO);
  AutoScriptDialog("filedlg", {AutoType(1152, path.c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  std::vector<std::string> want;
  if (c.changedBefore) want.push_back("Save current configuration before opening another?");
  want.push_back(FailedOpenText(path, c.reason));
  EXPECT_EQ(BoxTexts(), want);
  EXPECT_EQ(AutoMessageBoxes().back().flags, 0x30u);
  EXPECT_EQ(CityNames(), namesBefore);
  EXPECT_EQ(configModified, modifiedBefore);
  EXPECT_EQ(selectedClock, selectedBefore);
  EXPECT_EQ(selectionOn, 1);
  EXPECT_EQ(memcmp(&windowRect, &rectBefore, sizeof rectBefore), 0);
  RECT screenAfter;
  GetWindowRect(mainWindow, &screenAfter);
  EXPECT_EQ(memcmp(&screenAfter, &screenBefore, sizeof screenBefore), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpenTest,
    ::testing::Values(
        BadFile{"short.dat", true, "The file is too short for the clocks it lists."},
        BadFile{"magic.dat", true, "It is not a configuration file."},
        BadFile{"fifo.dat", true, "The file can not be opened: it is not a regular file."},
        BadFile{"socket.dat", false,
                std::string("The file can not be opened: ") + strerror(ENXIO) + "."},
        BadFile{"short.dat", false, "The file is too short for the clocks it lists."}),
    [](const auto& info) {
      return std::string(info.param.changedBefore ? "changed_" : "unchanged_") +
             std::string(info.param.name, strchr(info.param.name, '.'));
    });

// The dialog itself refuses a file that is not there, so nothing is loaded.
TEST_F(FileCommandsTest, OpenOfAMissingFileIsRefusedByTheDialog) {
  StartOnFourClocks();
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("missing.dat").c_str()), AutoClick(IDOK),
                               AutoClick(IDCANCEL)});
  Command(CMD_FILE_OPEN);
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_NE(AutoMessageBoxes()[0].text.find("File not found"), std::string::npos);
  EXPECT_EQ(clockCount, 4);
}

struct OpenQuestion {
  const char* name;
  bool moveOnly;  // the window was moved, nothing else changed
  int answer;
  bool saveFails;
  bool opens;
};

void PrintTo(const OpenQuestion& c, std::ostream* os) { *os << c.name; }

class OpenQuestionTest : public AppTest, public ::testing::WithParamInterface<OpenQuestion> {};

// With unsaved changes Open asks as Exit does: Yes saves first (a failed save stays), No
// discards, Cancel stays.
TEST_P(OpenQuestionTest, AsksBeforeReplacingUnsavedClocks) {
  const OpenQuestion& c = GetParam();
  StartOnFourClocks();
  if (c.moveOnly) {
    MoveWindow(mainWindow, 70, 80, 400, 400, TRUE);
  } else {
    ClickCell(1);
    Command(CMD_EDIT_DELETE);
  }
  const int countBefore = clockCount;
  const std::vector<uint8_t> savedBefore = ReadBytes(PathIn("clocks.dat"));
  WriteBytes(
      PathIn("two.dat"),
      ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("Kyiv", 14, 0, 1)}, {0, 0, 0, 0}));
  if (c.saveFails) SetUserDirectory(PathIn("win.ini") + "/sub");
  AutoQueueMessageBoxAnswer(c.answer);
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("two.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);

  ASSERT_FALSE(AutoMessageBoxes().empty());
  EXPECT_EQ(AutoMessageBoxes()[0].text, "Save current configuration before opening another?");
  EXPECT_EQ(AutoMessageBoxes()[0].flags, 0x23u);
  EXPECT_EQ(AutoMessageBoxes()[0].owner, mainWindow);
  if (c.saveFails) {
    EXPECT_EQ(BoxTexts().back(), "Can not save configuration " + PathIn("win.ini") +
                                     "/sub/clocks.dat!\nThe file can not be written: Not a "
                                     "directory.\nThe clocks shown are kept.");
  } else {
    EXPECT_EQ(AutoMessageBoxes().size(), 1u);
  }
  EXPECT_EQ(AutoPendingDialogScripts(), c.opens ? 0 : 1);
  EXPECT_EQ(clockCount, c.opens ? 2 : countBefore);
  EXPECT_EQ(configModified, c.opens || !c.moveOnly ? 1 : 0);
  const std::vector<uint8_t> savedAfter = ReadBytes(PathIn("clocks.dat"));
  if (c.answer == IDYES && !c.saveFails) {
    EXPECT_EQ(savedAfter.size(), 308u + static_cast<size_t>(countBefore) * 228);
    EXPECT_NE(savedAfter, savedBefore);
  } else {
    EXPECT_EQ(savedAfter, savedBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, OpenQuestionTest,
                         ::testing::Values(OpenQuestion{"yes", false, IDYES, false, true},
                                           OpenQuestion{"no", false, IDNO, false, true},
                                           OpenQuestion{"cancel", false, IDCANCEL, false, false},
                                           OpenQuestion{"moved_yes", true, IDYES, false, true},
                                           OpenQuestion{"moved_cancel", true, IDCANCEL, false,
                                                        false},
                                           OpenQuestion{"failed_save", false, IDYES, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path chosen is the file loaded, also when the user folder holds one of the same name.
TEST_F(FileCommandsTest, OpenLoadsThePathChosenNotASameNamedUserFile) {
  StartOnFourClocks();
  std::filesystem::create_directories(PathIn("other"));
  WriteBytes(PathIn("europe.dat"),
             ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("User", 13, 0, 1)}, startRect_));
  WriteBytes(PathIn("other/europe.dat"),
             ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("Chosen", 14, 0, 1),
                          MakeClock("Also", 15, 0, 1)},
                         startRect_));
  for (const std::string& typed : {PathIn("other/europe.dat"), std::string("other/europe.dat")}) {
    clockCount = 4;
    AutoScriptDialog("filedlg", {AutoType(1152, typed.c_str()), AutoClick(IDOK)});
    Command(CMD_FILE_OPEN);
    ASSERT_EQ(chdir(Dir().c_str()), 0);  // the dialog leaves the current folder at the file's
    EXPECT_EQ(clockCount, 3) << typed;
    EXPECT_STREQ(clockTable[1].cityName, "Chosen") << typed;
  }
}

using CommandLinePathTest = AppTest;

// A path with a folder on the command line, relative or absolute, is opened as given.
TEST_F(CommandLinePathTest, APathWithAFolderIsNotReplacedByTheUserFolder) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, 1), MakeClock("Paris", 13, 0, 1)}, startRect_);
  std::filesystem::create_directories(PathIn("other"));
  WriteBytes(PathIn("europe.dat"),
             ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("User", 13, 0, 1)}, startRect_));
  WriteBytes(
      PathIn("other/europe.dat"),
      ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("Chosen", 14, 0, 1)}, startRect_));
  ASSERT_TRUE(Start("other/europe.dat"));
  EXPECT_STREQ(clockTable[1].cityName, "Chosen");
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

// A stand-in for horiv beside this test program records the arguments it was started with.
TEST_F(FileCommandsTest, NewPassesThePathAsOneArgumentWithoutAShell) {
  StartOnFourClocks();
  if (!PutStandInHoriv("printf '%s|%s|' \"$#\" \"$1\"; pwd")) {
    GTEST_SKIP() << "another test has a horiv beside us";
  }
  const std::string odd = PathIn("two words; $(touch pwned) 'q\" x.dat");
  std::ofstream(odd) << "x";
  const std::string recorded = NewThroughStandIn(odd);
  EXPECT_EQ(recorded, "1|" + odd + "|" + std::string(startDirectory) + "\n");
  EXPECT_NE(access(PathIn("pwned").c_str(), F_OK), 0);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(configModified, 0);
}

}  // namespace
