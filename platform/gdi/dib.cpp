// Device-independent bitmaps: headers, colour tables and rows, every size checked against
// the bytes given before anything is read.
#include "platform/gdi/dib.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/surface.h"
#include "platform/win_gdi.h"

namespace gdi {
namespace {

bool KnownHeaderSize(uint32_t size) {
  switch (size) {
    case 12:   // BITMAPCOREHEADER
    case 40:   // BITMAPINFOHEADER
    case 52:   // with RGB masks
    case 56:   // with RGBA masks
    case 64:   // OS/2 2.x
    case 108:  // BITMAPV4HEADER
    case 124:  // BITMAPV5HEADER
      return true;
    default:
      return false;
  }
}

uint32_t Expand5(uint32_t c) { return (c << 3) | (c >> 2); }

int IndexAt(const uint8_t* row, int bitCount, int x) {
  switch (bitCount) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    default:
      return row[x];
  }
}

// The largest colour index among the first width pixels of a row of 1, 4 or 8 bits.
int MaxIndexOfRow(const uint8_t* row, int bitCount, int width) {
  int largest = 0;
  switch (bitCount) {
    case 8:
      for (int x = 0; x < width; ++x) largest = std::max<int>(largest, row[x]);
      break;
    case 4:
      for (int x = 0; x < width / 2; ++x) {
        largest = std::max({largest, row[x] >> 4, row[x] & 0xF});
      }
      if (width % 2 != 0) largest = std::max(largest, row[width / 2] >> 4);
      break;
    default:
      for (int x = 0; x < width && largest == 0; ++x) largest = IndexAt(row, bitCount, x);
      break;
  }
  return largest;
}

uint32_t Rgb(const uint8_t* p) {
  return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

uint32_t Rgb555(uint32_t p) {
  return Expand5((p >> 10) & 31) << 16 | Expand5((p >> 5) & 31) << 8 | Expand5(p & 31);
}

// Row pixels for one depth; column(i) is the picture column of output pixel i.
template <typename Column>
void RowPixels(const DibView& v, const uint8_t* row, Column column, size_t n, uint32_t* out) {
  switch (v.bitCount) {
    case 1:
      for (size_t i = 0; i < n; ++i) out[i] = v.palette[IndexAt(row, 1, column(i))];
      break;
    case 4:
      for (size_t i = 0; i < n; ++i) out[i] = v.palette[IndexAt(row, 4, column(i))];
      break;
    case 8:
      for (size_t i = 0; i < n; ++i) out[i] = v.palette[row[column(i)]];
      break;
    case 16:
      for (size_t i = 0; i < n; ++i)
        out[i] = Rgb555(Le16(row + 2 * static_cast<size_t>(column(i))));
      break;
    case 24:
      for (size_t i = 0; i < n; ++i) out[i] = Rgb(row + 3 * static_cast<size_t>(column(i)));
      break;
    default:
      for (size_t i = 0; i < n; ++i) out[i] = Rgb(row + 4 * static_cast<size_t>(column(i)));
      break;
  }
}

const uint8_t* FileRow(const DibView& v, int y) {
  const int fileRow = v.topDown ? y : v.height - 1 - y;
  return v.rows + static_cast<size_t>(fileRow) * v.stride;
}

}  // namespace

int ParseDibHeader(const uint8_t* info, size_t infoSize, DibView* view) {
  if (info == nullptr || view == nullptr) return DIB_ERR_ARGUMENT;
  if (infoSize < 4) return DIB_ERR_TRUNCATED;
  const uint32_t headerSize = Le32(info);
  if (!KnownHeaderSize(headerSize)) return DIB_ERR_HEADER;
  if (headerSize > infoSize) return DIB_ERR_TRUNCATED;
  DibView v;
  int64_t width, height;
  uint32_t planes, bitCount, clrUsed = 0;
  size_t entrySize = 4;
  if (headerSize == 12) {
    width = Le16(info + 4);
    height = Le16(info + 6);
    planes = Le16(info + 8);
    bitCount = Le16(info + 10);
    entrySize = 3;
  } else {
    width = static_cast<int32_t>(Le32(info + 4));
    height = static_cast<int32_t>(Le32(info + 8));
    planes = Le16(info + 12);
    bitCount = Le16(info + 14);
    if (Le32(info + 16) != BI_RGB) return DIB_ERR_COMPRESSION;
    clrUsed = Le32(info + 32);
  }
  if (planes != 1 || width == 0 || height == 0) return DIB_ERR_HEADER;
  if (width < 0) return DIB_ERR_HEADER;
  if (height < 0) {
    v.topDown = true;
    height = -height;
  }
  if (width > kSurfaceMaxSide || height > kSurfaceMaxSide || width * height > kSurfaceMaxPixels) {
    return DIB_ERR_SIZE;
  }
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return DIB_ERR_DEPTH;
  }
  const uint64_t maxIndexed = bitCount <= 8 ? uint64_t{1} << bitCount : 0;
  const uint64_t entries = clrUsed != 0 ? clrUsed : maxIndexed;
  const uint64_t tableBytes = entries * entrySize;  // at most 2^32 * 4: no overflow
  v.width = static_cast<int>(width);
  v.height = static_cast<int>(height);
  v.bitCount = static_cast<int>(bitCount);
  v.colors = static_cast<int>(entries < maxIndexed ? entries : maxIndexed);
  v.headerSize = headerSize + static_cast<size_t>(tableBytes);
  const uint64_t rowBits = static_cast<uint64_t>(width) * bitCount;
  v.stride = static_cast<size_t>((rowBits + 31) / 32 * 4);
  v.bitsNeeded = static_cast<size_t>(v.stride * (height - 1) + (rowBits + 7) / 8);
  *view = v;
  return DIB_OK;
}

