#include "render/picture_face.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/win_automation.h"
#include "render/clock_drawing.h"
#include "render/geometry.h"
#include "render/labels.h"
#include "render/picture_cache.h"
#include "render/stretch_cache.h"
#include "tests/render/render_test_support.h"

namespace {

constexpr COLORREF kTick = 0x0000FF00;

// The suite runs twice at once (under C and under an English locale): each run has files
// of its own.
std::string TempPath(const std::string& name) {
  const char* dir = std::getenv("HORIV_TEST_TMP");
  return std::string(dir ? dir : "/tmp") + "/render-" + std::to_string(getpid()) + "-" + name;
}

// Truncates what is there, so a shorter file leaves no tail of a longer one.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Stores the low n bytes of v in little-endian order, as bitmap headers need: 54 in four bytes
// becomes 54, 0, 0, 0. The vector must already reach at + n, since nothing is grown here.
void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The file header and information header of a 2 x 2 bitmap whose rows start at offset.
void PutTwoByTwoHeaders(std::vector<uint8_t>& b, uint32_t offset, int bits, uint32_t compression) {
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 10, offset, 4);
  Put(b, 14, 40, 4);
  Put(b, 18, 2, 4);
  Put(b, 22, 2, 4);
  Put(b, 26, 1, 2);
  Put(b, 28, static_cast<uint32_t>(bits), 2);
  Put(b, 30, compression, 4);
}

// A 2 x 2 24-bit bitmap file: top row red, green; bottom row blue, white.
std::vector<uint8_t> TwoByTwo() {
  std::vector<uint8_t> b(54 + 16, 0);
  PutTwoByTwoHeaders(b, 54, 24, BI_RGB);
  Put(b, 2, static_cast<uint32_t>(b.size()), 4);
  const uint8_t rows[16] = {0xFF, 0, 0,    0xFF, 0xFF, 0xFF, 0, 0,   // bottom: blue, white, pad
                            0,    0, 0xFF, 0,    0xFF, 0,    0, 0};  // top: red, green, pad
  for (int i = 0; i < 16; ++i) b[54 + i] = rows[i];
  return b;
}

// A 2 x 2 bitmap file of a kind the picture reader decodes, showing what TwoByTwo shows:
// 8-bit RLE over a table of red, green, blue and white, or 16-bit 5-6-5 masks.
std::vector<uint8_t> TwoByTwoOfKind(uint32_t compression) {
  const bool rle = compression == BI_RLE8;
  const std::vector<uint8_t> rows =
      rle ? std::vector<uint8_t>{1, 2, 1, 3, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1}
          : std::vector<uint8_t>{0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07};
  const size_t table = rle ? 16 : 12;
  std::vector<uint8_t> b(54 + table, 0);
  PutTwoByTwoHeaders(b, static_cast<uint32_t>(b.size()), rle ? 8 : 16, compression);
  if (rle) {
    Put(b, 46, 4, 4);
    const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    for (int i = 0; i < 4; ++i) Put(b, 54 + 4 * i, colours[i], 4);
  } else {
    Put(b, 54, 0xF800, 4);
    Put(b, 58, 0x07E0, 4);
    Put(b, 62, 0x001F, 4);
  }
  b.insert(b.end(), rows.begin(), rows.end());
  Put(b, 2, static_cast<uint32_t>(b.size()), 4);
  return b;
}

// The file header and information header of a bitmap with masks of width x height, without
// its rows.
std::vector<uint8_t> MaskedHeaderOnly(int32_t width, int32_t height) {
  std::vector<uint8_t> b = TwoByTwoOfKind(BI_BITFIELDS);
  b.resize(66);
  Put(b, 18, static_cast<uint32_t>(width), 4);
  Put(b, 22, static_cast<uint32_t>(height), 4);
  return b;
}

class PictureFace : public testing::Test {
 protected:
  void SetUp() override {
    RegisterResources(&worldBitmapResources);
    SetMessageBoxHook(AutoMessageBoxRecorder);
    AutoClearMessageBoxes();
  }
  void TearDown() override {
    // Turned off here too, so a test that ends early cannot leave allocations failing for the next
    // one.
    SetAllocationFailureAfter(-1);
    SetMessageBoxHook(nullptr);
    AutoClearMessageBoxes();
  }

  // A user-picture clock in the cell (10, 10, 160, 110).
  static ClockRecord UserClock(const std::string& path) {
    // The cell is 150 x 100 with a margin of 10 on each side of a 170 x 120 canvas, so drawing
    // outside the cell can be seen.
    ClockRecord record = RecordAt(10, 10, 160, 110, STYLE_BITMAP | STYLE_12H);
    SetMemberString(record.bitmapPath, BITMAP_PATH_SIZE, path.c_str());
    return record;
  }
};

