// Device-independent bitmaps made here byte by byte: decoding in every depth, the corrupt
// cases, StretchDIBits, LoadBitmap and PNG files.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win_automation.h"
#include "tests/platform/gdi/gdi_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Describes a bitmap before it is turned into bytes. Nothing checks that the fields agree: clrUsed
// is written as given even if palette has another length, and rows must already have the stored
// order and padding. Tests fill it by position, so the order of the fields matters.
struct DibLayout {
  int32_t width = 1;
  int32_t height = 1;  // negative: top-down
  uint16_t bits = 24;
  uint32_t clrUsed = 0;
  std::vector<uint32_t> palette;  // 0x00RRGGBB, written as RGBQUADs
  Bytes rows;                     // as stored, padding included
};

// Lays out header, colour table and rows without gaps, the form a bitmap resource has. Copying the
// header as it lies in memory relies on a little-endian machine, as the format stores its numbers
// low byte first.
Bytes PackedDib(const DibLayout& d) {
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = d.width;
  h.biHeight = d.height;
  h.biPlanes = 1;
  h.biBitCount = d.bits;
  h.biCompression = BI_RGB;
  h.biClrUsed = d.clrUsed;
  Bytes out(sizeof h);
  std::memcpy(out.data(), &h, sizeof h);
  for (uint32_t c : d.palette) {
    // Low byte first gives the stored order blue, green, red, zero: 0xFF0000 is written as 00 00
    // FF 00.
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(static_cast<uint8_t>(c >> 8));
    out.push_back(static_cast<uint8_t>(c >> 16));
    out.push_back(0);
  }
  out.insert(out.end(), d.rows.begin(), d.rows.end());
  return out;
}

// Distance from the info header to the rows: 40 bytes and four for each colour, so 56 for the four
// colours of FourBit. It counts the palette entries really written, not clrUsed.
size_t InfoSize(const DibLayout& d) { return 40 + 4 * d.palette.size(); }