int ParseDibInfo(const uint8_t* info, size_t infoSize, DibView* view) {
  DibView v;
  const int rc = ParseDibHeader(info, infoSize, &v);
  if (rc != DIB_OK) return rc;
  if (v.headerSize > infoSize) return DIB_ERR_PALETTE;
  const uint32_t headerSize = Le32(info);
  const size_t entrySize = headerSize == 12 ? 3 : 4;
  const uint8_t* table = info + headerSize;
  for (int i = 0; i < v.colors; ++i) {
    const uint8_t* e = table + i * entrySize;
    v.palette[i] = static_cast<uint32_t>(e[2]) << 16 | static_cast<uint32_t>(e[1]) << 8 | e[0];
  }
  *view = v;
  return DIB_OK;
}

int AttachDibBits(DibView* view, const uint8_t* bits, size_t bitsSize, bool checkIndices) {
  if (bits == nullptr) return DIB_ERR_ARGUMENT;
  if (bitsSize < view->bitsNeeded) return DIB_ERR_BITS;
  if (checkIndices && view->bitCount <= 8 && view->colors < (1 << view->bitCount)) {
    for (int y = 0; y < view->height; ++y) {
      const uint8_t* row = bits + static_cast<size_t>(y) * view->stride;
      if (MaxIndexOfRow(row, view->bitCount, view->width) >= view->colors) return DIB_ERR_INDEX;
    }
  }
  view->rows = bits;
  return DIB_OK;
}

uint32_t DibPixel(const DibView& v, int x, int y) {
  const auto column = [x](size_t) { return x; };
  uint32_t p;
  RowPixels(v, FileRow(v, y), column, 1, &p);
  return p;
}

void DibRowPixels(const DibView& v, int y, const int32_t* xs, size_t n, uint32_t* out) {
  const uint8_t* row = FileRow(v, y);
  if (xs == nullptr) {
    const auto column = [](size_t i) { return static_cast<int>(i); };
    RowPixels(v, row, column, n, out);
  } else {
    const auto column = [xs](size_t i) { return xs[i]; };
    RowPixels(v, row, column, n, out);
  }
}

}  // namespace gdi

using namespace gdi;

