#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/kernel/kernel_internal.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "temp_dir.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("HORIVAN_WININI", dir_.File("win.ini").c_str(), 1); }
  void TearDown() override { unsetenv("HORIVAN_WININI"); }
  void WriteProfile(const std::string& text) { dir_.Write("win.ini", text); }
  std::string Get(const char* section, const char* key, int size = 100) {
    std::string buf(static_cast<size_t>(size > 0 ? size : 1), '\x7f');
    last_ = GetProfileString(section, key, "not found", buf.data(), size);
    return size > 0 ? buf.substr(0, buf.find('\0')) : std::string();
  }
  TempDir dir_;
  int last_ = 0;
};

TEST_F(ProfileTest, SectionsAndKeysMatchWithoutCaseAndBlanksAreTrimmed) {
  WriteProfile(
      "; comment\n"
      "[Other]\nUser Configuration Directory=/wrong\n"
      "  [ horivan ]  \r\n"
      "user configuration directory   =   /home/me/clocks  \r\n"
      "Global Configuration Directory=\"/usr/share/horivan\"\n"
      "Empty=\n"
      "NoEquals\n"
      "[Later]\nkey=x\n"
      "[HORIVAN]\nSecond=2");  // no final newline
  EXPECT_EQ(Get("HORIVAN", "User Configuration Directory"), "/home/me/clocks");
  EXPECT_EQ(last_, 15);
  EXPECT_EQ(Get("HORIVAN", "GLOBAL CONFIGURATION DIRECTORY"), "/usr/share/horivan");
  EXPECT_EQ(Get("HORIVAN", "Empty"), "");
  EXPECT_EQ(last_, 0);
  EXPECT_EQ(Get("HORIVAN", "NoEquals"), "not found");
  EXPECT_EQ(Get("HORIVAN", "Second"), "2");
  EXPECT_EQ(Get("Missing", "key"), "not found");
  EXPECT_EQ(last_, 9);
}

TEST_F(ProfileTest, ValuesAreCutToTheBuffer) {
  WriteProfile("[HORIVAN]\nKey=" + std::string(5000, 'v') + "\n");
  EXPECT_EQ(Get("HORIVAN", "Key", 100), std::string(99, 'v'));
  EXPECT_EQ(last_, 99);
  EXPECT_EQ(Get("HORIVAN", "Key", 1), "");
  EXPECT_EQ(last_, 0);
  EXPECT_EQ(Get("HORIVAN", "Missing", 4), "not");
  EXPECT_EQ(last_, 3);
  char untouched = 'x';
  EXPECT_EQ(GetProfileString("HORIVAN", "Key", "d", &untouched, 0), 0);
  EXPECT_EQ(untouched, 'x');
}

TEST_F(ProfileTest, MissingOrUnreadableProfileReadsAsEmpty) {
  EXPECT_EQ(Get("HORIVAN", "User Configuration Directory"), "not found");
  WriteProfile("[HORIVAN]\nKey=1\n");
  setenv("HORIVAN_WININI", dir_.path().c_str(), 1);  // a folder, not a file
  EXPECT_EQ(Get("HORIVAN", "Key"), "not found");
}

// A profile named by the environment may be a FIFO or a device: the lookup answers with the
// default at once instead of waiting on it or reading without end.
TEST_F(ProfileTest, AProfileThatIsNoRegularFileReadsAsEmptyWithoutBlocking) {
  const std::string fifo = dir_.File("fifo.ini");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    setenv("HORIVAN_WININI", path.c_str(), 1);
    EXPECT_EQ(Get("HORIVAN", "Key"), "not found") << path;
  }
}

