#include "config/search_path.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "config_fixture.h"
#include "platform/win_automation.h"

namespace {

using SearchPathTest = ConfigTest;

// Which copy of name OpenConfigFile finds, by its contents.
std::string Found(const char* name) {
  FILE* f = OpenConfigFile(name, "rb");
  if (f == nullptr) return "none";
  char buf[64] = {};
  const size_t n = fread(buf, 1, sizeof(buf) - 1, f);
  fclose(f);
  return std::string(buf, n);
}

// The same through a file handle, as pictures are read.
std::string FoundByHandle(const char* name) {
  const HFILE h = OpenConfigHandle(name, OF_READ);
  if (h == HFILE_ERROR) return "none";
  char buf[64] = {};
  const LONG n = _hread(h, buf, sizeof(buf) - 1);
  _lclose(h);
  return std::string(buf, n > 0 ? n : 0);
}

TEST_F(SearchPathTest, UserThenGlobalThenStartThenTheNameAsGiven) {
  dir_.Write("user/clocks.dat", "user");
  dir_.Write("global/clocks.dat", "global");
  dir_.Write("start/clocks.dat", "start");
  dir_.Write("elsewhere.dat", "given");
  ProfileDirs(true, true);
  EXPECT_EQ(Found("clocks.dat"), "user");
  std::filesystem::remove(dir_.File("user/clocks.dat"));
  EXPECT_EQ(Found("clocks.dat"), "global");
  ProfileDirs(false, false);
  EXPECT_EQ(Found("clocks.dat"), "start");
  EXPECT_EQ(Found(dir_.File("elsewhere.dat").c_str()), "given");
  EXPECT_EQ(Found(dir_.File("missing.dat").c_str()), "none");

  // Handles follow the same order.
  const HFILE h = OpenConfigHandle("CLOCKS.DAT", OF_READ);
  ASSERT_NE(h, HFILE_ERROR);
  char buf[8] = {};
  _hread(h, buf, 7);
  EXPECT_STREQ(buf, "start");
  _lclose(h);
  EXPECT_EQ(OpenConfigHandle("missing.dat", OF_READ), HFILE_ERROR);
}

// The path found for a caller that opens the file itself is the one a handle would open.
TEST_F(SearchPathTest, FindConfigFileNamesWhatTheHandleWouldOpen) {
  dir_.Write("global/pic.bmp", "global");
  dir_.Write("start/pic.bmp", "start");
  std::filesystem::create_directories(dir_.File("elsewhere"));
  dir_.Write("elsewhere/pic.bmp", "given");
  ProfileDirs(true, true);
  char out[CANDIDATE_PATH_SIZE];
  ASSERT_TRUE(FindConfigFile("PIC.BMP", out, sizeof out));
  EXPECT_EQ(std::string(out), dir_.File("global/PIC.BMP"));
  EXPECT_EQ(FoundByHandle(out), "global");
  std::filesystem::remove(dir_.File("global/pic.bmp"));
  ASSERT_TRUE(FindConfigFile("pic.bmp", out, sizeof out));
  EXPECT_EQ(FoundByHandle(out), "start");
  const std::string given = dir_.File("elsewhere/pic.bmp");
  ASSERT_TRUE(FindConfigFile(given.c_str(), out, sizeof out));
  EXPECT_EQ(std::string(out), given);
  // Nothing found, or a found path that does not fit, leaves out empty.
  EXPECT_FALSE(FindConfigFile("missing.bmp", out, sizeof out));
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(FindConfigFile("pic.bmp", out, 8));
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(FindConfigFile(dir_.File("elsewhere/missing.bmp").c_str(), out, sizeof out));
}

// A path with a folder names the file the user chose: same-named files in the search folders
// never stand in for it, also when it is missing.
TEST_F(SearchPathTest, APathWithAFolderIsOpenedAsGivenOnly) {
  dir_.Write("user/europe.dat", "user");
  dir_.Write("global/europe.dat", "global");
  dir_.Write("start/europe.dat", "start");
  std::filesystem::create_directories(dir_.File("mine"));
  dir_.Write("mine/europe.dat", "mine");
  ProfileDirs(true, true);
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  const struct {
    std::string name;
    const char* found;
  } cases[] = {
      {"europe.dat", "user"},
      {dir_.File("mine/europe.dat"), "mine"},
      {dir_.File("mine/EUROPE.DAT"), "mine"},  // a unique match without regard to case
      {dir_.File("other/europe.dat"), "none"},
      {"mine/europe.dat", "mine"},  // relative to the current folder
      {"mine\\europe.dat", "mine"},
      {"./europe.dat", "none"},
      {"C:\\windows\\europe.dat", "user"},  // another system's folders: the name is searched
      {"C:europe.dat", "none"},             // a drive without separator is the name
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Found(c.name.c_str()), c.found) << c.name;
    EXPECT_EQ(FoundByHandle(c.name.c_str()), c.found) << c.name;
  }
  std::filesystem::current_path(saved);
}