// Puts the 14-byte file header in front of the packed form. The sizes use 14 while the copy uses
// sizeof f, so BITMAPFILEHEADER has to be declared without padding or the row offset would be
// wrong.
Bytes FileDib(const DibLayout& d) {
  const Bytes packed = PackedDib(d);
  BITMAPFILEHEADER f{};
  // Stored low byte first this is 'B', 'M', the signature of a bitmap file.
  f.bfType = 0x4D42;
  f.bfSize = static_cast<DWORD>(14 + packed.size());
  f.bfOffBits = static_cast<DWORD>(14 + InfoSize(d));
  Bytes out(sizeof f);
  std::memcpy(out.data(), &f, sizeof f);
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

// Overwrites four bytes low byte first, the way the headers store their fields. There is no range
// check: at + 3 must lie inside b.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The fixture of the 4-bit case: 3 x 2, four colours, the first stored row at the bottom.
DibLayout FourBit() {
  DibLayout d;
  d.width = 3;
  d.height = 2;
  d.bits = 4;
  d.clrUsed = 4;
  d.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  // Three 4-bit pixels take two bytes, padded to four. The first row, 01 20, reads as indices 0,
  // 1, 2 or black, red, green at the bottom; 33 30 is three times index 3, the blue top row.
  d.rows = {0x01, 0x20, 0x00, 0x00, 0x33, 0x30, 0x00, 0x00};
  return d;
}

std::vector<uint32_t> Decoded(const Bytes& file) {
  Surface s;
  // A failed decode is recorded without stopping the test, and the caller's pixel comparison still
  // runs.
  EXPECT_EQ(DecodeDIBFile(file.data(), file.size(), &s), DIB_OK);
  return s.pixels;
}

TEST(DibDecode, EveryDepthAndOrientation) {
  const uint32_t b = 0x0000FF, k = 0x000000, r = 0xFF0000, g = 0x00FF00, w = 0xFFFFFF;
  struct Case {
    const char* name;
    DibLayout layout;
    std::vector<uint32_t> pixels;  // top row first
  };
  // The highest bit is the leftmost pixel: 0x80 lights column 0, and 0x40 in the second byte
  // lights column 8 + 1 = 9.
  DibLayout oneBit{10, 1, 1, 0, {k, w}, {0x80, 0x40, 0x00, 0x00}};
  // The negative height makes the first stored row the top one, so indices 1, 2 come out as red,
  // green above black, red.
  DibLayout eightTopDown{2, -2, 8, 3, {k, r, g}, {1, 2, 0, 0, 0, 1, 0, 0}};
  DibLayout sixteen{2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}};  // 5-5-5 red, blue
  DibLayout thirtyTwo{1, 1, 32, 0, {}, {0x10, 0x20, 0x30, 0x00}};
  // One 24-bit pixel fills 3 bytes and is padded to 4. The second row stops after its 3 bytes, 7
  // in all instead of 8, and must still decode.
  DibLayout noPadOnLastRow{1, 2, 24, 0, {}, {0xFF, 0, 0, 0, 0, 0xFF, 0}};
  const Case cases[] = {
      {"4 bit", FourBit(), {b, b, b, k, r, g}},
      {"24 bit", {1, 1, 24, 0, {}, {0xFF, 0x00, 0x00, 0x00}}, {b}},
      {"1 bit", oneBit, {w, k, k, k, k, k, k, k, k, w}},
      {"8 bit top-down", eightTopDown, {r, g, k, r}},
      {"16 bit", sixteen, {r, b}},
      {"32 bit", thirtyTwo, {0x302010}},
      {"last row unpadded", noPadOnLastRow, {g, b}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each layout goes through all three entry points: a whole file, a packed block, and header
    // and rows passed separately. They have to agree on the pixels.
    EXPECT_EQ(Decoded(FileDib(c.layout)), c.pixels);
    const Bytes packed = PackedDib(c.layout);
    Surface s;
    ASSERT_EQ(DecodePackedDIB(packed.data(), packed.size(), &s), DIB_OK);
    EXPECT_EQ(s.pixels, c.pixels);
    EXPECT_EQ(s.width, c.layout.width);
    ASSERT_EQ(DecodeDIB(packed.data(), InfoSize(c.layout), packed.data() + InfoSize(c.layout),
                        c.layout.rows.size(), &s),
              DIB_OK);
    EXPECT_EQ(s.pixels, c.pixels);
  }
}

TEST(DibDecode, FileLayoutOfTheSmallestPicture) {
  const Bytes file = FileDib({1, 1, 24, 0, {}, {0xFF, 0x00, 0x00, 0x00}});
  DWORD off = 0;
  EXPECT_EQ(CheckDIBFileHeader(file.data(), file.size(), file.size(), &off), DIB_OK);
  // The file header's 14 bytes and the info header's 40 put the rows at 54, as a 24-bit picture
  // has no colour table here.
  EXPECT_EQ(off, 54u);
  int w = 0, h = 0;
  // This check takes the info block without the file header, so 14 is added to the pointer and
  // taken off the offset.
  EXPECT_EQ(CheckDIBBlocks(file.data() + 14, off - 14, file.size() - off, &w, &h), DIB_OK);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);
}

TEST(DibDecode, OldCoreHeaderWithThreeByteColours) {
  // This older header is 12 bytes long with 16-bit width and height, and its colours have no
  // fourth byte. The row byte 0x40 is binary 01 followed by zeros: a black pixel, then a white
  // one.
  Bytes core = {12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 1, 0};    // 2 x 1, 1 bit
  core.insert(core.end(), {0, 0, 0, 0xFF, 0xFF, 0xFF});  // black, white
  core.insert(core.end(), {0x40, 0, 0, 0});
  Surface s;
  ASSERT_EQ(DecodePackedDIB(core.data(), core.size(), &s), DIB_OK);
  EXPECT_EQ(s.pixels, (std::vector<uint32_t>{0x000000, 0xFFFFFF}));
}

