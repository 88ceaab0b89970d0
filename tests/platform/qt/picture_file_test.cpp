// ReadPictureFile on pictures made here: bitmap files of the kinds the DIB decoder leaves
// out, PNG through the layer's own writer, JPEG and transparent PNG through Qt's writers.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QImageWriter>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/qt/qt_parts.h"
#include "platform/win.h"
#include "tests/platform/kernel/temp_dir.h"

namespace {

void Put(std::string& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// A bitmap file: masks go into a header of 52 bytes or more, else right after it.
struct Bmp {
  uint32_t headerSize;
  int32_t width;
  int32_t height;  // negative: top-down
  uint16_t bitCount;
  uint32_t compression;
  std::vector<uint32_t> masks;
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  std::string pixels;
};

std::string BmpFile(const Bmp& b) {
  std::string f(14 + b.headerSize, '\0');
  f[0] = 'B';
  f[1] = 'M';
  Put(f, 14, b.headerSize, 4);
  Put(f, 18, static_cast<uint32_t>(b.width), 4);
  Put(f, 22, static_cast<uint32_t>(b.height), 4);
  Put(f, 26, 1, 2);
  Put(f, 28, b.bitCount, 2);
  Put(f, 30, b.compression, 4);
  Put(f, 46, static_cast<uint32_t>(b.palette.size()), 4);
  for (size_t i = 0; i < b.masks.size(); ++i) {
    if (b.headerSize >= 52) {
      Put(f, 14 + 40 + 4 * i, b.masks[i], 4);
    } else {
      f.append(4, '\0');
      Put(f, f.size() - 4, b.masks[i], 4);
    }
  }
  for (uint32_t c : b.palette) {
    f.append(4, '\0');
    Put(f, f.size() - 4, c, 4);  // blue, green, red, 0
  }
  Put(f, 10, static_cast<uint32_t>(f.size()), 4);
  f += b.pixels;
  Put(f, 2, static_cast<uint32_t>(f.size()), 4);
  return f;
}

struct Decoded {
  int result = -1;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

Decoded Read(const std::string& path) {
  Decoded d;
  std::vector<BYTE> dib;
  d.result = ReadPictureFile(path.c_str(), &dib);
  if (d.result != PICTURE_OK) {
    EXPECT_TRUE(dib.empty());
    return d;
  }
  BITMAPINFOHEADER header;
  EXPECT_GE(dib.size(), sizeof header);
  std::memcpy(&header, dib.data(), sizeof header);
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biBitCount, 32);
  EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
  EXPECT_LT(header.biHeight, 0);
  d.width = header.biWidth;
  d.height = -header.biHeight;
  EXPECT_EQ(dib.size(), sizeof header + static_cast<size_t>(d.width) * d.height * 4);
  for (size_t at = sizeof header; at + 4 <= dib.size(); at += 4) {
    EXPECT_EQ(dib[at + 3], 0);
    d.pixels.push_back(static_cast<uint32_t>(dib[at + 2]) << 16 |
                       static_cast<uint32_t>(dib[at + 1]) << 8 | dib[at]);
  }
  return d;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        tolerance) {
      return false;
    }
  }
  return true;
}

// The first bytes of a PNG announcing width x height: the signature, a whole IHDR, and the
// start of an IDAT chunk whose data is missing.
std::string PngHeader(uint32_t width, uint32_t height, char depth = 8) {
  std::string chunk = "IHDR" + std::string(13, '\0');
  for (int i = 0; i < 4; ++i) {
    chunk[4 + i] = static_cast<char>(width >> (24 - 8 * i));
    chunk[8 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  chunk[12] = depth;
  chunk[13] = 2;  // RGB
  uint32_t crc = 0xFFFFFFFF;
  for (char c : chunk) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  crc = ~crc;
  std::string png = Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}) + chunk;
  for (int i = 0; i < 4; ++i) png += static_cast<char>(crc >> (24 - 8 * i));
  return png + Bytes({0, 0, 0x10, 0, 'I', 'D', 'A', 'T', 0x78, 0x9C});
}

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

}  // namespace

