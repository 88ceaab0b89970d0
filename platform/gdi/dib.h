// The decoder of device-independent bitmaps: a checked view onto a header, its colour table
// and its rows, with pixels fetched on demand. Internal to platform/gdi.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gdi {

// Little-endian fields of bitmap files and headers.
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

struct DibView {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitCount = 0;
  int colors = 0;           // usable colour-table entries (at most 256)
  uint32_t palette[256]{};  // 0x00RRGGBB
  size_t headerSize = 0;    // header and colour table
  size_t stride = 0;
  size_t bitsNeeded = 0;  // rows up to the last pixel byte of the last row
  const uint8_t* rows = nullptr;
};

// Reads the header from the first infoSize bytes of info; headerSize and bitsNeeded then say
// how many bytes of colour table and rows the picture needs, which are not looked at.
int ParseDibHeader(const uint8_t* info, size_t infoSize, DibView* view);
// Reads the header and colour table from the first infoSize bytes of info.
int ParseDibInfo(const uint8_t* info, size_t infoSize, DibView* view);
// Attaches the rows after checking their size; with checkIndices, also that every pixel's
// index lies inside the colour table.
int AttachDibBits(DibView* view, const uint8_t* bits, size_t bitsSize, bool checkIndices);
// The pixel at column x of row y counted from the top (both inside the picture).
uint32_t DibPixel(const DibView& view, int x, int y);
// The pixels at columns xs[0..n) of row y counted from the top (all inside the picture);
// xs null = columns 0..n-1.
void DibRowPixels(const DibView& view, int y, const int32_t* xs, size_t n, uint32_t* out);

}  // namespace gdi