TEST_F(SearchPathTest, OnlyRegularFilesOpenAndTheReasonOfAFailureIsKept) {
  ProfileDirs(true, false);
  ASSERT_EQ(mkfifo(dir_.File("user/clocks.dat").c_str(), 0600), 0);
  dir_.Write("start/clocks.dat", "start");
  EXPECT_EQ(Found("clocks.dat"), "start");  // the FIFO is passed by at once, never opened
  errno = 0;
  EXPECT_EQ(OpenConfigFile(dir_.File("user/clocks.dat").c_str(), "rb"), nullptr);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(OpenConfigHandle(dir_.File("user/clocks.dat").c_str(), OF_READ), HFILE_ERROR);

  std::filesystem::create_directories(dir_.File("user/folder.dat"));
  errno = 0;
  EXPECT_EQ(OpenConfigFile("folder.dat", "rb"), nullptr);
  EXPECT_EQ(errno, EISDIR);  // the file that is there, not the places where there is none
  errno = 0;
  EXPECT_EQ(OpenConfigFile("missing.dat", "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

// The 200-byte candidate buffer bounds only the search; a chosen path is opened whole.
TEST_F(SearchPathTest, ALongPathWithAFolderOpens) {
  const std::string folder =
      std::string(60, 'a') + "/" + std::string(60, 'b') + "/" + std::string(60, 'c');
  std::filesystem::create_directories(dir_.File(folder));
  const std::string path = dir_.Write(folder + "/far.dat", "far");
  ASSERT_GT(path.size(), static_cast<size_t>(CANDIDATE_PATH_SIZE));
  EXPECT_EQ(Found(path.c_str()), "far");
  const HFILE h = OpenConfigHandle(path.c_str(), OF_READ);
  EXPECT_NE(h, HFILE_ERROR);
  _lclose(h);
}

TEST_F(SearchPathTest, NotFoundValueMissingFoldersAndOverlongCandidates) {
  dir_.Write("start/clocks.dat", "start");
  Profile("User Configuration Directory=not found\nGlobal Configuration Directory=" +
          dir_.File("no/such/folder") + "\n");
  EXPECT_EQ(Found("clocks.dat"), "start");
  // An empty value, or one whose variables expand to nothing, names no folder (not the root).
  unsetenv("HORIV_TEST_UNSET");
  for (const char* value : {"", "  ", "$HORIV_TEST_UNSET"}) {
    Profile(std::string("User Configuration Directory=") + value + "\n");
    char candidates[4][CANDIDATE_PATH_SIZE];
    EXPECT_EQ(ConfigCandidates("clocks.dat", candidates, 4), 2) << value;
    EXPECT_EQ(std::string(candidates[0]), dir_.File("start/clocks.dat")) << value;
    char path[400];
    ASSERT_TRUE(ConfigSavePath("clocks.dat", path, sizeof(path)));
    EXPECT_EQ(std::string(path), dir_.File("start/clocks.dat")) << value;
  }

  // A value longer than 99 characters is passed by whole, never cut into another folder.
  const std::string longFolder = dir_.File(std::string(120, 'u'));
  const std::string cutFolder = longFolder.substr(0, 99);
  std::filesystem::create_directories(cutFolder);
  dir_.Write(cutFolder.substr(dir_.path().size() + 1) + "/clocks.dat", "cut");
  Profile("User Configuration Directory=" + longFolder + "\n");
  EXPECT_EQ(Found("clocks.dat"), "start");

  // A candidate longer than the 200-byte buffer is skipped, not cut into another path.
  const std::string longName = std::string(190, 'n') + ".dat";
  dir_.Write("user/" + longName, "user");
  dir_.Write("start/" + longName.substr(0, 40), "cut");
  ProfileDirs(true, false);
  EXPECT_EQ(Found(longName.c_str()), "none");
  char candidates[4][CANDIDATE_PATH_SIZE];
  EXPECT_EQ(ConfigCandidates(longName.c_str(), candidates, 4), 1);  // only the name as given
}

// A folder value of up to 99 characters is searched; one of 100 is passed by.
TEST_F(SearchPathTest, FolderValuesUpToNinetyNineCharacters) {
  dir_.Write("start/clocks.dat", "start");
  const size_t base = dir_.path().size() + 1;
  ASSERT_LT(base, 98u) << "the test folder leaves no room for the padding";
  struct Case {
    size_t length;
    const char* found;
  } cases[] = {{98, "98"}, {99, "99"}, {100, "start"}};
  for (const Case& c : cases) {
    const std::string folder = std::string(c.length - base, 'f');
    std::filesystem::create_directories(dir_.File(folder));
    dir_.Write(folder + "/clocks.dat", std::to_string(c.length));
    Profile("User Configuration Directory=" + dir_.File(folder) + "\n");
    ASSERT_EQ(dir_.File(folder).size(), c.length);
    EXPECT_EQ(Found("clocks.dat"), c.found) << c.length;
    EXPECT_EQ(FoundByHandle("clocks.dat"), c.found) << c.length;
  }
}

TEST_F(SearchPathTest, UserFolderReadsAsSetNotSetOrTooLong) {
  char out[CANDIDATE_PATH_SIZE];
  Profile("Global Configuration Directory=" + dir_.File("global") + "\n");
  EXPECT_EQ(UserConfigDirectory(out, sizeof out), FolderValue::kNotSet);
  EXPECT_STREQ(out, "");
  Profile("User Configuration Directory=" + dir_.File(std::string(100, 'u')) + "\n");
  EXPECT_EQ(UserConfigDirectory(out, sizeof out), FolderValue::kTooLong);
  ProfileDirs(true, false);
  EXPECT_EQ(UserConfigDirectory(out, 8), FolderValue::kTooLong);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(UserConfigDirectory(out, sizeof out), FolderValue::kSet);
  EXPECT_EQ(std::string(out), dir_.File("user"));
}

TEST_F(SearchPathTest, FolderValuesExpandVariablesHomeAndProfileRelativePaths) {
  dir_.Write("user/clocks.dat", "user");
  setenv("HORIV_TEST_FOLDER", dir_.path().c_str(), 1);
  Profile("User Configuration Directory=${HORIV_TEST_FOLDER}/user\n");
  EXPECT_EQ(Found("clocks.dat"), "user");
  Profile("User Configuration Directory=${HORIV_TEST_UNSET:-$HORIV_TEST_FOLDER/user}\n");
  EXPECT_EQ(Found("clocks.dat"), "user");
  Profile("User Configuration Directory=user\n");  // relative to the profile's folder
  EXPECT_EQ(Found("clocks.dat"), "user");
  const char* home = getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  setenv("HOME", dir_.path().c_str(), 1);
  Profile("User Configuration Directory=~/user\n");
  EXPECT_EQ(Found("clocks.dat"), "user");
  setenv("HOME", savedHome.c_str(), 1);
  unsetenv("HORIV_TEST_FOLDER");
}

// A value the expansion does not understand names no folder: it is not guessed at, the
// default file is not saved there, and the problem names the key.
TEST_F(SearchPathTest, FolderValuesTheExpansionDoesNotUnderstandAreUnusable) {
  setenv("HORIV_TEST_FOLDER", dir_.path().c_str(), 1);
  const char* values[] = {
      "${HORIV_TEST_UNSET:-${HORIV_TEST_FOLDER:-x}}/user",  // nested defaults
      "${HORIV_TEST_FOLDER/user",                           // no closing brace
      "${HORIV_TEST_UNSET-x}/user",                         // another operator
      "${1abc}/user",
  };
  char out[CANDIDATE_PATH_SIZE];
  char path[400];
  char problem[512];
  for (const char* value : values) {
    Profile(std::string("User Configuration Directory=") + value + "\n");
    EXPECT_EQ(UserConfigDirectory(out, sizeof out), FolderValue::kUnusable) << value;
    EXPECT_FALSE(ConfigSavePath("clocks.dat", path, sizeof(path))) << value;
    ASSERT_TRUE(UserFolderProblem(problem, sizeof problem)) << value;
    EXPECT_EQ(
        std::string(problem).rfind(std::string("User Configuration Directory=") + value + ": ", 0),
        0u)
        << problem;
  }
  EXPECT_EQ(SaveConfiguration(table_, 1, "clocks.dat"), SaveResult::kCannotCreate);
  ProfileDirs(true, false);
  EXPECT_FALSE(UserFolderProblem(problem, sizeof problem));
  unsetenv("HORIV_TEST_FOLDER");
}

// Without HOME, ~ is the password database's home; a user without one has no user folder,
// rather than one under the root folder.
TEST_F(SearchPathTest, WithoutHomeTildeIsThePasswordHomeOrNoFolder) {
  const char* home = getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  unsetenv("HOME");
  Profile("User Configuration Directory=~/horiv-user\n");
  char out[CANDIDATE_PATH_SIZE];
  const std::string own = HomeDirectory();
  if (!own.empty()) {
    char candidates[4][CANDIDATE_PATH_SIZE];
    ASSERT_GE(ConfigCandidates("clocks.dat", candidates, 4), 1);
    EXPECT_EQ(std::string(candidates[0]), own + "/horiv-user/clocks.dat");
  }
  if (geteuid() == 0) {
    chmod(dir_.path().c_str(), 0755);
    chmod(dir_.File("win.ini").c_str(), 0644);
    // nobody's home, /nonexistent, is no folder: nothing is made, the save is refused.
    const pid_t pid = fork();
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
      char problem[512];
      if (!HomeDirectory().empty()) _exit(11);
      if (UserConfigDirectory(out, sizeof out) != FolderValue::kUnusable) _exit(12);
      if (!UserFolderProblem(problem, sizeof problem)) _exit(13);
      if (std::string(problem).find("no home folder") == std::string::npos) _exit(14);
      _exit(SaveConfiguration(table_, 1, "clocks.dat") == SaveResult::kCannotCreate ? 0 : 15);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(std::filesystem::exists("/horiv-user"));
  }
  setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(SearchPathTest, SavePathRules) {
  char path[400];
  ProfileDirs(true, true);
  ASSERT_TRUE(ConfigSavePath("Clocks.Dat", path, sizeof(path)));
  EXPECT_EQ(std::string(path), dir_.File("user/clocks.dat"));
  ProfileDirs(false, true);
  ASSERT_TRUE(ConfigSavePath("clocks.dat", path, sizeof(path)));
  EXPECT_EQ(std::string(path), dir_.File("start/clocks.dat"));
  ASSERT_TRUE(ConfigSavePath("sub\\other.dat", path, sizeof(path)));
  EXPECT_EQ(std::string(path), "sub/other.dat");
  EXPECT_FALSE(ConfigSavePath("clocks.dat", path, 10));
  // A user folder too long for the path buffer refuses the save instead of cutting it.
  Profile("User Configuration Directory=" + dir_.File(std::string(250, 'u')) + "\n");
  EXPECT_FALSE(ConfigSavePath("clocks.dat", path, sizeof(path)));
  EXPECT_EQ(SaveConfiguration(table_, 1, "clocks.dat"), SaveResult::kCannotCreate);
  // The default file goes only where the search finds it again: a user folder that the
  // search passes by (over 99 characters) or a path over the 200-byte buffer is refused.
  Profile("User Configuration Directory=" + dir_.File(std::string(120, 'u')) + "\n");
  EXPECT_FALSE(ConfigSavePath("clocks.dat", path, sizeof(path)));
  ProfileDirs(false, false);
  const std::string start = dir_.File(std::string(190 - dir_.path().size(), 's'));
  SetMemberString(startDirectory, sizeof(startDirectory), start.c_str());
  EXPECT_FALSE(ConfigSavePath("clocks.dat", path, sizeof(path)));
}

// The search answers from the layer's file stamps, so a repeated search asks nothing of the
// disk, and every change of the folders shows at the next search.
TEST_F(SearchPathTest, ARepeatedSearchSeesEachChangeOfTheFolders) {
  ProfileDirs(true, true);
  dir_.Write("start/pic.bmp", "start");
  const struct {
    const char* change;
    std::function<void()> apply;
    const char* found;
  } steps[] = {
      {"only in the start folder", [] {}, "start"},
      {"made in the user folder", [&] { dir_.Write("user/PIC.bmp", "user"); }, "user"},
      {"made unreadable",
       [&] { chmod(dir_.File("user/PIC.bmp").c_str(), geteuid() == 0 ? 0600 : 0); },
       geteuid() == 0 ? "user" : "global"},
      {"and in the global folder", [&] { dir_.Write("global/pic.bmp", "global"); },
       geteuid() == 0 ? "user" : "global"},
      {"user copy removed", [&] { std::filesystem::remove(dir_.File("user/PIC.bmp")); }, "global"},
      {"global folder moved away",
       [&] { std::filesystem::rename(dir_.File("global"), dir_.File("old")); }, "start"},
      {"profile names no folders", [&] { ProfileDirs(false, false); }, "start"},
      {"start copy removed", [&] { std::filesystem::remove(dir_.File("start/pic.bmp")); }, "none"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    char out[CANDIDATE_PATH_SIZE];
    const bool found = FindConfigFile("pic.bmp", out, sizeof out);
    EXPECT_EQ(found ? FoundByHandle(out) : "none", step.found);
    const DWORD lookups = GetDiskLookupCount();
    char again[CANDIDATE_PATH_SIZE];
    EXPECT_EQ(FindConfigFile("pic.bmp", again, sizeof again), found ? TRUE : FALSE);
    // Nothing found ends with the name as given, relative to the current folder, which is
    // looked at every time; a drawing does not search again after that.
    if (found) {
      EXPECT_STREQ(again, out);
      EXPECT_EQ(GetDiskLookupCount(), lookups);
    }
  }
}

}  // namespace