TEST(DibDecode, CorruptFilesAreRefusedWithTheirCode) {
  // 78 bytes long: file header at 0, info header at 14, colour table at 54, rows at 70. The cases
  // below patch fields by these offsets: 10 is the row offset, 14 the header size, 18 the width,
  // 22 the height, 26 the planes, 28 the depth, 30 the compression and 46 the colour count.
  const Bytes good = FileDib(FourBit());
  struct Case {
    const char* name;
    Bytes file;
    int code;
  };
  // Copies good before changing it, so that one case cannot affect the next.
  auto mutate = [&](auto f) {
    Bytes b = good;
    f(b);
    return b;
  };
  std::vector<Case> cases = {
      {"empty", {}, DIB_ERR_TRUNCATED},
      {"short file header", Bytes(good.begin(), good.begin() + 10), DIB_ERR_TRUNCATED},
      {"signature", mutate([](Bytes& b) { b[1] = 'X'; }), DIB_ERR_SIGNATURE},
      {"offset past the end", mutate([](Bytes& b) { Put32(b, 10, 5000); }), DIB_ERR_OFFSET},
      {"offset inside the headers", mutate([](Bytes& b) { Put32(b, 10, 40); }), DIB_ERR_OFFSET},
      {"offset below the file header", mutate([](Bytes& b) { Put32(b, 10, 3); }), DIB_ERR_OFFSET},
      {"header cut short", mutate([](Bytes& b) {
         // The row offset moves to the new end as well; left at 70 it would point past the 30
         // bytes and be reported as a bad offset instead.
         b.resize(30);
         Put32(b, 10, 30);
       }),
       DIB_ERR_TRUNCATED},
      {"unknown header size", mutate([](Bytes& b) { Put32(b, 14, 20); }), DIB_ERR_HEADER},
      {"header larger than file", mutate([](Bytes& b) { Put32(b, 14, 124); }), DIB_ERR_TRUNCATED},
      {"two planes", mutate([](Bytes& b) { b[26] = 2; }), DIB_ERR_HEADER},
      {"zero width", mutate([](Bytes& b) { Put32(b, 18, 0); }), DIB_ERR_HEADER},
      {"negative width", mutate([](Bytes& b) { Put32(b, 18, 0xFFFFFFFD); }), DIB_ERR_HEADER},
      {"zero height", mutate([](Bytes& b) { Put32(b, 22, 0); }), DIB_ERR_HEADER},
      {"depth 5", mutate([](Bytes& b) { b[28] = 5; }), DIB_ERR_DEPTH},
      {"run-length coded", mutate([](Bytes& b) { Put32(b, 30, BI_RLE4); }), DIB_ERR_COMPRESSION},
      {"table larger than the block", mutate([](Bytes& b) { Put32(b, 46, 0xFFFFFFFF); }),
       DIB_ERR_PALETTE},
      {"width overflows", mutate([](Bytes& b) { Put32(b, 18, 0x7FFFFFFF); }), DIB_ERR_SIZE},
      {"height of INT_MIN", mutate([](Bytes& b) { Put32(b, 22, 0x80000000); }), DIB_ERR_SIZE},
      {"area too large", mutate([](Bytes& b) {
         // Both sides are acceptable numbers, but 30000 * 30000 is 900 million pixels. The
         // expected code is the size error although eight bytes of rows are far too few too.
         Put32(b, 18, 30000);
         Put32(b, 22, 30000);
       }),
       DIB_ERR_SIZE},
      {"height beyond the rows", mutate([](Bytes& b) { Put32(b, 22, 3); }), DIB_ERR_BITS},
      {"rows cut short", Bytes(good.begin(), good.end() - 5), DIB_ERR_BITS},
      {"index past the table", mutate([&](Bytes& b) { b[good.size() - 8] = 0x0F; }), DIB_ERR_INDEX},
  };
  for (const auto& c : cases) {
    Surface s;
    // A marker value, to show that a refused file leaves the caller's surface alone.
    s.width = 99;
    // The empty file is passed as a null pointer and must give DIB_ERR_ARGUMENT, whatever code its
    // entry carries.
    EXPECT_EQ(DecodeDIBFile(c.file.empty() ? nullptr : c.file.data(), c.file.size(), &s),
              c.file.empty() ? DIB_ERR_ARGUMENT : c.code)
        << c.name;
    EXPECT_EQ(s.width, 99) << c.name << ": out changed on error";
  }
  Surface s;
  EXPECT_EQ(DecodePackedDIB(good.data() + 14, 20, &s), DIB_ERR_TRUNCATED);
  EXPECT_EQ(DecodeDIBFile(good.data(), 10, &s), DIB_ERR_TRUNCATED);
  // The first length is the bytes at hand and the second the size of the whole file: 13 bytes
  // cannot hold the 14-byte header, however long the file is.
  EXPECT_EQ(CheckDIBFileHeader(good.data(), 13, good.size(), nullptr), DIB_ERR_TRUNCATED);
  // The 40 bytes cover the info header but none of the 16 bytes of its four colours.
  EXPECT_EQ(CheckDIBBlocks(good.data() + 14, 40, 8, nullptr, nullptr), DIB_ERR_PALETTE);
  // The two rows need 4 + 2 = 6 bytes, as the last one may leave out its padding. Five are refused
  // and six pass.
  EXPECT_EQ(CheckDIBBlocks(good.data() + 14, 56, 5, nullptr, nullptr), DIB_ERR_BITS);
  EXPECT_EQ(CheckDIBBlocks(good.data() + 14, 56, 6, nullptr, nullptr), DIB_OK);  // no last pad
  Bytes badIndex = good;
  badIndex[good.size() - 8] = 0x0F;
  // CheckDIBBlocks goes by the sizes and does not notice the index 15; CheckDIBBits looks at the
  // rows themselves and does. A caller that must rule out bad indices needs the second check.
  EXPECT_EQ(CheckDIBBlocks(badIndex.data() + 14, 56, 8, nullptr, nullptr), DIB_OK);
  EXPECT_EQ(CheckDIBBits(badIndex.data() + 14, 56, badIndex.data() + 70, 8), DIB_ERR_INDEX);
  EXPECT_EQ(CheckDIBBits(good.data() + 14, 56, good.data() + 70, 8), DIB_OK);
}

