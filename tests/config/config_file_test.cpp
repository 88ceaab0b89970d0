#include "config/config_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "config_fixture.h"

namespace {

using LoadTest = ConfigTest;

TEST_F(LoadTest, CurrentVersionComesBackByteForByte) {
  const std::string image = Records(3);
  ASSERT_EQ(image.size(), 992u);
  const std::string path = dir_.Write("three.dat", image);
  int16_t count = -1;
  EXPECT_EQ(LoadConfiguration(table_, 50, &count, path.c_str(), CONFIG_MODE_FULL), LoadResult::kOk);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(0, memcmp(table_, image.data() + 308, 3 * sizeof(ClockRecord)));
  EXPECT_STREQ(table_[2].fontFace, "Arial");  // current files keep their fonts
  EXPECT_EQ(windowRect.right, 650);

  const std::string saved = dir_.File("saved.dat");
  EXPECT_EQ(SaveConfiguration(table_, 3, saved.c_str()), SaveResult::kOk);
  EXPECT_EQ(TempDir::Read(saved), image);
}

TEST_F(LoadTest, OldVersionsGetTheOldFontDefaults) {
  for (const char* magic : {"CLOCKSV102", "CLOCKSV103"}) {
    const std::string path = dir_.Write("old.dat", Records(2, magic));
    int16_t count = 0;
    EXPECT_EQ(LoadConfiguration(table_, 50, &count, path.c_str(), CONFIG_MODE_FULL),
              LoadResult::kOk);
    for (int i = 0; i < 2; ++i) {
      EXPECT_STREQ(table_[i].fontFace, "Times New Roman") << magic;
      EXPECT_EQ(+table_[i].fontHeight, -12);
      EXPECT_EQ(+table_[i].fontWeight, 700);
      EXPECT_EQ(table_[i].fontItalic, 0);
      EXPECT_EQ(table_[i].reserved2[4], 5);  // the rest of the record as stored
    }
  }
}

TEST_F(LoadTest, ResultCodesAndCounts) {
  const std::string four = Records(4);
  struct Case {
    const char* name;
    std::string image;
    int capacity;
    LoadResult result;
    int16_t count;
  } cases[] = {
      {"empty", "", 50, LoadResult::kBadMagic, -1},
      {"wrong digit", "CLOCKSV202" + four.substr(10), 50, LoadResult::kBadMagic, -1},
      {"short magic", "CLOCKS", 50, LoadResult::kBadMagic, -1},
      {"cut in the header", four.substr(0, 200), 50, LoadResult::kShort, 0},
      {"cut in the count", four.substr(0, 307), 50, LoadResult::kShort, 0},
      {"two of four records", four.substr(0, 308 + 2 * 228), 50, LoadResult::kShort, 4},
      {"cut in a record", four.substr(0, 308 + 3 * 228 + 100), 50, LoadResult::kShort, 4},
      {"sixty records", Records(60), 50, LoadResult::kOk, 50},
      {"capacity", four, 2, LoadResult::kOk, 2},
      {"no records", Records(0), 50, LoadResult::kOk, 0},
      {"negative count", Records(0, "CLOCKSV201", -5), 50, LoadResult::kOk, 0},
      {"extra bytes", four + std::string(1000, '\xff'), 50, LoadResult::kOk, 4},
  };
  for (const Case& c : cases) {
    const std::string path = dir_.Write("case.dat", c.image);
    int16_t count = -1;
    EXPECT_EQ(LoadConfiguration(table_, c.capacity, &count, path.c_str(), CONFIG_MODE_FULL),
              c.result)
        << c.name;
    EXPECT_EQ(count, c.count) << c.name;
  }
  int16_t count = -1;
  EXPECT_EQ(LoadConfiguration(table_, 50, &count, dir_.File("missing.dat").c_str(), 1),
            LoadResult::kCannotOpen);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(LoadConfiguration(table_, 50, &count, dir_.path().c_str(), 1),
            LoadResult::kCannotOpen);  // a folder
  const std::string fifo = dir_.File("fifo.dat");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(LoadConfiguration(table_, 50, &count, fifo.c_str(), 1),
            LoadResult::kCannotOpen);  // refused, not awaited
  EXPECT_EQ(SaveConfiguration(table_, 1, fifo.c_str()), SaveResult::kCannotCreate);
}

TEST_F(LoadTest, FailuresBeforeTheRecordsChangeNothing) {
  windowRect = RECT{1, 2, 3, 4};
  configTextBlock[0] = 7;
  const ClockRecord before = table_[0];
  int16_t count = 9;
  for (const std::string& image :
       {std::string(""), std::string("XLOCKSV201") + Records(1).substr(10)}) {
    const std::string path = dir_.Write("bad.dat", image);
    EXPECT_EQ(LoadConfiguration(table_, 50, &count, path.c_str(), CONFIG_MODE_FULL),
              LoadResult::kBadMagic);
  }
  EXPECT_EQ(count, 9);
  EXPECT_EQ(windowRect.bottom, 4);
  EXPECT_EQ(configTextBlock[0], 7);
  EXPECT_EQ(0, memcmp(&table_[0], &before, sizeof(before)));
}

TEST_F(LoadTest, FullModeTakesTheBlocksRecordsOnlyModeOnlyTheRectangle) {
  std::string image = Records(1);
  image[10] = 'H';  // reserved header byte
  image[50] = 'T';  // text block
  const std::string path = dir_.Write("one.dat", image);
  int16_t count = 0;
  ASSERT_EQ(LoadConfiguration(table_, 50, &count, path.c_str(), CONFIG_MODE_RECORDS_ONLY),
            LoadResult::kOk);
  EXPECT_EQ(configHeaderBlock.reserved1[0], 0);
  EXPECT_EQ(configTextBlock[0], 0);
  EXPECT_EQ(windowRect.left, 10);
  EXPECT_EQ(windowRect.bottom, 500);
  ASSERT_EQ(LoadConfiguration(table_, 50, &count, path.c_str(), CONFIG_MODE_FULL), LoadResult::kOk);
  EXPECT_EQ(configHeaderBlock.reserved1[0], 'H');
  EXPECT_EQ(configTextBlock[0], 'T');

  // The blocks travel into every file saved.
  const std::string saved = dir_.File("copy.dat");
  ASSERT_EQ(SaveConfiguration(table_, 1, saved.c_str()), SaveResult::kOk);
  EXPECT_EQ(TempDir::Read(saved), image);
}

TEST_F(LoadTest, ZeroWindowRectBecomesTheDefault) {
  std::string image = Records(1);
  memset(image.data() + 26, 0, 8);
  const std::string path = dir_.Write("zero.dat", image);
  int16_t count = 0;
  ASSERT_EQ(LoadConfiguration(table_, 50, &count, path.c_str(), CONFIG_MODE_RECORDS_ONLY),
            LoadResult::kOk);
  EXPECT_EQ(windowRect.left, 30);
  EXPECT_EQ(windowRect.top, 30);
  EXPECT_EQ(windowRect.right, 430);
  EXPECT_EQ(windowRect.bottom, 430);
}

TEST_F(LoadTest, ReadOnlyFilesInReadOnlyFoldersLoad) {
  const std::string path = dir_.Write("global/clocks.dat", Records(2));
  chmod(path.c_str(), 0444);
  chmod(dir_.File("global").c_str(), 0555);
  ProfileDirs(false, true);
  int16_t count = 0;
  EXPECT_EQ(LoadConfiguration(table_, 50, &count, "clocks.dat", CONFIG_MODE_FULL), LoadResult::kOk);
  EXPECT_EQ(count, 2);
  chmod(dir_.File("global").c_str(), 0755);
}

using SaveTest = ConfigTest;

TEST_F(SaveTest, FailuresLeaveTheOldFileAndNoTemporary) {
  const std::string path = dir_.Write("keep.dat", "old contents");
  chmod(path.c_str(), 0444);
  if (geteuid() != 0) {  // the superuser may write read-only files
    EXPECT_EQ(SaveConfiguration(table_, 2, path.c_str()), SaveResult::kCannotCreate);
    EXPECT_EQ(TempDir::Read(path), "old contents");
  }
  EXPECT_EQ(SaveConfiguration(table_, 2, dir_.File("no/such/dir/x.dat").c_str()),
            SaveResult::kCannotCreate);
  EXPECT_EQ(SaveConfiguration(table_, 2, dir_.path().c_str()),
            SaveResult::kCannotCreate);  // a folder

  // A full disk (here a file size limit): the short write is reported, the old file stays.
  const std::string big = dir_.Write("big.dat", std::string(3000, 'o'));
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 400;
  setrlimit(RLIMIT_FSIZE, &small);
  const SaveResult result = SaveConfiguration(table_, 3, big.c_str());
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(result, SaveResult::kShortWrite);
  EXPECT_EQ(TempDir::Read(big), std::string(3000, 'o'));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    files += entry.path().filename().string()[0] == '.' ? 100 : 1;
  }
  EXPECT_LT(files, 100) << "a temporary file was left behind";
}

