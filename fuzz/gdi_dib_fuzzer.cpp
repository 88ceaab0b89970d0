// Arbitrary bytes through every entry of the bitmap decoder. Blocks are copied into buffers
// of exactly their size, so that the sanitizers see any read past them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/win.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  Surface out;
  DecodeDIBFile(bytes.data(), bytes.size(), &out);
  DecodePackedDIB(bytes.data(), bytes.size(), &out);

  // The sizes a picture file's reader takes from the start of its information block.
  if (bytes.size() > 14) {
    const std::vector<uint8_t> head(bytes.begin() + 14, bytes.end());
    size_t infoSize = 0, bitsSize = 0;
    MeasureDIB(head.data(), head.size(), &infoSize, &bitsSize);
  }

  // The way a reader of a picture file splits and checks it before StretchDIBits.
  DWORD offBits = 0;
  if (CheckDIBFileHeader(bytes.data(), bytes.size(), bytes.size(), &offBits) != DIB_OK) return 0;
  const std::vector<uint8_t> info(bytes.begin() + 14, bytes.begin() + offBits);
  const std::vector<uint8_t> bits(bytes.begin() + offBits, bytes.end());
  int width = 0, height = 0;
  if (info.empty() || bits.empty() ||
      CheckDIBBlocks(info.data(), info.size(), bits.size(), &width, &height) != DIB_OK) {
    return 0;
  }
  DecodeDIB(info.data(), info.size(), bits.data(), bits.size(), &out);
  static HDC dc = CreateOffscreenDC(16, 12);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, 0, 0, 16, 12, 0, 0, width, height, bits.data(),
                reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, BLACKONWHITE);
  StretchDIBits(dc, -3, 2, 7, 30, 1, 1, width, height / 2 + 1, bits.data(),
                reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  return 0;
}