// An odd-width 4-bit row ends in the high half of a byte: that pixel is checked and drawn,
// the low half is padding whatever it holds.
TEST(DibDecode, LastPixelOfAnOddWidthFourBitRow) {
  struct Case {
    const char* name;
    uint8_t lastByte;  // of the bottom row, stored first
    int code;
  } cases[] = {
      {"index in the table", 0x30, DIB_OK},
      {"index past the table", 0xF0, DIB_ERR_INDEX},
      {"padding past the table", 0x3F, DIB_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DibLayout d = FourBit();
    // Byte 1 of the bottom row holds pixel 2 in its high half and padding in its low half: 0xF0
    // asks for colour 15 of four, while 0x3F asks for colour 3 and pads with 15.
    d.rows[1] = c.lastByte;
    const Bytes file = FileDib(d);
    const size_t info = InfoSize(d);
    EXPECT_EQ(CheckDIBBits(file.data() + 14, info, file.data() + 14 + info, d.rows.size()), c.code);
    Surface s;
    // The decoder has to come to the same verdict as CheckDIBBits above.
    ASSERT_EQ(DecodeDIBFile(file.data(), file.size(), &s), c.code);
    if (c.code == DIB_OK) EXPECT_EQ(s.pixels[5], 0x0000FFu);  // bottom row, last column
  }
}

class StretchDIBitsTest : public SurfaceTest {};

TEST_F(StretchDIBitsTest, StretchesThePictureAndCountsSourceRowsFromTheBottom) {
  const DibLayout d = FourBit();
  const Bytes packed = PackedDib(d);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(packed.data());
  const uint8_t* bits = packed.data() + InfoSize(d);
  SetStretchBltMode(dc_, COLORONCOLOR);
  // Doubles 3 x 2 to 6 x 4, so each source pixel covers a 2 x 2 block. The result is 2, the number
  // of source rows, not the 4 rows drawn.
  EXPECT_EQ(StretchDIBits(dc_, 0, 0, 6, 4, 0, 0, 3, 2, bits, info, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(PixelsOf(surface_, 0x0000FF), Box(0, 0, 5, 1));
  EXPECT_EQ(PixelsOf(surface_, kBlack), Box(0, 2, 1, 3));
  EXPECT_EQ(PixelsOf(surface_, kRed), Box(2, 2, 3, 3));
  EXPECT_EQ(PixelsOf(surface_, kGreen), Box(4, 2, 5, 3));

  // Source row 0 is the bottom row of a bottom-up picture.
  Reset(12, 12);
  // Moves the origin away from the corner, so the drawing has to follow the viewport; GetPixel
  // below takes the same logical coordinates.
  SetViewportOrg(dc_, 5, 5);
  StretchDIBits(dc_, 0, 0, 3, 1, 0, 0, 3, 1, bits, info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(GetPixel(dc_, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 1, 0), kRedRef);
  EXPECT_EQ(GetPixel(dc_, 2, 0), kGreenRef);
  // Nothing outside the three pixels may have been touched.
  EXPECT_EQ(Changed().size(), 3u);
}

TEST_F(StretchDIBitsTest, RefusesWhatItCannotDrawSafely) {
  DibLayout d = FourBit();
  // Byte 4 starts the second stored row, so just one pixel has a bad index. The whole call must
  // still return 0 and leave the surface as it was, with no part of the picture drawn.
  d.rows[4] = 0x3F;  // index 15 with a table of four
  const Bytes packed = PackedDib(d);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(packed.data());
  const uint8_t* bits = packed.data() + InfoSize(d);
  EXPECT_EQ(StretchDIBits(dc_, 0, 0, 6, 4, 0, 0, 3, 2, bits, info, DIB_RGB_COLORS, SRCCOPY), 0);
  const Bytes good = PackedDib(FourBit());
  const auto* goodInfo = reinterpret_cast<const BITMAPINFO*>(good.data());
  EXPECT_EQ(StretchDIBits(dc_, 0, 0, 6, 4, 0, 0, 3, 2, bits, goodInfo, DIB_PAL_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(dc_, 0, 0, 6, 4, 0, 0, 3, 2, nullptr, goodInfo, DIB_RGB_COLORS, SRCCOPY),
            0);
  EXPECT_TRUE(Changed().empty());
  // Huge and mirrored rectangles stay inside the surface.
  StretchDIBits(dc_, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 3, 2, good.data() + 56, goodInfo,
                DIB_RGB_COLORS, SRCCOPY);
  StretchDIBits(dc_, 11, 11, -12, -12, 5, 5, -30, 70, good.data() + 56, goodInfo, DIB_RGB_COLORS,
                SRCCOPY);
  EXPECT_EQ(surface_.pixels.size(), 144u);
}

// The nearest-pixel rule of one destination pixel, as the header states it: column dx of
// the destination rectangle takes source column xSrc + dx * wSrc / wDst, rows likewise. A
// negative size puts the rectangle on the other side of its origin; when the two sizes of
// an axis differ in sign, the axis is mirrored. A source pixel outside the picture leaves
// the destination pixel as it was.
struct StretchCase {
  // Destination origin and size, then source origin and size. Sizes may be negative, and the
  // source rows count from the top of the picture.
  int x, y, w, h, xs, ys, ws, hs;
};

// Maps position d, counted from the left or top edge of the destination, to a source position that
// may lie outside the picture. For len 20 and srcLen 7, d = 2 gives 14 / 20 = 0 and d = 19 gives
// 133 / 20 = 6. len must not be 0; the loops in ExpectedStretch do not run for a size of 0.
int NearestSource(int d, int len, int src, int srcLen) {
  bool mirror = false;
  if (len < 0) {
    len = -len;
    mirror = !mirror;
  }
  if (srcLen < 0) {
    // A negative source size reaches back from its origin: src 6 with srcLen -7 becomes the range
    // -1 to 5. Mirrored at len 7, d = 0 takes 5 and d = 6 takes -1, which the caller skips. When
    // both sizes are negative the two flips cancel out.
    src += srcLen;
    srcLen = -srcLen;
    mirror = !mirror;
  }
  // The product is taken in 64 bits so that large sizes cannot overflow before the division.
  const long long a = static_cast<long long>(d) * srcLen / len;
  return static_cast<int>(src + (mirror ? srcLen - 1 - a : a));
}

// The expected surface after stretching picture (w x h, top row first) onto before.
Surface ExpectedStretch(const Surface& before, const Surface& picture, const StretchCase& c) {
  Surface out = before;
  // A negative width puts the rectangle left of its origin: x 19 with w -20 covers columns -1 to
  // 18, leaving column 19 untouched and dropping -1 as outside the surface.
  const int x0 = c.w < 0 ? c.x + c.w : c.x;
  const int y0 = c.h < 0 ? c.y + c.h : c.y;
  for (int dy = 0; dy < std::abs(c.h); ++dy) {
    for (int dx = 0; dx < std::abs(c.w); ++dx) {
      const int x = x0 + dx, y = y0 + dy;
      if (x < 0 || y < 0 || x >= out.width || y >= out.height) continue;
      const int sx = NearestSource(dx, c.w, c.xs, c.ws);
      const int sy = NearestSource(dy, c.h, c.ys, c.hs);
      // Skipping keeps the pixel copied from before, so the comparison also catches a stretch that
      // paints where the picture has nothing.
      if (sx < 0 || sy < 0 || sx >= picture.width || sy >= picture.height) continue;
      out.pixels[static_cast<size_t>(y) * out.width + x] = SurfacePixel(picture, sx, sy);
    }
  }
  return out;
}

// 1:1, enlarging, shrinking, mirrored, partly outside the picture and partly outside the
// surface, on both axes.
const StretchCase kStretchCases[] = {
    {0, 0, 7, 5, 0, 0, 7, 5},
    {2, 1, 5, 4, 1, 1, 5, 4},
    {0, 0, 20, 15, 0, 0, 7, 5},
    {1, 2, 17, 9, 2, 1, 3, 4},
    {0, 0, 3, 2, 0, 0, 7, 5},
    {3, 3, 5, 4, 1, 0, 6, 5},
    {0, 0, 7, 5, 6, 4, -7, -5},
    {19, 0, -20, 15, 0, 0, 7, 5},
    {0, 14, 20, -15, 0, 0, 7, 5},
    {-4, -3, 30, 22, -2, -1, 9, 8},
    {5, 2, 9, 9, 4, 3, 6, 6},
    {0, 0, 1, 1, 3, 2, 1, 1},
    {2, 0, 13, 15, 0, 0, 13, 1},
    {0, 0, 20, 15, 0, 2, 7, 1},
    {-10, -10, 8, 8, 0, 0, 7, 5},
    // 1:1 copies reaching out of the picture or the surface, and with both sizes negative.
    {-3, 12, 9, 6, -2, 1, 9, 6},
    {18, 2, 6, 4, 3, -2, 6, 4},
    {10, 9, -6, -4, 6, 5, -6, -4},
    {4, 3, 5, 3, 5, 3, 5, 3},
    {3, -2, -5, 7, 4, -1, -5, 7},
};

// Gives every pixel its own colour, with the column in the red byte and the row in the green, so a
// wrong pixel in a failed comparison tells where it came from. This holds for sides up to 256.
Surface TestPicture(int w, int h) {
  Surface s;
  InitSurface(&s, w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s.pixels[static_cast<size_t>(y) * w + x] = 0x010000 * x + 0x100 * y + 7;
  return s;
}

TEST_F(StretchDIBitsTest, StretchBltFollowsTheNearestPixelRuleInEveryCase) {
  const Surface picture = TestPicture(7, 5);
  // The size must be that of the picture, whose surface is copied over the one the DC was made
  // with.
  HDC source = CreateOffscreenDC(7, 5);
  *GetDCSurface(source) = picture;
  for (int mode : {COLORONCOLOR, BLACKONWHITE}) {
    for (const StretchCase& c : kStretchCases) {
      // BLACKONWHITE combines the pixels a shrinking axis drops: only the others compare.
      if (mode != COLORONCOLOR &&
          (std::abs(c.ws) > std::abs(c.w) || std::abs(c.hs) > std::abs(c.h)))
        continue;
      Reset(20, 15);
      SetStretchBltMode(dc_, mode);
      // Taken after Reset, as the pixels a stretch must leave alone are compared with this copy.
      const Surface before = surface_;
      ASSERT_TRUE(StretchBlt(dc_, c.x, c.y, c.w, c.h, source, c.xs, c.ys, c.ws, c.hs, SRCCOPY));
      EXPECT_EQ(surface_.pixels, ExpectedStretch(before, picture, c).pixels)
          << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.xs << "," << c.ys << " "
          << c.ws << "x" << c.hs << " mode " << mode;
    }
  }
  DeleteDC(source);
}

TEST_F(StretchDIBitsTest, EveryDepthStretchesByTheNearestPixelRule) {
  // A 7 x 5 picture in each depth, bottom-up and top-down, against its own decoding.
  for (uint16_t bits : {1, 4, 8, 16, 24, 32}) {
    for (int32_t height : {5, -5}) {
      DibLayout d;
      d.width = 7;
      d.height = height;
      d.bits = bits;
      // A full table of 2, 16 or 256 colours makes any index in the generated rows valid. clrUsed
      // stays 0, which in this format means the full table for the depth.
      if (bits <= 8) {
        for (int i = 0; i < (1 << bits); ++i)
          d.palette.push_back(0x030507 * static_cast<uint32_t>(i + 1));
      }
      // Rows are padded to four bytes: at 24 bits, (7 * 24 + 31) / 32 * 4 = 24 bytes for 21 bytes
      // of pixels.
      const size_t stride = (7 * bits + 31) / 32 * 4;
      for (size_t i = 0; i < stride * 5; ++i) d.rows.push_back(static_cast<uint8_t>(i * 37 + 11));
      if (bits == 16) {
        // Clears the top bit of each 16-bit pixel, the one that 5-5-5 colour does not use.
        for (size_t i = 1; i < d.rows.size(); i += 2) d.rows[i] &= 0x7F;
      }
      const Bytes packed = PackedDib(d);
      Surface picture;
      // The decoded picture is the reference, so this test judges the stretching; the decoding
      // itself is checked against known pixels in EveryDepthAndOrientation.
      ASSERT_EQ(DecodePackedDIB(packed.data(), packed.size(), &picture), DIB_OK);
      const auto* info = reinterpret_cast<const BITMAPINFO*>(packed.data());
      const uint8_t* rows = packed.data() + InfoSize(d);
      for (const StretchCase& c : kStretchCases) {
        Reset(20, 15);
        SetStretchBltMode(dc_, COLORONCOLOR);
        const Surface before = surface_;
        // Source rows of a bottom-up picture count from its bottom row.
        const int ySrc = height > 0 ? 5 - c.ys - c.hs : c.ys;
        StretchDIBits(dc_, c.x, c.y, c.w, c.h, c.xs, ySrc, c.ws, c.hs, rows, info, DIB_RGB_COLORS,
                      SRCCOPY);
        EXPECT_EQ(surface_.pixels, ExpectedStretch(before, picture, c).pixels)
            << bits << " bits, height " << height << ", " << c.x << "," << c.y << " " << c.w << "x"
            << c.h << " from " << c.xs << "," << c.ys << " " << c.ws << "x" << c.hs;
      }
    }
  }
}

class LoadBitmapTest : public SurfaceTest {
 protected:
  void TearDown() override {
    // Runs before the base class cleans up, so the table a test registered does not carry over to
    // the next one.
    ClearResources();
    SurfaceTest::TearDown();
  }
};

TEST_F(LoadBitmapTest, LoadsResourcesByNameAndDrawsThem) {
  // The registered table reaches these bytes through pointers, so table, entries and data are
  // static and outlive the test body.
  static const Bytes packed = PackedDib(FourBit());
  // Thirty bytes end inside the 40-byte info header, so the name is found but the picture cannot
  // be decoded.
  static const Bytes broken(packed.begin(), packed.begin() + 30);
  static const RES_BITMAP bitmaps[] = {{"TESTPIC", packed.data(), packed.size()},
                                       {"BROKEN", broken.data(), broken.size()}};
  static const RESOURCE_TABLE table{nullptr, 0, nullptr, 0, nullptr, 0, bitmaps, 2, nullptr, 0};
  RegisterResources(&table);
  // Taken before the two failing loads, so the comparison at the end also shows that they leave no
  // object behind.
  const int base = GetGdiObjectCount();
  EXPECT_EQ(LoadBitmap(nullptr, "NOSUCH"), nullptr);
  EXPECT_EQ(LoadBitmap(nullptr, "broken"), nullptr);
  HBITMAP bm = LoadBitmap(nullptr, "testpic");
  ASSERT_NE(bm, nullptr);
  BITMAP info{};
  ASSERT_GT(GetObject(bm, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);

  HDC mem = CreateCompatibleDC(dc_);
  EXPECT_EQ(SetMapMode(mem, GetMapMode(dc_)), MM_TEXT);
  HGDIOBJ old = SelectObject(mem, bm);
  // The second point stands for the size; that works because the first is the origin and MM_TEXT
  // maps device units one to one.
  POINT pts[2] = {{0, 0}, {info.bmWidth, info.bmHeight}};
  DPtoLP(mem, pts, 2);
  SetStretchBltMode(dc_, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(dc_, 0, 0, 3, 2, mem, pts[0].x, pts[0].y, pts[1].x, pts[1].y, SRCCOPY));
  EXPECT_EQ(PixelsOf(surface_, 0x0000FF), Box(0, 0, 2, 0));
  EXPECT_EQ(GetPixel(dc_, 1, 1), kRedRef);
  // A bitmap has to be out of its DC before it can be deleted, so the old object goes back first.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
  EXPECT_EQ(GetGdiObjectCount(), base);
}

// Loads of one resource share their decoded pixels until one is drawn into; a resource
// whose bytes change is decoded again.
TEST_F(LoadBitmapTest, LoadedBitmapsAreTheirOwnOnceDrawnInto) {
  // Not const, since the test edits these bytes later. They must be changed in place: a resize
  // could move them away from the pointer stored in the table.
  static Bytes packed = PackedDib(FourBit());
  static const RES_BITMAP bitmaps[] = {{"SHARED", packed.data(), packed.size()}};
  static const RESOURCE_TABLE table{nullptr, 0, nullptr, 0, nullptr, 0, bitmaps, 1, nullptr, 0};
  RegisterResources(&table);
  // Reads through a DC of its own. A bitmap can be in one memory DC at a time, so it must not be
  // selected elsewhere when this is called.
  auto topLeft = [](HBITMAP bm) {
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    const COLORREF c = GetPixel(mem, 0, 0);
    SelectObject(mem, old);
    DeleteDC(mem);
    return c;
  };
  HBITMAP first = LoadBitmap(nullptr, "SHARED");
  HBITMAP second = LoadBitmap(nullptr, "SHARED");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, first);
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 0, 255));
  // The write has to give first its own copy of the pixels; second, loaded before it, and third,
  // loaded after it, must both still show blue.
  SetPixel(mem, 0, 0, RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(1, 2, 3));
  SelectObject(mem, old);
  DeleteDC(mem);
  EXPECT_EQ(topLeft(second), RGB(0, 0, 255));
  HBITMAP third = LoadBitmap(nullptr, "SHARED");
  EXPECT_EQ(topLeft(third), RGB(0, 0, 255));
  EXPECT_EQ(topLeft(first), RGB(1, 2, 3));

  // Colour 3 of the table (the top row) becomes white.
  packed[40 + 12] = packed[40 + 13] = packed[40 + 14] = 0xFF;
  // The address and length of the resource are the same as before, so the changed content is what
  // must cause the new decode. Bitmaps loaded earlier keep the old colour.
  HBITMAP changed = LoadBitmap(nullptr, "SHARED");
  EXPECT_EQ(topLeft(changed), RGB(255, 255, 255));
  EXPECT_EQ(topLeft(third), RGB(0, 0, 255));
  for (HBITMAP bm : {first, second, third, changed}) DeleteObject(bm);
}

// Returns a path under HORIV_TEST_TMP, or under the test library's directory if that is not set,
// and creates the directory when needed. The quotes let the path contain spaces. File names are
// fixed, so a later run overwrites the files of an earlier one.
std::string TempPath(const char* name) {
  const char* dir = std::getenv("HORIV_TEST_TMP");
  std::string base = dir ? dir : ::testing::TempDir();
  std::string mkdir = "mkdir -p '" + base + "'";
  EXPECT_EQ(std::system(mkdir.c_str()), 0);
  return base + "/" + name;
}

TEST(Png, RoundTripAndErrors) {
  Surface s;
  InitSurface(&s, 5, 3, 0x123456);
  // Index 7 in rows of 5 is column 2 of row 1. One pixel off the centre line, with three different
  // bytes, would expose rows or colour channels written in the wrong order.
  s.pixels[7] = 0xFEDCBA;
  const std::string path = TempPath("gdi_round_trip.png");
  ASSERT_EQ(WriteSurfacePng(&s, path.c_str()), PNG_OK);
  Surface back;
  ASSERT_EQ(ReadSurfacePng(path.c_str(), &back), PNG_OK);
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, s.pixels);

  EXPECT_EQ(ReadSurfacePng(TempPath("gdi_missing.png").c_str(), &back), PNG_ERR_OPEN);
  const std::string junk = TempPath("gdi_junk.png");
  FILE* f = std::fopen(junk.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a picture at all", f);
  std::fclose(f);
  EXPECT_EQ(ReadSurfacePng(junk.c_str(), &back), PNG_ERR_FORMAT);
  // The failed reads must leave the surface of the successful one as it was.
  EXPECT_EQ(back.width, 5);
  Surface empty;
  // A surface without pixels is refused for its size even though the path can be written.
  EXPECT_EQ(WriteSurfacePng(&empty, path.c_str()), PNG_ERR_SIZE);
  EXPECT_EQ(WriteSurfacePng(&s, "/nonexistent-dir/x.png"), PNG_ERR_OPEN);
}

}  // namespace