// The star field drawn into a fresh canvas, for comparison with a fallback.
std::vector<uint32_t> StarField(const ClockRecord& record) {
  // The same size as the canvases in the tests, so that the pixel vectors can be compared as a
  // whole. The record's rectangle and style shape the result; callers pass the record after its
  // fallback.
  Canvas canvas(170, 120);
  DrawPictureFace(record, canvas.dc(), nullptr, "WORLD");
  return canvas.surface().pixels;
}

}  // namespace

TEST_F(PictureFace, WorldBitmapHoldsTheListedStars) {
  const RES_BITMAP* world = FindBitmapResource("world");
  ASSERT_NE(world, nullptr);
  const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(world->dib);
  EXPECT_EQ(header->biWidth, 200);
  EXPECT_EQ(header->biHeight, 200);
  EXPECT_EQ(header->biBitCount, 4);
  // In a packed bitmap the colour table follows directly after the 40-byte header; at 4 bits per
  // pixel it has 16 entries.
  const RGBQUAD* palette = reinterpret_cast<const RGBQUAD*>(world->dib + 40);
  const uint8_t rgb[16][3] = {{0, 0, 0},       {191, 0, 0},   {0, 191, 0},   {191, 191, 0},
                              {0, 0, 191},     {191, 0, 191}, {0, 191, 191}, {192, 192, 192},
                              {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(palette[i].rgbRed, rgb[i][0]) << i;
    EXPECT_EQ(palette[i].rgbGreen, rgb[i][1]) << i;
    EXPECT_EQ(palette[i].rgbBlue, rgb[i][2]) << i;
  }
  Surface decoded;
  ASSERT_EQ(DecodePackedDIB(world->dib, world->size, &decoded), DIB_OK);
  std::map<uint32_t, int> counts;
  for (uint32_t p : decoded.pixels) ++counts[p];
  // The eight star colours add up to 96 + 75 + 34 + 30 + 11 + 8 + 1 + 1 = 256, and the rest of the
  // 200 x 200 pixels are black.
  const std::map<uint32_t, int> expected = {{0x000000, 200 * 200 - 256},
                                            {0xFFFFFF, 96},
                                            {0x00BF00, 75},
                                            {0xBF0000, 34},
                                            {0x00BFBF, 30},
                                            {0x0000FF, 11},
                                            {0xFFFF00, 8},
                                            {0xC0C0C0, 1},
                                            {0x00FFFF, 1}};
  EXPECT_EQ(counts, expected);
}

TEST_F(PictureFace, StarFieldFillsTheCellUnderABlackFramedWindow) {
  Canvas canvas(170, 120);
  const ClockRecord record = RecordAt(10, 10, 160, 110, STYLE_WORLD | STYLE_24H);
  {
    GdiBalance balance(canvas.dc());
    DrawPictureFace(record, canvas.dc(), nullptr, "WORLD");
  }
  // 150 x 100: bevel 5, inset 13, top 14, height 37: Rectangle(18, 19, 133, 57) in the cell.
  EXPECT_EQ(canvas.At(10 + 18, 10 + 30), kBlack);   // left border
  // A rectangle's right and bottom are exclusive: 133 and 57 put the border on column 132 and row
  // 56.
  EXPECT_EQ(canvas.At(10 + 132, 10 + 30), kBlack);  // right border
  EXPECT_EQ(canvas.At(10 + 60, 10 + 19), kBlack);   // top border
  EXPECT_EQ(canvas.At(10 + 60, 10 + 56), kBlack);   // bottom border
  // Inside the one-pixel border the window covers x 19..131 and y 20..55, which is 113 x 36
  // pixels.
  EXPECT_EQ(canvas.Count(kTick, 10, 10, 160, 110), (131 - 19 + 1) * (55 - 20 + 1));
  EXPECT_EQ(canvas.Bounds(kTick, 0, 0, 170, 120).left, 10 + 19);
  // The last row of the window is 10 + 55, and Bounds returns the edge after it.
  EXPECT_EQ(canvas.Bounds(kTick, 0, 0, 170, 120).bottom, 10 + 56);
  // Outside the window the picture: black sky with a few stars, nothing white left over
  // from the canvas inside the cell, nothing drawn outside it.
  const int sky = canvas.Count(kBlack, 10, 10, 160, 110);
  // Shrinking 200 x 200 to 150 x 100 keeps about 96 of the 256 star pixels, so an allowance of 200
  // leaves room for the choice of pixels in the stretch.
  EXPECT_GT(sky, 150 * 100 - (131 - 19 + 1) * (55 - 20 + 1) - 200);
  EXPECT_EQ(canvas.Count(kWhite, 0, 0, 170, 10), 170 * 10);
  EXPECT_EQ(canvas.Count(kWhite, 160, 0, 170, 120), 10 * 120);
}

TEST_F(PictureFace, UserPictureIsStretchedOverTheCell) {
  const std::string path = TempPath("2x2.bmp");
  WriteFile(path, TwoByTwo());
  Canvas canvas(170, 120);
  ClockRecord record = UserClock(path);
  const int blocks = GetLiveMemoryBlockCount();
  {
    GdiBalance balance(canvas.dc());
    EXPECT_EQ(DrawClockBackground(record, canvas.dc(), nullptr, record.bitmapPath), nullptr);
  }
  EXPECT_EQ(GetLiveMemoryBlockCount(), blocks);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(record.style, STYLE_BITMAP | STYLE_12H);
  // Quadrants of 75 x 50 pixels, without blending.
  EXPECT_EQ(canvas.At(10 + 5, 10 + 5), 0x000000FFu);  // red
  EXPECT_EQ(canvas.At(10 + 74, 10 + 5), 0x000000FFu);
  EXPECT_EQ(canvas.At(10 + 75, 10 + 5), 0x0000FF00u);  // green
  EXPECT_EQ(canvas.At(10 + 5, 10 + 95), 0x00FF0000u);  // blue
  EXPECT_EQ(canvas.At(10 + 149, 10 + 99), kWhite);
  EXPECT_EQ(canvas.At(10 + 60, 10 + 30), kTick);  // the digit window on top
  EXPECT_EQ(canvas.At(10 + 18, 10 + 30), kBlack);
}

// PNG and the bitmap kinds of today are drawn as the old kinds are, and kept as they are:
// the next drawing of an unchanged file decodes nothing.
TEST_F(PictureFace, PicturesOfTodayAreStretchedOverTheCellAndKept) {
  const std::string png = TempPath("2x2.png");
  Surface surface;
  ASSERT_TRUE(InitSurface(&surface, 2, 2, 0));
  surface.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  ASSERT_EQ(WriteSurfacePng(&surface, png.c_str()), PNG_OK);
  const std::string rle = TempPath("2x2-rle.bmp");
  WriteFile(rle, TwoByTwoOfKind(BI_RLE8));
  const std::string masks = TempPath("2x2-565.bmp");
  WriteFile(masks, TwoByTwoOfKind(BI_BITFIELDS));
  for (const std::string& path : {png, rle, masks}) {
    SCOPED_TRACE(path);
    AutoClearMessageBoxes();
    Canvas canvas(170, 120);
    ClockRecord record = UserClock(path);
    {
      GdiBalance balance(canvas.dc());
      EXPECT_EQ(DrawClockBackground(record, canvas.dc(), nullptr, record.bitmapPath), nullptr);
    }
    EXPECT_TRUE(AutoMessageBoxes().empty());
    EXPECT_EQ(record.style, STYLE_BITMAP | STYLE_12H);
    EXPECT_EQ(canvas.At(10 + 5, 10 + 5), 0x000000FFu);   // red
    EXPECT_EQ(canvas.At(10 + 75, 10 + 5), 0x0000FF00u);  // green
    EXPECT_EQ(canvas.At(10 + 5, 10 + 95), 0x00FF0000u);  // blue
    EXPECT_EQ(canvas.At(10 + 149, 10 + 99), kWhite);
    EXPECT_EQ(canvas.At(10 + 60, 10 + 30), kTick);
    FILESTAMP stamp = {};
    ASSERT_TRUE(GetFileStamp(path.c_str(), &stamp));
    KeptPicture kept;
    ASSERT_TRUE(FindKeptPicture(path.c_str(), stamp, &kept));
    EXPECT_EQ(kept.width, 2);
    EXPECT_EQ(kept.height, 2);
  }
}

// The face draws the star field and reports the message; the clock and the screen are left
// to the caller (the fall-back and the box are the display's, tests/display).
TEST_F(PictureFace, UnusablePicturesDrawTheStarFieldAndReportTheirMessage) {
  std::vector<uint8_t> badOffset = TwoByTwo();
  Put(badOffset, 10, 5000, 4);
  std::vector<uint8_t> insideHeaders = TwoByTwo();
  Put(insideHeaders, 10, 20, 4);
  std::vector<uint8_t> shortPixels = TwoByTwo();
  shortPixels.resize(54 + 10);
  std::vector<uint8_t> shortInfo = TwoByTwo();
  Put(shortInfo, 14, 200, 4);  // a header that claims more than the block holds
  const std::string text = "just some text, not a picture\n";
  // 8 bits per pixel with a colour table of two entries, one pixel naming entry 9.
  std::vector<uint8_t> pastTable(62 + 8, 0);
  pastTable[0] = 'B';
  pastTable[1] = 'M';
  Put(pastTable, 10, 62, 4);
  Put(pastTable, 14, 40, 4);
  Put(pastTable, 18, 2, 4);
  Put(pastTable, 22, 2, 4);
  Put(pastTable, 26, 1, 2);
  Put(pastTable, 28, 8, 2);
  Put(pastTable, 46, 2, 4);
  pastTable[62 + 1] = 9;

  // 24 bits per pixel, 9000 x 8000, without its rows.
  std::vector<uint8_t> largeRgb = TwoByTwo();
  largeRgb.resize(54);
  Put(largeRgb, 18, 9000, 4);
  Put(largeRgb, 22, 8000, 4);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"missing.bmp", {}, "Error Open File Bitmap File!"},
      {"text.bmp", std::vector<uint8_t>(text.begin(), text.end()), "File is not a bitmap file!"},
      {"offset.bmp", badOffset, "File is not a bitmap file!"},
      {"inside.bmp", insideHeaders, "File is not a bitmap file!"},
      {"pixels.bmp", shortPixels, "File is not a bitmap file!"},
      {"info.bmp", shortInfo, "File is not a bitmap file!"},
      {"tiny.bmp", {'B', 'M', 0}, "File is not a bitmap file!"},
      {"index.bmp", pastTable, "File is not a bitmap file!"},
      {"broken.png",
       {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8},
       "File is not a bitmap file!"},
      {"large.bmp", MaskedHeaderOnly(9000, 8000),
       "The picture is too large to show (more than 64 megapixels)!"},
      {"wide.bmp", MaskedHeaderOnly(40000, 1),
       "The picture is too large to show (more than 32767 pixels wide or high)!"},
      {"large-rgb.bmp", largeRgb, "The picture is too large to show (more than 64 megapixels)!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TempPath(c.name);
    std::remove(path.c_str());
    if (!c.bytes.empty()) WriteFile(path, c.bytes);
    AutoClearMessageBoxes();
    Canvas canvas(170, 120);
    ClockRecord record = UserClock(path);
    const int blocks = GetLiveMemoryBlockCount();
    const char* fault = nullptr;
    {
      GdiBalance balance(canvas.dc());
      fault = DrawClockBackground(record, canvas.dc(), nullptr, record.bitmapPath);
    }
    EXPECT_EQ(GetLiveMemoryBlockCount(), blocks);
    ASSERT_NE(fault, nullptr);
    EXPECT_STREQ(fault, c.message);
    EXPECT_TRUE(AutoMessageBoxes().empty());
    EXPECT_EQ(record.style, STYLE_BITMAP | STYLE_12H);
    EXPECT_STREQ(record.bitmapPath, path.c_str());
    Canvas stars(170, 120);
    DrawPictureFace(record, stars.dc(), nullptr, "WORLD");
    DrawLabels(record, stars.dc());
    EXPECT_TRUE(SameSurface(canvas.surface(), stars.surface()));
  }
}

