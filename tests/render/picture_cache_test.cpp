#include "render/picture_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

FILESTAMP StampOf(uint64_t inode) {
  FILESTAMP stamp = {};
  stamp.exists = TRUE;
  stamp.inode = inode;
  return stamp;
}

bool Kept(const std::string& path, uint64_t inode) {
  KeptPicture picture;
  return FindKeptPicture(path.c_str(), StampOf(inode), &picture);
}

// The kept pictures stay within the bound by dropping the least recently drawn; a picture
// drawn again counts as recent; a stale stamp drops its copy; one larger than the bound is
// not kept at all.
TEST(PictureCache, BoundedByLeastRecentlyDrawn) {
  const size_t quarter = kPictureCacheBytes / 4;
  const std::vector<BYTE> info(40, 1);
  const std::vector<BYTE> bits(quarter + 1, 2);
  const size_t each = info.size() + bits.size();
  const size_t start = KeptPictureBytes();
  for (const char* name : {"a", "b", "c"}) {
    KeepPicture(name, StampOf(1), info.data(), info.size(), bits.data(), bits.size(), 2, 2);
  }
  EXPECT_EQ(KeptPictureBytes(), start + 3 * each);
  EXPECT_TRUE(Kept("a", 1));  // now the most recent
  KeepPicture("d", StampOf(1), info.data(), info.size(), bits.data(), bits.size(), 2, 2);
  EXPECT_LE(KeptPictureBytes(), kPictureCacheBytes);
  const struct {
    const char* name;
    bool kept;
  } expected[] = {{"a", true}, {"b", false}, {"c", true}, {"d", true}};
  for (const auto& e : expected) EXPECT_EQ(Kept(e.name, 1), e.kept) << e.name;

  EXPECT_FALSE(Kept("c", 2));  // the file changed: the copy goes
  EXPECT_FALSE(Kept("c", 1));

  const std::vector<BYTE> huge(kPictureCacheBytes + 1, 3);
  KeepPicture("huge", StampOf(1), info.data(), info.size(), huge.data(), huge.size(), 2, 2);
  EXPECT_FALSE(Kept("huge", 1));
  EXPECT_TRUE(Kept("a", 1));

  KeptPicture picture;
  ASSERT_TRUE(FindKeptPicture("d", StampOf(1), &picture));
  EXPECT_EQ(picture.info[0], 1);
  EXPECT_EQ(picture.bits[quarter], 2);
  EXPECT_EQ(picture.width, 2);
}

}  // namespace