// Each kind decodes to the picture's own colours, rows top first: RLE through Qt, masks
// scaled by rounding (a 5-bit 16 is 132, a 6-bit 32 is 130, not the 128 and 128 of a shift).
TEST(PictureFile, BitmapKindsDecodeToTheirOwnColours) {
  const std::vector<uint32_t> rgb = {kRed, kGreen, kBlue};
  struct Case {
    const char* name;
    Bmp bmp;
    int width, height;
    std::vector<uint32_t> expected;
  };
  const Case cases[] = {
      {"rle8",
       {40,
        3,
        2,
        8,
        BI_RLE8,
        {},
        rgb,
        // bottom row: two of 0, one of 2; top row absolute 1, 0, 2; end of picture
        Bytes({2, 0, 1, 2, 0, 0, 0, 3, 1, 0, 2, 0, 0, 0, 0, 1})},
       3,
       2,
       {kGreen, kRed, kBlue, kRed, kRed, kBlue}},
      {"rle4",
       {40,
        4,
        2,
        4,
        BI_RLE4,
        {},
        rgb,
        // bottom row: four alternating 1 and 2; top row absolute 0, 1, 2, 0
        Bytes({4, 0x12, 0, 0, 0, 4, 0x01, 0x20, 0, 0, 0, 1})},
       4,
       2,
       {kRed, kGreen, kBlue, kRed, kGreen, kBlue, kGreen, kBlue}},
      {"565 bottom-up",
       {40,
        2,
        2,
        16,
        BI_BITFIELDS,
        {0xF800, 0x07E0, 0x001F},
        {},
        // bottom row: (31, 63, 31), (1, 1, 1); top row: (16, 32, 16), (0, 0, 0)
        Bytes({0xFF, 0xFF, 0x21, 0x08, 0x10, 0x84, 0, 0})},
       2,
       2,
       {0x848284, 0x000000, 0xFFFFFF, 0x080408}},
      {"555 with zero masks",
       {40, 1, 1, 16, BI_BITFIELDS, {0, 0, 0}, {}, Bytes({0x1F, 0x7C, 0, 0})},
       1,
       1,
       {0xFF00FF}},
      {"32-bit masks in a V5 header, top-down, alpha 0",
       {124,
        2,
        -2,
        32,
        BI_BITFIELDS,
        {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
        {},
        Bytes({0x11, 0x22, 0x33, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 1, 2, 3, 0x80})},
       2,
       2,
       {0x112233, 0xFF0000, 0x0000FF, 0x010203}},
      {"32-bit default masks after the header",
       {40,
        2,
        1,
        32,
        BI_BITFIELDS,
        {0xFF0000, 0x00FF00, 0x0000FF},
        {},
        Bytes({0x33, 0x22, 0x11, 0xFF, 0xFF, 0x80, 0x00, 0x00})},
       2,
       1,
       {0x112233, 0x0080FF}},
      {"32-bit default masks in a V4 header",
       {108,
        1,
        1,
        32,
        BI_BITFIELDS,
        {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000},
        {},
        Bytes({0x30, 0x20, 0x10, 0})},
       1,
       1,
       {0x102030}},
      {"10-bit channels",
       {40,
        2,
        1,
        32,
        BI_BITFIELDS,
        {0x3FF00000, 0x000FFC00, 0x000003FF},
        {},
        // (1023, 512, 0), (0, 3, 1023)
        Bytes({0x00, 0x00, 0xF8, 0x3F, 0xFF, 0x0F, 0x00, 0x00})},
       2,
       1,
       {0xFF8000, 0x0001FF}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Read(dir.Write("picture.bmp", BmpFile(c.bmp)));
    ASSERT_EQ(d.result, PICTURE_OK);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    EXPECT_EQ(d.pixels, c.expected);
  }
}

TEST(PictureFile, PngAndJpeg) {
  TempDir dir;
  // Written by the layer's own PNG writer: exact.
  Surface surface;
  ASSERT_TRUE(InitSurface(&surface, 3, 2, 0));
  surface.pixels = {kRed, kGreen, kBlue, 0x123456, 0xFFFFFF, 0x000000};
  const std::string png = dir.File("picture.png");
  ASSERT_EQ(WriteSurfacePng(&surface, png.c_str()), PNG_OK);
  Decoded d = Read(png);
  ASSERT_EQ(d.result, PICTURE_OK);
  EXPECT_EQ(d.width, 3);
  EXPECT_EQ(d.height, 2);
  EXPECT_EQ(d.pixels, surface.pixels);

  // Transparent parts show black.
  QImage clear(2, 1, QImage::Format_ARGB32);
  clear.setPixel(0, 0, qRgba(255, 255, 255, 0));
  clear.setPixel(1, 0, qRgba(0, 255, 0, 255));
  const std::string alpha = dir.File("alpha.png");
  ASSERT_TRUE(clear.save(QString::fromStdString(alpha), "png"));
  d = Read(alpha);
  ASSERT_EQ(d.result, PICTURE_OK);
  EXPECT_EQ(d.pixels, (std::vector<uint32_t>{0x000000, kGreen}));

  // A JPEG whose EXIF orientation turns it a quarter clockwise: the left half, blue, comes
  // out on top. The name says nothing: the content is what counts.
  QImage wide(32, 16, QImage::Format_RGB32);
  wide.fill(QColor(255, 0, 0));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) wide.setPixel(x, y, qRgb(0, 0, 255));
  const std::string jpeg = dir.File("photo.bmp");
  QImageWriter writer(QString::fromStdString(jpeg), "jpeg");
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  ASSERT_TRUE(writer.write(wide));
  d = Read(jpeg);
  ASSERT_EQ(d.result, PICTURE_OK);
  ASSERT_EQ(d.width, 16);
  ASSERT_EQ(d.height, 32);
  EXPECT_TRUE(Near(d.pixels[4 * 16 + 8], kBlue, 24)) << std::hex << d.pixels[4 * 16 + 8];
  EXPECT_TRUE(Near(d.pixels[27 * 16 + 8], kRed, 24)) << std::hex << d.pixels[27 * 16 + 8];
}

// A JPEG shown smaller than it is comes from its reader at the smallest halved scale that
// covers the size asked for whichever way it turns, in its own proportions and colours, and
// turned as its EXIF orientation says; asked for nothing, or for more than half of it, it
// comes whole.
TEST(PictureFile, AJpegIsDecodedAtTheScaleItIsShown) {
  TempDir dir;
  QImage wide(320, 160, QImage::Format_RGB32);
  wide.fill(QColor(255, 0, 0));
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x) wide.setPixel(x, y, qRgb(0, 0, 255));
  const std::string jpeg = dir.File("photo.jpg");
  QImageWriter writer(QString::fromStdString(jpeg), "jpeg");
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  ASSERT_TRUE(writer.write(wide));
  const struct {
    int coverWidth, coverHeight;
    bool scaled;
    int width, height;
  } cases[] = {
      {0, 0, false, 160, 320}, {40, 40, true, 40, 80}, {30, 70, true, 80, 160},
      {60, 20, true, 80, 160}, {10, 10, true, 20, 40}, {100, 100, false, 160, 320},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coverWidth << "x" << c.coverHeight);
    std::vector<BYTE> dib;
    bool scaled = !c.scaled;
    ASSERT_EQ(ReadPictureFile(jpeg.c_str(), c.coverWidth, c.coverHeight, &dib, &scaled),
              PICTURE_OK);
    EXPECT_EQ(scaled, c.scaled);
    BITMAPINFOHEADER header;
    ASSERT_GE(dib.size(), sizeof header);
    std::memcpy(&header, dib.data(), sizeof header);
    ASSERT_EQ(header.biWidth, c.width);
    ASSERT_EQ(-header.biHeight, c.height);
    ASSERT_EQ(dib.size(), sizeof header + static_cast<size_t>(c.width) * c.height * 4);
    auto at = [&](int x, int y) {
      const BYTE* p = dib.data() + sizeof header + (static_cast<size_t>(y) * c.width + x) * 4;
      return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    };
    EXPECT_TRUE(Near(at(c.width / 2, c.height / 8), kBlue, 24))
        << std::hex << at(c.width / 2, c.height / 8);
    EXPECT_TRUE(Near(at(c.width / 2, c.height * 7 / 8), kRed, 24))
        << std::hex << at(c.width / 2, c.height * 7 / 8);
  }
}