// A picture is read only as far as its headers say: the rows after a gap at bfOffBits, and
// nothing of a huge file beyond them (here 1 GiB of holes behind a 2 x 2 picture).
TEST_F(PictureFace, OnlyTheBytesTheHeadersNeedAreRead) {
  std::vector<uint8_t> gap = TwoByTwo();
  gap.insert(gap.begin() + 54, 100, 0xEE);
  Put(gap, 10, 154, 4);
  const std::string gapPath = TempPath("gap.bmp");
  WriteFile(gapPath, gap);
  const std::string hugePath = TempPath("huge.bmp");
  WriteFile(hugePath, TwoByTwo());
  ASSERT_EQ(truncate(hugePath.c_str(), off_t{1} << 30), 0);

  for (const std::string& path : {gapPath, hugePath}) {
    SCOPED_TRACE(path);
    AutoClearMessageBoxes();
    Canvas canvas(170, 120);
    ClockRecord record = UserClock(path);
    rusage before;
    getrusage(RUSAGE_SELF, &before);
    EXPECT_EQ(DrawClockBackground(record, canvas.dc(), nullptr, record.bitmapPath), nullptr);
    rusage after;
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes taken by one drawing";
    EXPECT_TRUE(AutoMessageBoxes().empty());
    EXPECT_EQ(canvas.At(10 + 5, 10 + 5), 0x000000FFu);  // red
    EXPECT_EQ(canvas.At(10 + 149, 10 + 99), kWhite);
  }
  std::remove(hugePath.c_str());
}