TEST_F(SaveTest, ReplacesAtomicallyAndKeepsTheMode) {
  const std::string path = dir_.Write("cfg.dat", std::string(5000, 'x'));
  chmod(path.c_str(), 0640);
  EXPECT_EQ(SaveConfiguration(table_, 1, path.c_str()), SaveResult::kOk);
  EXPECT_EQ(TempDir::Read(path).size(), 308u + 228u);
  struct stat st;
  stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SaveTest, TheDefaultNameGoesToTheUserFolderOrTheStartFolder) {
  std::filesystem::remove(dir_.File("user"));
  ProfileDirs(true, true);
  EXPECT_EQ(SaveConfiguration(table_, 1, "CLOCKS.DAT"), SaveResult::kOk);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("user/clocks.dat")));  // folder made, 0700
  EXPECT_EQ(std::filesystem::status(dir_.File("user")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("global/clocks.dat")));

  ProfileDirs(false, true);
  EXPECT_EQ(SaveConfiguration(table_, 1, "clocks.dat"), SaveResult::kOk);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("start/clocks.dat")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("global/clocks.dat")));
}

// The user file start-up could not read is kept once, before the first save replaces it.
TEST_F(SaveTest, TheFirstSaveOverABrokenUserFileKeepsItAside) {
  ProfileDirs(true, false);
  const std::string broken = dir_.Write("user/clocks.dat", "CLOCKSV2 cut short");
  const std::string copy = broken + ".broken";
  SetMemberString(brokenConfigPath, sizeof(brokenConfigPath), broken.c_str());

  ASSERT_EQ(SaveConfiguration(table_, 1, dir_.File("other.dat").c_str()), SaveResult::kOk);
  EXPECT_FALSE(std::filesystem::exists(copy)) << "only a save over the broken file keeps it";

  std::filesystem::create_directories(copy);  // the copy cannot be made: nothing is saved
  EXPECT_EQ(SaveConfiguration(table_, 1, "clocks.dat"), SaveResult::kCannotCreate);
  EXPECT_EQ(TempDir::Read(broken), "CLOCKSV2 cut short");
  std::filesystem::remove(copy);

  ASSERT_EQ(SaveConfiguration(table_, 1, "clocks.dat"), SaveResult::kOk);
  EXPECT_EQ(TempDir::Read(copy), "CLOCKSV2 cut short");
  EXPECT_EQ(TempDir::Read(broken).size(), 308u + 228u);
  EXPECT_EQ(brokenConfigPath[0], '\0');
  ASSERT_EQ(SaveConfiguration(table_, 2, "clocks.dat"), SaveResult::kOk);
  EXPECT_EQ(TempDir::Read(copy), "CLOCKSV2 cut short") << "a later save keeps the copy as it was";
}

}  // namespace