// PNG files of 16 bits a channel are read row by row into the result: the colours Qt gives
// them, within rounding, and transparent parts over black.
TEST(PictureFile, SixteenBitPngsGiveTheirColours) {
  TempDir dir;
  struct Case {
    const char* name;
    QImage::Format format;
  } cases[] = {
      {"rgba", QImage::Format_RGBA64},
      {"rgb", QImage::Format_RGBX64},
      {"grey", QImage::Format_Grayscale16},
  };
  const QRgba64 colours[] = {QRgba64::fromRgba64(0xFFFF, 0x0000, 0x8080, 0xFFFF),
                             QRgba64::fromRgba64(0x1234, 0xABCD, 0x7F7F, 0x8000),
                             QRgba64::fromRgba64(0xFFFF, 0xFFFF, 0xFFFF, 0x0000),
                             QRgba64::fromRgba64(0x0101, 0xFEFE, 0x3C3C, 0x4040)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(3, 2, QImage::Format_RGBA64);
    for (int i = 0; i < 6; ++i) image.setPixelColor(i % 3, i / 3, QColor(colours[i % 4]));
    image = image.convertToFormat(c.format);
    const std::string path = dir.File(std::string(c.name) + ".png");
    ASSERT_TRUE(image.save(QString::fromStdString(path), "png"));
    const int depth = c.format == QImage::Format_Grayscale16 ? 16 : 64;
    ASSERT_EQ(QImage(QString::fromStdString(path)).depth(), depth);
    const Decoded d = Read(path);
    ASSERT_EQ(d.result, PICTURE_OK);
    ASSERT_EQ(d.width, 3);
    ASSERT_EQ(d.height, 2);
    const QImage expected = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 6; ++i) {
      const uint32_t want = expected.pixel(i % 3, i / 3) & 0xFFFFFF;
      EXPECT_TRUE(Near(d.pixels[i], want, 1)) << i << ": " << std::hex << d.pixels[i];
    }
    // Cut short, it is refused whole.
    const std::string whole = TempDir::Read(path);
    const Decoded cut = Read(dir.Write("cut.png", whole.substr(0, whole.size() - 20)));
    EXPECT_EQ(cut.result, PICTURE_ERR_FORMAT);
  }
}