// A path from a shared configuration may name a FIFO: refused at once, never waited on.
TEST_F(PictureFace, AFifoIsRefusedWithoutWaiting) {
  const std::string path = TempPath("fifo.bmp");
  std::remove(path.c_str());
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  Canvas canvas(170, 120);
  ClockRecord record = UserClock(path);
  const char* fault = DrawClockBackground(record, canvas.dc(), nullptr, record.bitmapPath);
  ASSERT_NE(fault, nullptr);
  EXPECT_STREQ(fault, "Error Open File Bitmap File!");
  std::remove(path.c_str());
}

TEST_F(PictureFace, FallbackShowsTheStarField) {
  Canvas canvas(170, 120);
  ClockRecord record = UserClock(TempPath("nowhere.bmp"));
  EXPECT_NE(DrawUserPictureFace(record, canvas.dc(), nullptr, record.bitmapPath), nullptr);
  EXPECT_EQ(canvas.surface().pixels, StarField(record));
}

TEST_F(PictureFace, OutOfMemoryMessages) {
  const std::string path = TempPath("memory.bmp");
  WriteFile(path, TwoByTwo());
  const char* messages[] = {"Fail to Allocate MEM for hbmpf!", "No Memory for hbmpi!",
                            "No Memory for buffer!"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(messages[i]);
    AutoClearMessageBoxes();
    Canvas canvas(170, 120);
    ClockRecord record = UserClock(path);
    const int blocks = GetLiveMemoryBlockCount();
    SetAllocationFailureAfter(i);
    const char* fault = DrawUserPictureFace(record, canvas.dc(), nullptr, record.bitmapPath);
    SetAllocationFailureAfter(-1);
    EXPECT_EQ(GetLiveMemoryBlockCount(), blocks);
    ASSERT_NE(fault, nullptr);
    EXPECT_STREQ(fault, messages[i]);
    EXPECT_TRUE(AutoMessageBoxes().empty());
  }
}