TEST(ProfileLookup, FallsBackToTheUsersConfigFolder) {
  TempDir dir;
  dir.Write("placeholder", "");
  const std::string folder = dir.File("horivan");
  ASSERT_TRUE(EnsureUserDirectory(folder.c_str()));
  dir.Write("horivan/win.ini", "[HORIVAN]\nKey=from xdg\n");
  unsetenv("HORIVAN_WININI");
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  char buf[64];
  GetProfileString("HORIVAN", "Key", "", buf, sizeof(buf));
  EXPECT_STREQ(buf, "from xdg");
  char path[512];
  GetProfilePath(path, sizeof(path));
  EXPECT_EQ(std::string(path), dir.File("horivan/win.ini"));
  unsetenv("XDG_CONFIG_HOME");
}

TEST(EnsureUserDirectory, CreatesMissingParentsPrivately) {
  TempDir dir;
  const std::string nested = dir.File("a/b/c");
  EXPECT_TRUE(EnsureUserDirectory(nested.c_str()));
  EXPECT_EQ(std::filesystem::status(nested).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  dir.Write("file", "x");
  EXPECT_FALSE(EnsureUserDirectory(dir.File("file/sub").c_str()));
}

TEST(FindProfileValue, ReadsNoFurtherThanItsLength) {
  const char text[] = "[S]\nk=value";
  std::string value;
  // Cut inside the value: only what lies within the length counts.
  ASSERT_TRUE(horiv_kernel::FindProfileValue(text, 9, "S", "k", &value));
  EXPECT_EQ(value, "val");
  EXPECT_FALSE(horiv_kernel::FindProfileValue(text, 2, "S", "k", &value));
}

// One pair of double quotes around a value is taken off; a lone quote or an unpaired one is
// part of the value.
TEST(FindProfileValue, StripsOnePairOfQuotes) {
  struct Case {
    const char* line;
    const char* value;
  } cases[] = {
      {"k=\"/usr/share\"", "/usr/share"},
      {"k=\"\"", ""},
      {"k=\"a\"", "a"},
      {"k=\"", "\""},
      {"k=\"abc", "\"abc"},
      {"k=abc\"", "abc\""},
      {"k=  \"  spaced  \"  ", "  spaced  "},
      {"k=\"a\"b\"", "a\"b"},
      {"k=\"\"\"\"", "\"\""},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("[S]\n") + c.line + "\n";
    std::string value = "unchanged";
    ASSERT_TRUE(horiv_kernel::FindProfileValue(text.data(), text.size(), "S", "k", &value))
        << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

// The profile is read once: looking values up again asks nothing of the disk, and each way
// of changing the file shows at the next lookup, a rewrite of the same size included.
TEST_F(ProfileTest, ReadOnceAndAgainAfterEachChange) {
  const struct {
    const char* change;
    const char* text;  // null: the file is removed
    bool byRename;
    const char* value;
  } steps[] = {
      {"first", "[HORIVAN]\nKey=1\n", false, "1"},
      {"same size", "[HORIVAN]\nKey=2\n", false, "2"},
      {"saved by a rename", "[HORIVAN]\nKey=three\n", true, "three"},
      {"removed", nullptr, false, "not found"},
      {"made again", "[horivan]\nkey=4\n", false, "4"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    if (step.text == nullptr) {
      std::remove(dir_.File("win.ini").c_str());
    } else if (step.byRename) {
      dir_.Write("win.new", step.text);
      ASSERT_EQ(std::rename(dir_.File("win.new").c_str(), dir_.File("win.ini").c_str()), 0);
    } else {
      WriteProfile(step.text);
    }
    EXPECT_EQ(Get("HORIVAN", "Key"), step.value);
    const DWORD lookups = GetDiskLookupCount();
    EXPECT_EQ(Get("horivan", "KEY"), step.value);
    EXPECT_EQ(Get("HORIVAN", "Other"), "not found");
    EXPECT_EQ(GetDiskLookupCount(), lookups);
  }
}

// A different profile named by the environment is read at once.
TEST_F(ProfileTest, AnotherProfileIsReadAtOnce) {
  WriteProfile("[HORIVAN]\nKey=first\n");
  dir_.Write("other.ini", "[HORIVAN]\nKey=other\n");
  EXPECT_EQ(Get("HORIVAN", "Key"), "first");
  setenv("HORIVAN_WININI", dir_.File("other.ini").c_str(), 1);
  EXPECT_EQ(Get("HORIVAN", "Key"), "other");
}

}  // namespace

// A written key replaces its own line, joins the end of its section or starts the section,
// and leaves every other line as it was.
TEST(SetProfileValue, ReplacesAppendsOrAddsTheSection) {
  struct Case {
    const char* text;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"", "1", "[HORIVAN]\nShow=1\n"},
      {"[Other]\nShow=0", "1", "[Other]\nShow=0\n[HORIVAN]\nShow=1\n"},
      {"; c\n[horivan]\n  show = 0 \r\nKeep=x\n", "1", "; c\n[horivan]\nShow=1\nKeep=x\n"},
      {"[HORIVAN]\nKeep=x\n\n[Other]\na=b\n", "1", "[HORIVAN]\nKeep=x\nShow=1\n\n[Other]\na=b\n"},
      {"[HORIVAN]\nKeep=x", "1", "[HORIVAN]\nKeep=x\nShow=1\n"},
      {"[HORIVAN]\n[Other]\nShow=0\n", "1", "[HORIVAN]\nShow=1\n[Other]\nShow=0\n"},
      {"[HORIVAN]\nShow=1\nKeep=x\n", nullptr, "[HORIVAN]\nKeep=x\n"},
      {"[HORIVAN]\nKeep=x\n", nullptr, "[HORIVAN]\nKeep=x\n"},
  };
  for (const Case& c : cases) {
    const std::string out = horiv_kernel::SetProfileValue(c.text, "HORIVAN", "Show", c.value);
    EXPECT_EQ(out, c.expected) << c.text;
    std::string read;
    EXPECT_EQ(horiv_kernel::FindProfileValue(out.data(), out.size(), "HORIVAN", "Show", &read),
              c.value != nullptr)
        << c.text;
    if (c.value != nullptr) EXPECT_EQ(read, c.value) << c.text;
  }
}

TEST_F(ProfileTest, AWrittenValueIsReadBackAndKeepsTheOtherKeys) {
  WriteProfile("[HORIVAN]\nUser Configuration Directory=/home/me\n");
  EXPECT_EQ(Get("HORIVAN", "Show"), "not found");
  ASSERT_TRUE(WriteProfileString("HORIVAN", "Show", "1"));
  EXPECT_EQ(Get("HORIVAN", "Show"), "1");
  ASSERT_TRUE(WriteProfileString("HORIVAN", "Show", "0"));
  EXPECT_EQ(Get("HORIVAN", "Show"), "0");
  EXPECT_EQ(Get("HORIVAN", "User Configuration Directory"), "/home/me");
  EXPECT_EQ(TempDir::Read(dir_.File("win.ini")),
            "[HORIVAN]\nUser Configuration Directory=/home/me\nShow=0\n");
}

// The user's own file does not exist yet: the first write makes it, with what the profile
// read until then held.
TEST(WriteProfileString, StartsTheUsersFileFromTheProfileReadBefore) {
  TempDir home;
  unsetenv("HORIVAN_WININI");
  setenv("XDG_CONFIG_HOME", home.File("config").c_str(), 1);
  char before[512];
  GetProfilePath(before, sizeof before);
  const std::string read = before[0] != '\0' ? TempDir::Read(before) : std::string();
  EXPECT_TRUE(WriteProfileString("HORIVAN", "Show", "1"));
  const std::string user = home.File("config/horivan/win.ini");
  EXPECT_EQ(TempDir::Read(user), horiv_kernel::SetProfileValue(read, "HORIVAN", "Show", "1"));
  char value[64];
  GetProfileString("HORIVAN", "Show", "", value, sizeof value);
  EXPECT_STREQ(value, "1");
  unsetenv("XDG_CONFIG_HOME");
}
