#include "render/picture_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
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

namespace {

// A top-down 32-bit picture whose pixel at (x, y) holds the bytes x % 256, y % 256, 0, 0.
std::vector<BYTE> Numbered(int width, int height) {
  std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(width) * height * 4, 0);
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  std::memcpy(dib.data(), &header, sizeof header);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      BYTE* p = dib.data() + sizeof header + (static_cast<size_t>(y) * width + x) * 4;
      p[0] = static_cast<BYTE>(x);
      p[1] = static_cast<BYTE>(y);
    }
  }
  return dib;
}

}  // namespace

// A picture past the bound keeps its proportions and is made of whole rows and columns of
// the original, spread evenly; one within the bound stays as it is.
TEST(PictureCache, LargePicturesAreReducedByPickingRowsAndColumns) {
  const struct {
    int width, height;
    int64_t maxPixels;
    int reducedWidth, reducedHeight;
    std::vector<std::pair<int, int>> firstPicks;  // source (x, y) of the first reduced pixels
  } cases[] = {
      {6, 4, 6, 3, 2, {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2}, {4, 2}}},
      {6, 4, 24, 6, 4, {{0, 0}, {1, 0}}},
      {250, 1, 10, 10, 1, {{0, 0}, {25, 0}, {50, 0}}},
      {3, 200, 20, 1, 20, {{0, 0}, {0, 10}, {0, 20}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.maxPixels);
    std::vector<BYTE> dib = Numbered(c.width, c.height);
    ReducePicture(&dib, c.maxPixels);
    BITMAPINFOHEADER header;
    ASSERT_GE(dib.size(), sizeof header);
    std::memcpy(&header, dib.data(), sizeof header);
    EXPECT_EQ(header.biWidth, c.reducedWidth);
    EXPECT_EQ(header.biHeight, -c.reducedHeight);
    ASSERT_EQ(dib.size(),
              sizeof header + static_cast<size_t>(c.reducedWidth) * c.reducedHeight * 4);
    for (size_t i = 0; i < c.firstPicks.size(); ++i) {
      const BYTE* p = dib.data() + sizeof header + i * 4;
      EXPECT_EQ(p[0], c.firstPicks[i].first) << i;
      EXPECT_EQ(p[1], c.firstPicks[i].second) << i;
    }
  }
}

// A picture is reduced to the smallest size in its proportions that covers both sides asked
// for, from whole rows and columns; one no larger is left as it is.
TEST(PictureCache, PicturesAreReducedToCoverTheirCell) {
  const struct {
    int width, height;
    int coverWidth, coverHeight;
    bool reduced;
    int reducedWidth, reducedHeight;
    std::vector<std::pair<int, int>> firstPicks;
  } cases[] = {
      {6, 4, 3, 2, true, 3, 2, {{0, 0}, {2, 0}, {4, 0}, {0, 2}}},
      {6, 4, 3, 1, true, 3, 2, {{0, 0}, {2, 0}, {4, 0}}},
      {6, 4, 1, 2, true, 3, 2, {{0, 0}, {2, 0}}},
      {6, 4, 6, 1, false, 6, 4, {{0, 0}, {1, 0}}},
      {6, 4, 7, 2, false, 6, 4, {{0, 0}, {1, 0}}},
      {250, 2, 10, 1, true, 125, 1, {{0, 0}, {2, 0}, {4, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to cover " << c.coverWidth
                                    << "x" << c.coverHeight);
    std::vector<BYTE> dib = Numbered(c.width, c.height);
    EXPECT_EQ(ReducePictureToCover(&dib, c.coverWidth, c.coverHeight), c.reduced);
    BITMAPINFOHEADER header;
    ASSERT_GE(dib.size(), sizeof header);
    std::memcpy(&header, dib.data(), sizeof header);
    EXPECT_EQ(header.biWidth, c.reducedWidth);
    EXPECT_EQ(header.biHeight, -c.reducedHeight);
    ASSERT_EQ(dib.size(),
              sizeof header + static_cast<size_t>(c.reducedWidth) * c.reducedHeight * 4);
    for (size_t i = 0; i < c.firstPicks.size(); ++i) {
      const BYTE* p = dib.data() + sizeof header + i * 4;
      EXPECT_EQ(p[0], c.firstPicks[i].first) << i;
      EXPECT_EQ(p[1], c.firstPicks[i].second) << i;
    }
  }
}