TEST_F(PictureFace, DamagedFilesAreRefusedOrDrawnWithinTheirBlocks) {
  // Header fields and lengths of a real 8-bit picture changed at random: every file is either
  // drawn or refused with a message, and nothing is left allocated. Under the sanitizers a
  // read past a block fails the test.
  std::ifstream in(std::string(std::getenv("HORIV_SOURCE_DATA_DIR")) + "/stars.bmp",
                   std::ios::binary);
  const std::vector<uint8_t> original((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
  ASSERT_GT(original.size(), 1078u);
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  const std::string path = TempPath("damaged.bmp");
  for (int i = 0; i < 120; ++i) {
    std::vector<uint8_t> bytes = original;
    for (int k = 0; k < 3; ++k) bytes[next() % 60] = static_cast<uint8_t>(next());
    if (i % 3 == 0) bytes.resize(next() % bytes.size());
    WriteFile(path, bytes);
    AutoClearMessageBoxes();
    Canvas canvas(170, 120);
    ClockRecord record = UserClock(path);
    const int blocks = GetLiveMemoryBlockCount();
    const char* fault = nullptr;
    {
      GdiBalance balance(canvas.dc());
      fault = DrawUserPictureFace(record, canvas.dc(), nullptr, record.bitmapPath);
    }
    EXPECT_EQ(GetLiveMemoryBlockCount(), blocks);
    EXPECT_TRUE(AutoMessageBoxes().empty());
    if (fault != nullptr) EXPECT_EQ(canvas.surface().pixels, StarField(record));
  }
}

// A picture is drawn from the copy kept of it while its file is as it was; each change on
// disk shows at the next drawing, and a file gone falls back as one never there.
TEST_F(PictureFace, AnEditedPictureShowsAtTheNextDrawing) {
  const std::string path = TempPath("edited.bmp");
  std::vector<uint8_t> greenFirst = TwoByTwo();
  greenFirst[54 + 9] = 0xFF;  // the top row's first pixel turns from red to green
  greenFirst[54 + 10] = 0;
  const struct {
    const char* change;
    const std::vector<uint8_t>* bytes;  // null: the file is removed
    COLORREF topLeft;
    const char* message;
  } steps[] = {
      {"first drawing", nullptr, 0x000000FFu, nullptr},
      {"unchanged", nullptr, 0x000000FFu, nullptr},
      {"rewritten, same size", &greenFirst, 0x0000FF00u, nullptr},
      {"removed", nullptr, 0x00000000u, "Error Open File Bitmap File!"},
  };
  WriteFile(path, TwoByTwo());
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    if (step.bytes != nullptr) WriteFile(path, *step.bytes);
    if (step.message != nullptr) std::remove(path.c_str());
    AutoClearMessageBoxes();
    Canvas canvas(170, 120);
    ClockRecord record = UserClock(path);
    const char* fault = DrawUserPictureFace(record, canvas.dc(), nullptr, record.bitmapPath);
    EXPECT_TRUE(AutoMessageBoxes().empty());
    if (step.message == nullptr) {
      EXPECT_EQ(fault, nullptr);
      EXPECT_EQ(canvas.At(10 + 5, 10 + 5), step.topLeft);
      EXPECT_EQ(canvas.At(10 + 149, 10 + 99), kWhite);
    } else {
      ASSERT_NE(fault, nullptr);
      EXPECT_STREQ(fault, step.message);
      EXPECT_EQ(canvas.surface().pixels, StarField(record));
    }
  }
}

// Cells of one size share one stretch of a picture: a paint of star fields and user pictures
// in cells of two sizes shows what each cell shows when drawn alone into a fresh canvas.
TEST_F(PictureFace, CellsOfOneSizeShowTheirOwnPictureStretchedAsAlone) {
  const std::string path = TempPath("shared.bmp");
  WriteFile(path, TwoByTwo());
  const struct {
    RECT cell;
    bool user;
  } cells[] = {
      {{10, 10, 160, 110}, true},   {{170, 10, 320, 110}, false}, {{10, 120, 111, 201}, true},
      {{170, 120, 320, 220}, true}, {{10, 230, 160, 330}, false}, {{170, 230, 271, 311}, false},
      {{330, 10, 480, 110}, true},  {{330, 120, 480, 201}, true}, {{330, 230, 480, 311}, false},
  };
  auto draw = [&](HDC dc, const RECT& cell, bool user) {
    ClockRecord record = UserClock(path);
    record.rect = {static_cast<int16_t>(cell.left), static_cast<int16_t>(cell.top),
                   static_cast<int16_t>(cell.right), static_cast<int16_t>(cell.bottom)};
    if (user) {
      DrawUserPictureFace(record, dc, nullptr, record.bitmapPath);
    } else {
      DrawPictureFace(record, dc, nullptr, "WORLD");
    }
  };
  DropKeptStretches();
  Canvas paint(490, 340);
  {
    GdiBalance balance(paint.dc());
    for (const auto& c : cells) draw(paint.dc(), c.cell, c.user);
  }
  EXPECT_TRUE(AutoMessageBoxes().empty());
  // The 101-pixel-wide cell takes the picture's second column from its 52nd pixel on; one
  // 150 pixels wide does from its 76th. The 81-pixel-high one takes its second row from its
  // 42nd pixel on.
  EXPECT_EQ(paint.At(330 + 5, 120 + 40), 0x000000FFu);
  EXPECT_EQ(paint.At(330 + 5, 120 + 41), 0x00FF0000u);
  EXPECT_EQ(paint.At(10 + 50, 120 + 5), 0x000000FFu);
  EXPECT_EQ(paint.At(10 + 51, 120 + 5), 0x0000FF00u);
  EXPECT_EQ(paint.At(170 + 74, 120 + 5), 0x000000FFu);
  EXPECT_EQ(paint.At(170 + 75, 120 + 5), 0x0000FF00u);

  Canvas alone(490, 340);
  for (const auto& c : cells) {
    DropKeptStretches();
    Canvas fresh(490, 340);
    draw(fresh.dc(), c.cell, c.user);
    BitBlt(alone.dc(), c.cell.left, c.cell.top, c.cell.right - c.cell.left,
           c.cell.bottom - c.cell.top, fresh.dc(), c.cell.left, c.cell.top, SRCCOPY);
  }
  EXPECT_TRUE(SameSurface(paint.surface(), alone.surface()));
}

// A picture rewritten in place gets a new identity: cells of a size drawn before show the
// new picture, not the stretch kept of the old one.
TEST_F(PictureFace, AnEditedPictureIsNotDrawnFromTheOldStretch) {
  const std::string path = TempPath("edited-stretch.bmp");
  std::vector<uint8_t> greenFirst = TwoByTwo();
  greenFirst[54 + 9] = 0xFF;  // the top row's first pixel turns from red to green
  greenFirst[54 + 10] = 0;
  const struct {
    const std::vector<uint8_t>* bytes;  // null: the file as it was
    COLORREF topLeft;
  } steps[] = {{nullptr, 0x000000FFu},
               {nullptr, 0x000000FFu},
               {&greenFirst, 0x0000FF00u},
               {nullptr, 0x0000FF00u}};
  WriteFile(path, TwoByTwo());
  for (const auto& step : steps) {
    if (step.bytes != nullptr) WriteFile(path, *step.bytes);
    Canvas canvas(170, 120);
    ClockRecord record = UserClock(path);
    DrawUserPictureFace(record, canvas.dc(), nullptr, record.bitmapPath);
    EXPECT_EQ(canvas.At(10 + 5, 10 + 5), step.topLeft);
    EXPECT_EQ(canvas.At(10 + 75, 10 + 5), 0x0000FF00u);
    EXPECT_EQ(canvas.At(10 + 149, 10 + 99), kWhite);
  }
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

// A picture larger than its cell is kept at the size that covers the cell, in its own
// proportions, and shows what the whole picture shows there; the grid's neighbour a pixel
// larger draws from that copy, a larger cell reads it again, with room to grow, and the
// smaller cell then draws from that copy without reading.
TEST_F(PictureFace, LargePicturesAreKeptAtTheSizeTheirCellsShow) {
  // Six blocks of 200 x 200 pixels in three columns and two rows.
  const COLORREF blocks[2][3] = {{0x0000FF, 0x00FF00, 0xFF0000}, {0xFFFF00, 0x00FFFF, 0xFF00FF}};
  const std::string path = TempPath("blocks.png");
  Surface surface;
  ASSERT_TRUE(InitSurface(&surface, 600, 400, 0));
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 600; ++x) {
      const COLORREF c = blocks[y / 200][x / 200];
      surface.pixels[y * 600 + x] = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
  }
  ASSERT_EQ(WriteSurfacePng(&surface, path.c_str()), PNG_OK);
  FILESTAMP stamp = {};
  ASSERT_TRUE(GetFileStamp(path.c_str(), &stamp));
  const struct {
    const char* what;
    RECT cell;
    int keptWidth, keptHeight;
    bool readAgain;
  } steps[] = {
      {"a cell of 150 x 100", {10, 10, 160, 110}, 150, 100, true},
      {"its neighbour of 151 x 101", {10, 10, 161, 111}, 150, 100, false},
      {"a cell of 300 x 200", {10, 10, 310, 210}, 450, 300, true},
      {"the first cell again", {10, 10, 160, 110}, 450, 300, false},
  };
  uint64_t lastId = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    Canvas canvas(s.cell.right + 10, s.cell.bottom + 10);
    ClockRecord record = UserClock(path);
    record.rect = {static_cast<int16_t>(s.cell.left), static_cast<int16_t>(s.cell.top),
                   static_cast<int16_t>(s.cell.right), static_cast<int16_t>(s.cell.bottom)};
    DrawUserPictureFace(record, canvas.dc(), nullptr, record.bitmapPath);
    EXPECT_TRUE(AutoMessageBoxes().empty());
    KeptPicture kept;
    ASSERT_TRUE(FindKeptPicture(path.c_str(), stamp, &kept));
    EXPECT_EQ(kept.width, s.keptWidth);
    EXPECT_EQ(kept.height, s.keptHeight);
    EXPECT_TRUE(kept.reduced);
    EXPECT_EQ(kept.id != lastId, s.readAgain);
    lastId = kept.id;
    const int w = s.cell.right - s.cell.left, h = s.cell.bottom - s.cell.top;
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 3; ++column) {
        // The block's corners, a pixel in from its edges in the cell.
        const int x0 = s.cell.left + column * w / 3 + 1,
                  x1 = s.cell.left + (column + 1) * w / 3 - 2;
        const int y0 = s.cell.top + row * h / 2 + 1, y1 = s.cell.top + (row + 1) * h / 2 - 2;
        const COLORREF want = blocks[row][column];
        for (const int y : {y0, y1}) {
          for (const int x : {x0, x1}) {
            const COLORREF got = canvas.At(x, y);
            if (got != kTick && got != kBlack) EXPECT_EQ(got, want) << x << "," << y;
          }
        }
      }
    }
  }
}