namespace {

int DecodeView(const DibView& view, Surface* out) {
  Surface s;
  if (!InitSurface(&s, view.width, view.height, 0)) return DIB_ERR_MEMORY;
  for (int y = 0; y < view.height; ++y) {
    DibRowPixels(view, y, nullptr, static_cast<size_t>(view.width),
                 s.pixels.data() + static_cast<size_t>(y) * view.width);
  }
  *out = std::move(s);
  return DIB_OK;
}

}  // namespace

int CheckDIBFileHeader(const void* header, size_t size, size_t fileLength, DWORD* offBits) {
  if (header == nullptr) return DIB_ERR_ARGUMENT;
  if (size < sizeof(BITMAPFILEHEADER)) return DIB_ERR_TRUNCATED;
  const uint8_t* p = static_cast<const uint8_t*>(header);
  if (p[0] != 'B' || p[1] != 'M') return DIB_ERR_SIGNATURE;
  const uint32_t off = Le32(p + 10);
  if (off < sizeof(BITMAPFILEHEADER) || off > fileLength) return DIB_ERR_OFFSET;
  if (offBits != nullptr) *offBits = off;
  return DIB_OK;
}

int MeasureDIB(const void* info, size_t size, size_t* infoSize, size_t* bitsSize) {
  DibView view;
  const int rc = ParseDibHeader(static_cast<const uint8_t*>(info), size, &view);
  if (rc != DIB_OK) return rc;
  if (infoSize != nullptr) *infoSize = view.headerSize;
  if (bitsSize != nullptr) *bitsSize = view.bitsNeeded;
  return DIB_OK;
}

int CheckDIBBlocks(const void* info, size_t infoSize, size_t bitsSize, int* width, int* height) {
  DibView view;
  int rc = ParseDibInfo(static_cast<const uint8_t*>(info), infoSize, &view);
  if (rc != DIB_OK) return rc;
  if (bitsSize < view.bitsNeeded) return DIB_ERR_BITS;
  if (width != nullptr) *width = view.width;
  if (height != nullptr) *height = view.height;
  return DIB_OK;
}

int CheckDIBBits(const void* info, size_t infoSize, const void* bits, size_t bitsSize) {
  DibView view;
  int rc = ParseDibInfo(static_cast<const uint8_t*>(info), infoSize, &view);
  if (rc != DIB_OK) return rc;
  return AttachDibBits(&view, static_cast<const uint8_t*>(bits), bitsSize, true);
}

int DecodeDIB(const void* info, size_t infoSize, const void* bits, size_t bitsSize, Surface* out) {
  if (out == nullptr) return DIB_ERR_ARGUMENT;
  DibView view;
  int rc = ParseDibInfo(static_cast<const uint8_t*>(info), infoSize, &view);
  if (rc != DIB_OK) return rc;
  rc = AttachDibBits(&view, static_cast<const uint8_t*>(bits), bitsSize, true);
  if (rc != DIB_OK) return rc;
  return DecodeView(view, out);
}

int DecodePackedDIB(const void* data, size_t size, Surface* out) {
  if (data == nullptr || out == nullptr) return DIB_ERR_ARGUMENT;
  DibView view;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  int rc = ParseDibInfo(p, size, &view);
  if (rc != DIB_OK) return rc;
  rc = AttachDibBits(&view, p + view.headerSize, size - view.headerSize, true);
  if (rc != DIB_OK) return rc;
  return DecodeView(view, out);
}

int DecodeDIBFile(const void* data, size_t size, Surface* out) {
  if (data == nullptr || out == nullptr) return DIB_ERR_ARGUMENT;
  DWORD offBits = 0;
  int rc = CheckDIBFileHeader(data, size, size, &offBits);
  if (rc != DIB_OK) return rc;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  const size_t infoAvailable = size - sizeof(BITMAPFILEHEADER);
  DibView view;
  rc = ParseDibInfo(p + sizeof(BITMAPFILEHEADER), infoAvailable, &view);
  if (rc != DIB_OK) return rc;
  if (sizeof(BITMAPFILEHEADER) + view.headerSize > offBits) return DIB_ERR_OFFSET;
  rc = AttachDibBits(&view, p + offBits, size - offBits, true);
  if (rc != DIB_OK) return rc;
  return DecodeView(view, out);
}
