#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/win.h"
#include "temp_dir.h"

namespace {

TEST(Files, CreateWriteSeekReadClose) {
  TempDir dir;
  const std::string path = dir.File("data.bin");
  HFILE f = _lcreat(path.c_str(), 0);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_hwrite(f, "hello world", 11), 11);
  EXPECT_EQ(_llseek(f, 0, 2), 11);
  EXPECT_EQ(_llseek(f, 6, 0), 6);
  char buf[16] = {};
  EXPECT_EQ(_hread(f, buf, 16), 5);  // short at the end
  EXPECT_STREQ(buf, "world");
  EXPECT_EQ(_hread(f, buf, 16), 0);
  EXPECT_EQ(_llseek(f, -5, 1), 6);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(_lclose(f), HFILE_ERROR);  // closed handles are refused

  f = _lopen(path.c_str(), OF_READ);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lread(f, buf, 5), 5u);
  EXPECT_EQ(_hwrite(f, "x", 1), HFILE_ERROR);  // opened for reading only
  EXPECT_EQ(_lclose(f), 0);
}

// A FIFO from a shared configuration must not hang the program: only regular files open.
TEST(Files, OnlyRegularFilesOpenAndNothingBlocks) {
  TempDir dir;
  const std::string fifo = dir.File("pipe.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string regular = dir.File("plain.txt");
  FILE* made = fopen(regular.c_str(), "w");
  ASSERT_NE(made, nullptr);
  fputs("text", made);
  fclose(made);
  for (const std::string& path : {fifo, dir.path(), std::string("/dev/null")}) {
    EXPECT_EQ(OpenRegularFile(path.c_str(), "rb"), nullptr) << path;
    EXPECT_EQ(_lopen(path.c_str(), OF_READ), HFILE_ERROR) << path;
    EXPECT_EQ(_lcreat(path.c_str(), 0), HFILE_ERROR) << path;
  }
  FILE* file = OpenRegularFile(regular.c_str(), "rt");
  ASSERT_NE(file, nullptr);
  char text[8] = {};
  EXPECT_EQ(fread(text, 1, sizeof text, file), 4u);
  EXPECT_STREQ(text, "text");
  fclose(file);
}

TEST(Files, BadHandlesAndMissingFilesAreRefused) {
  char buf[4];
  for (HFILE bad : {-1, 0, 1, 2, 4, 100000}) {
    EXPECT_EQ(_hread(bad, buf, 4), HFILE_ERROR) << bad;
    EXPECT_EQ(_llseek(bad, 0, 0), HFILE_ERROR) << bad;
    EXPECT_EQ(_lclose(bad), HFILE_ERROR) << bad;
  }
  TempDir dir;
  EXPECT_EQ(_lopen(dir.File("missing").c_str(), OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lopen(dir.path().c_str(), OF_READ), HFILE_ERROR);  // a folder is no file
  EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
  const HFILE f = _lcreat(dir.File("f").c_str(), 0);
  EXPECT_EQ(_llseek(f, 0, 7), HFILE_ERROR);
  EXPECT_EQ(_hread(f, nullptr, 4), HFILE_ERROR);
  EXPECT_EQ(_hread(f, buf, -1), HFILE_ERROR);
  _lclose(f);
}

TEST(Files, BackslashesAndCaseInsensitiveNames) {
  TempDir dir;
  dir.Write("placeholder", "");
  std::filesystem::create_directory(dir.File("Data"));
  dir.Write("Data/Clocks.DAT", "abc");
  const std::string dosName = dir.path() + "\\data\\CLOCKS.dat";
  const HFILE f = _lopen(dosName.c_str(), OF_READ);
  ASSERT_NE(f, HFILE_ERROR);
  char buf[4] = {};
  EXPECT_EQ(_hread(f, buf, 3), 3);
  EXPECT_STREQ(buf, "abc");
  _lclose(f);

  char resolved[512];
  ASSERT_TRUE(ResolveFilePath(dosName.c_str(), resolved, sizeof(resolved)));
  EXPECT_EQ(std::string(resolved), dir.File("Data/Clocks.DAT"));
  // A name that does not exist keeps its spelling, with '/' separators.
  ASSERT_TRUE(ResolveFilePath((dir.path() + "\\data\\New.dat").c_str(), resolved, 512));
  EXPECT_EQ(std::string(resolved), dir.File("Data/New.dat"));
  // Two names that differ only in case: no guess.
  dir.Write("Data/clocks.dat", "def");
  ASSERT_TRUE(ResolveFilePath((dir.path() + "/Data/CLOCKS.DAT").c_str(), resolved, 512));
  EXPECT_EQ(std::string(resolved), dir.File("Data/CLOCKS.DAT"));
  // A result that does not fit is refused, not cut.
  EXPECT_FALSE(ResolveFilePath(dosName.c_str(), resolved, 10));
  EXPECT_STREQ(resolved, "");
}

TEST(CurrentDirectory, SizeRulesAndChange) {
  TempDir dir;
  char before[4096];
  const DWORD n = GetCurrentDirectory(sizeof(before), before);
  ASSERT_GT(n, 0u);
  char tiny[2];
  EXPECT_EQ(GetCurrentDirectory(sizeof(tiny), tiny), n + 1);
  ASSERT_TRUE(SetCurrentDirectory(dir.path().c_str()));
  char now[4096];
  GetCurrentDirectory(sizeof(now), now);
  EXPECT_EQ(std::filesystem::path(now), std::filesystem::canonical(dir.path()));
  EXPECT_FALSE(SetCurrentDirectory(dir.File("missing").c_str()));
  ASSERT_TRUE(SetCurrentDirectory(before));
  EXPECT_EQ(GetCurrentDrive(), 2);
}

}  // namespace