namespace {

// A bottom-up (or top-down) uncompressed bitmap file of width x height at bitCount bits a
// pixel: 24 and 32 bits store colour(x, y) itself, the others the index index(x, y) into the
// colour table.
template <typename Pixel>
std::vector<uint8_t> PlainBitmap(int width, int height, int bitCount, bool topDown,
                                 const std::vector<COLORREF>& table, Pixel pixel) {
  const size_t stride = static_cast<size_t>((width * bitCount + 31) / 32) * 4;
  const uint32_t offset = static_cast<uint32_t>(54 + 4 * table.size());
  std::vector<uint8_t> b(offset + stride * static_cast<size_t>(height), 0);
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<uint32_t>(b.size()), 4);
  Put(b, 10, offset, 4);
  Put(b, 14, 40, 4);
  Put(b, 18, static_cast<uint32_t>(width), 4);
  Put(b, 22, static_cast<uint32_t>(topDown ? -height : height), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, static_cast<uint32_t>(bitCount), 2);
  Put(b, 46, static_cast<uint32_t>(table.size()), 4);
  for (size_t i = 0; i < table.size(); ++i) {
    const COLORREF c = table[i];
    Put(b, 54 + 4 * i, (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF), 4);
  }
  for (int y = 0; y < height; ++y) {
    uint8_t* row = &b[offset + stride * static_cast<size_t>(topDown ? y : height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      const uint32_t v = pixel(x, y);
      if (bitCount >= 24) {
        const COLORREF c = v;
        row[x * (bitCount / 8)] = static_cast<uint8_t>(c >> 16);
        row[x * (bitCount / 8) + 1] = static_cast<uint8_t>(c >> 8);
        row[x * (bitCount / 8) + 2] = static_cast<uint8_t>(c);
      } else {
        const int perByte = 8 / bitCount;
        row[x / perByte] =
            static_cast<uint8_t>(row[x / perByte] | v << (8 - bitCount * (x % perByte + 1)));
      }
    }
  }
  return b;
}

}  // namespace