// A PNG of width x height in one colour, written a row at a time.
bool WriteLargePng(const std::string& path, int width, int height, int depth, int colorType) {
  FILE* f = fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, width, height, depth, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t channels = colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
  std::vector<png_byte> row(static_cast<size_t>(width) * channels * depth / 8, 0x5A);
  for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return fclose(f) == 0;
}

// The memory the decode of a picture adds at its peak, measured in a child so that nothing
// else counts: kilobytes, or -1.
long DecodePeakKb(const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    rusage before;
    getrusage(RUSAGE_SELF, &before);
    std::vector<BYTE> dib;
    if (ReadPictureFile(path.c_str(), &dib) != PICTURE_OK) _exit(1);
    rusage after;
    getrusage(RUSAGE_SELF, &after);
    const long kb = after.ru_maxrss - before.ru_maxrss;
    _exit(static_cast<int>(kb >> 12));  // in 4 MB steps, to fit an exit status
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 1 ? -1 : static_cast<long>(WEXITSTATUS(status)) << 12;
}

// An 8000 x 8000 picture is 256 MB decoded; the decode holds at most one copy of that size
// beside it, for 8-bit and 16-bit channels alike.
TEST(PictureFile, ALargePictureDecodesWithinTwiceItsSize) {
  TempDir dir;
  constexpr long kResultKb = 8000L * 8000 * 4 / 1024;
  struct Case {
    const char* name;
    int depth;
    int colorType;
  } cases[] = {
      {"8-bit rgba", 8, PNG_COLOR_TYPE_RGB_ALPHA},
      {"16-bit rgb", 16, PNG_COLOR_TYPE_RGB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("large.png");
    ASSERT_TRUE(WriteLargePng(path, 8000, 8000, c.depth, c.colorType));
    const long kb = DecodePeakKb(path);
    ASSERT_GT(kb, 0);
    EXPECT_LT(kb, 2 * kResultKb) << kb << " KB";
  }
}

// Pictures past the bounds are refused from their headers: none of these files holds the
// rows it announces, so a reader that went on to decode would fail otherwise.
TEST(PictureFile, BoundsAreCheckedBeforeDecoding) {
  const Bmp masks72MP = {40, 9000, 8000, 32, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}, {}, {}};
  const Bmp rle72MP = {40, 9000, 8000, 8, BI_RLE8, {}, {kRed}, Bytes({0, 1})};
  const Bmp wideMasks = {40, 40000, 1, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, {}, {}};
  struct Case {
    const char* name;
    std::string bytes;
    int result;
  };
  const Case cases[] = {
      {"png 100 MP", PngHeader(10000, 10000), PICTURE_ERR_PIXELS},
      {"png 40000 wide", PngHeader(40000, 10), PICTURE_ERR_SIDE},
      {"16-bit png 100 MP", PngHeader(10000, 10000, 16), PICTURE_ERR_PIXELS},
      {"16-bit png 40000 wide", PngHeader(40000, 10, 16), PICTURE_ERR_SIDE},
      {"16-bit png without rows", PngHeader(8000, 8000, 16), PICTURE_ERR_FORMAT},
      {"masks 72 MP", BmpFile(masks72MP), PICTURE_ERR_PIXELS},
      {"rle 72 MP", BmpFile(rle72MP), PICTURE_ERR_PIXELS},
      {"masks 40000 wide", BmpFile(wideMasks), PICTURE_ERR_SIDE},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(dir.Write("large", c.bytes)).result, c.result);
  }
  // The toolkit's readers would decode a 16-bit PNG whole at 8 bytes a pixel beside the
  // 4-byte result: past the decode memory limit at 8000 x 8000, refused before decoding.
  std::vector<uint8_t> rows = {1, 2, 3};
  int width = 0;
  int height = 0;
  const std::string wide = dir.Write("wide.png", PngHeader(8000, 8000, 16));
  EXPECT_EQ(PictureFileDecode(wide.c_str(), &width, &height, &rows), PICTURE_ERR_DECODE_MEMORY);
  EXPECT_EQ(PictureFileDecode(dir.Write("narrow.png", PngHeader(8000, 8000)).c_str(), &width,
                              &height, &rows),
            PICTURE_ERR_FORMAT);
  EXPECT_EQ(rows, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(PictureFile, UnreadableFilesAreRefused) {
  TempDir dir;
  Bmp shortRows = {40, 100, 100, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, {}, "\x01\x02"};
  Bmp scattered = {40, 1, 1, 16, BI_BITFIELDS, {0xF00F, 0x07E0, 0x0010}, {}, "\x01\x02"};
  Bmp wrongMask16 = {40, 1, 1, 16, BI_BITFIELDS, {0x1F0000, 0x07E0, 0x001F}, {}, "\x01\x02"};
  Bmp masksPastRows = {40, 1, 1, 16, BI_BITFIELDS, {0xF800}, {}, {}};
  const std::string png = PngHeader(4, 4);
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    int result;
  };
  const Case cases[] = {
      {"missing", {}, PICTURE_ERR_OPEN},
      {"text", "a few words, and no picture\n", PICTURE_ERR_FORMAT},
      {"png without rows", png, PICTURE_ERR_FORMAT},
      {"bitfields rows short", BmpFile(shortRows), PICTURE_ERR_FORMAT},
      {"mask with a gap", BmpFile(scattered), PICTURE_ERR_FORMAT},
      {"16-bit mask past 16 bits", BmpFile(wrongMask16), PICTURE_ERR_FORMAT},
      {"masks cut off", BmpFile(masksPastRows), PICTURE_ERR_FORMAT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    if (!c.bytes.empty()) dir.Write(c.name, c.bytes);
    EXPECT_EQ(Read(path).result, c.result);
  }
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Read(fifo).result, PICTURE_ERR_OPEN);
  EXPECT_EQ(Read(dir.path()).result, PICTURE_ERR_OPEN);
}
