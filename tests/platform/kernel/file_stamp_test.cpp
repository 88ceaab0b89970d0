#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/win.h"
#include "platform/win_automation.h"
#include "temp_dir.h"

namespace {

FILESTAMP Stamp(const std::string& path) {
  FILESTAMP stamp;
  GetFileStamp(path.c_str(), &stamp);
  return stamp;
}

// Each change on disk moves the stamp at the next look, and a look with nothing changed in
// between asks nothing of the disk.
TEST(FileStamp, FollowsEveryChangeAndAsksNothingInBetween) {
  TempDir dir;
  const std::string folder = dir.File("later");
  const std::string path = folder + "/pic.bmp";
  const struct {
    const char* change;
    std::function<void()> apply;
    bool exists;
  } steps[] = {
      {"folder missing", [] {}, false},
      {"folder and file made",
       [&] {
         std::filesystem::create_directories(folder);
         dir.Write("later/pic.bmp", "one");
       },
       true},
      {"rewritten, same size", [&] { dir.Write("later/pic.bmp", "two"); }, true},
      {"replaced by a rename",
       [&] {
         dir.Write("later/new.bmp", "three");
         std::filesystem::rename(dir.File("later/new.bmp"), path);
       },
       true},
      {"made unreadable", [&] { chmod(path.c_str(), 0); }, true},
      {"removed", [&] { std::filesystem::remove(path); }, false},
      {"made again", [&] { dir.Write("later/pic.bmp", "four"); }, true},
      {"folder moved away", [&] { std::filesystem::rename(folder, dir.File("gone")); }, false},
      {"folder back under the name",
       [&] {
         std::filesystem::create_directories(folder);
         dir.Write("later/pic.bmp", "five");
       },
       true},
  };
  FILESTAMP before = {};
  bool first = true;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    const FILESTAMP now = Stamp(path);
    EXPECT_EQ(now.exists, step.exists ? TRUE : FALSE);
    if (!first && (now.exists || before.exists)) EXPECT_FALSE(SameFileStamp(&now, &before));
    first = false;
    const DWORD lookups = GetDiskLookupCount();
    const FILESTAMP again = Stamp(path);
    EXPECT_TRUE(SameFileStamp(&again, &now));
    EXPECT_EQ(GetDiskLookupCount(), lookups);
    before = now;
  }
}

// Within a batch the changes are read at the first lookup only: one made later shows once the
// outermost batch has ended.
TEST(FileStamp, ABatchReadsTheChangesOnceAndTheNextLookAfterItSeesThem) {
  TempDir dir;
  const std::string path = dir.Write("pic.bmp", "one");
  const FILESTAMP before = Stamp(path);
  BeginFileStampBatch();
  BeginFileStampBatch();
  FILESTAMP inside = Stamp(path);
  EXPECT_TRUE(SameFileStamp(&inside, &before));
  dir.Write("pic.bmp", "longer");
  inside = Stamp(path);
  EXPECT_TRUE(SameFileStamp(&inside, &before));
  EndFileStampBatch();
  inside = Stamp(path);
  EXPECT_TRUE(SameFileStamp(&inside, &before));
  EndFileStampBatch();
  const FILESTAMP after = Stamp(path);
  EXPECT_EQ(after.size, 6);
  EXPECT_FALSE(SameFileStamp(&after, &before));
}

// A stamp names the file _lopen would open: separators and case need not match.
TEST(FileStamp, NamesWhatAHandleWouldOpen) {
  TempDir dir;
  dir.Write("Pic.bmp", "picture");
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {dir.File("Pic.bmp"), true},    {dir.File("PIC.BMP"), true}, {dir.path() + "\\pic.bmp", true},
      {dir.File("other.bmp"), false}, {dir.path(), false},  // a folder is no file
  };
  const FILESTAMP real = Stamp(dir.File("Pic.bmp"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const FILESTAMP stamp = Stamp(c.path);
    EXPECT_EQ(stamp.exists, c.exists ? TRUE : FALSE);
    if (c.exists) EXPECT_EQ(stamp.inode, real.inode);
  }
  // A new exact match takes over from the match without case.
  dir.Write("PIC.BMP", "exact");
  EXPECT_NE(Stamp(dir.File("PIC.BMP")).inode, real.inode);
}

// A link may point into a folder nobody watches: its target's changes still show.
TEST(FileStamp, ALinksTargetIsLookedAtEveryTime) {
  TempDir dir;
  dir.Write("target.bmp", "one");
  const std::string link = dir.File("link.bmp");
  std::filesystem::create_symlink(dir.File("target.bmp"), link);
  const FILESTAMP first = Stamp(link);
  EXPECT_TRUE(first.exists);
  dir.Write("target.bmp", "longer");
  const FILESTAMP second = Stamp(link);
  EXPECT_EQ(second.size, 6);
  EXPECT_FALSE(SameFileStamp(&first, &second));
}

}  // namespace