// An uncompressed bitmap file larger than its cell is kept, as the other pictures, at the size
// that covers the cell, in its own format, and shows what the whole picture shows there.
TEST_F(PictureFace, LargePlainBitmapsAreKeptAtTheSizeTheirCellsShow) {
  // Blocks of 200 x 200 pixels in three columns and two rows; with two colours, a chequer.
  const COLORREF six[6] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0x00FFFF, 0xFF00FF};
  const std::vector<COLORREF> table(six, six + 6);
  const auto block = [](int x, int y) { return static_cast<uint32_t>(y / 200 * 3 + x / 200); };
  const auto chequer = [](int x, int y) { return static_cast<uint32_t>((y / 200 + x / 200) % 2); };
  const auto colour = [&](int x, int y) { return six[block(x, y)]; };
  const struct {
    const char* what;
    int bitCount;
    bool topDown;
    bool twoColours;
  } kinds[] = {
      {"1 bit", 1, false, true},     {"4 bits", 4, false, false},
      {"8 bits", 8, false, false},   {"8 bits, top row first", 8, true, false},
      {"24 bits", 24, false, false}, {"32 bits, top row first", 32, true, false},
  };
  const RECT cell = {10, 10, 160, 110};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    const std::string path =
        TempPath("plain-" + std::to_string(k.bitCount) + (k.topDown ? "-top" : "") + ".bmp");
    if (k.bitCount >= 24) {
      WriteFile(path, PlainBitmap(600, 400, k.bitCount, k.topDown, {}, colour));
    } else if (k.twoColours) {
      WriteFile(path, PlainBitmap(600, 400, k.bitCount, k.topDown, {six[0], six[1]}, chequer));
    } else {
      WriteFile(path, PlainBitmap(600, 400, k.bitCount, k.topDown, table, block));
    }
    Canvas canvas(170, 120);
    ClockRecord record = UserClock(path);
    EXPECT_EQ(DrawUserPictureFace(record, canvas.dc(), nullptr, record.bitmapPath), nullptr);
    FILESTAMP stamp = {};
    ASSERT_TRUE(GetFileStamp(path.c_str(), &stamp));
    KeptPicture kept;
    ASSERT_TRUE(FindKeptPicture(path.c_str(), stamp, &kept));
    EXPECT_EQ(kept.width, 150);
    EXPECT_EQ(kept.height, 100);
    EXPECT_TRUE(kept.reduced);
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 3; ++column) {
        const COLORREF want = k.twoColours ? six[(row + column) % 2] : six[row * 3 + column];
        const int x0 = cell.left + column * 50 + 1, x1 = cell.left + (column + 1) * 50 - 2;
        const int y0 = cell.top + row * 50 + 1, y1 = cell.top + (row + 1) * 50 - 2;
        for (const int y : {y0, y1}) {
          for (const int x : {x0, x1}) {
            const COLORREF got = canvas.At(x, y);
            if (got != kTick && got != kBlack) EXPECT_EQ(got, want) << x << "," << y;
          }
        }
      }
    }
  }
}
