#include "render/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <new>
#include <string>
#include <vector>

namespace {

struct Kept {
  std::string path;
  FILESTAMP stamp;
  std::vector<BYTE> info;
  std::vector<BYTE> bits;
  int width;
  int height;
  uint64_t id;
  bool reduced;
};

// Most recently drawn first.
std::list<Kept> kept;
size_t keptBytes = 0;
uint64_t lastId = 0;

size_t Bytes(const Kept& k) { return k.info.size() + k.bits.size(); }

std::list<Kept>::iterator Find(const char* path) {
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->path == path) return it;
  }
  return kept.end();
}

void Drop(std::list<Kept>::iterator it) {
  keptBytes -= Bytes(*it);
  kept.erase(it);
}

}  // namespace

bool FindKeptPicture(const char* path, const FILESTAMP& stamp, KeptPicture* picture) {
  const auto it = Find(path);
  if (it == kept.end()) return false;
  if (!SameFileStamp(&it->stamp, &stamp)) {
    Drop(it);
    return false;
  }
  kept.splice(kept.begin(), kept, it);
  *picture = {it->info.data(), it->bits.data(), it->width, it->height, it->id, it->reduced};
  return true;
}

void KeepPicture(const char* path, const FILESTAMP& stamp, const void* info, size_t infoSize,
                 const void* bits, size_t bitsSize, int width, int height, bool reduced) {
  const auto old = Find(path);
  if (old != kept.end()) Drop(old);
  if (infoSize + bitsSize > kPictureCacheBytes) return;
  while (!kept.empty() && keptBytes + infoSize + bitsSize > kPictureCacheBytes) {
    Drop(std::prev(kept.end()));
  }
  const BYTE* i = static_cast<const BYTE*>(info);
  const BYTE* b = static_cast<const BYTE*>(bits);
  kept.push_front({path, stamp, std::vector<BYTE>(i, i + infoSize),
                   std::vector<BYTE>(b, b + bitsSize), width, height, ++lastId, reduced});
  keptBytes += infoSize + bitsSize;
}

size_t KeptPictureBytes() { return keptBytes; }

namespace {

// The picture's header and size, when dib holds all its rows; false otherwise.
bool Measure(const std::vector<BYTE>& dib, BITMAPINFOHEADER* header, int64_t* width,
             int64_t* height) {
  if (dib.size() < sizeof *header) return false;
  std::memcpy(header, dib.data(), sizeof *header);
  *width = header->biWidth;
  *height = -static_cast<int64_t>(header->biHeight);
  return *width >= 1 && *height >= 1 &&
         dib.size() >= sizeof *header + static_cast<size_t>(*width * *height) * 4;
}

// Replaces the picture by w x h of its pixels, whole rows and columns spread evenly; false
// when it is left as it was for want of memory.
bool PickRowsAndColumns(std::vector<BYTE>* dib, BITMAPINFOHEADER header, int64_t width,
                        int64_t height, int64_t w, int64_t h) {
  std::vector<BYTE> reduced;
  try {
    reduced.resize(sizeof header + static_cast<size_t>(w * h) * 4);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const BYTE* from = dib->data() + sizeof header;
  BYTE* to = reduced.data() + sizeof header;
  for (int64_t y = 0; y < h; ++y) {
    const BYTE* row = from + static_cast<size_t>(y * height / h * width) * 4;
    for (int64_t x = 0; x < w; ++x) {
      std::memcpy(to, row + static_cast<size_t>(x * width / w) * 4, 4);
      to += 4;
    }
  }
  header.biWidth = static_cast<LONG>(w);
  header.biHeight = -static_cast<LONG>(h);
  header.biSizeImage = static_cast<DWORD>(w * h * 4);
  std::memcpy(reduced.data(), &header, sizeof header);
  dib->swap(reduced);
  return true;
}

}  // namespace

void ReducePicture(std::vector<BYTE>* dib, int64_t maxPixels) {
  BITMAPINFOHEADER header;
  int64_t width = 0, height = 0;
  if (maxPixels < 1 || !Measure(*dib, &header, &width, &height) || width * height <= maxPixels) {
    return;
  }
  const double scale =
      std::sqrt(static_cast<double>(maxPixels) / static_cast<double>(width * height));
  int64_t w = std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(width) * scale));
  int64_t h = std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(height) * scale));
  while (w * h > maxPixels) {
    if (w >= h) {
      --w;
    } else {
      --h;
    }
  }
  PickRowsAndColumns(dib, header, width, height, w, h);
}

namespace {

// The smallest size of width x height's proportions that covers coverWidth x coverHeight;
// false when that is no smaller than the picture.
bool CoverSize(int64_t width, int64_t height, int coverWidth, int coverHeight, int64_t* w,
               int64_t* h) {
  if (coverWidth < 1 || coverHeight < 1) return false;
  // The smaller of the two scales that cover each side would leave the other short.
  const double scale = std::max(static_cast<double>(coverWidth) / static_cast<double>(width),
                                static_cast<double>(coverHeight) / static_cast<double>(height));
  if (scale >= 1) return false;
  *w = std::min<int64_t>(
      width, std::max<int64_t>(coverWidth, static_cast<int64_t>(std::ceil(width * scale))));
  *h = std::min<int64_t>(
      height, std::max<int64_t>(coverHeight, static_cast<int64_t>(std::ceil(height * scale))));
  return *w < width || *h < height;
}

uint32_t Le(const BYTE* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

void PutLe(BYTE* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

size_t Stride(int64_t width, int bitCount) {
  return static_cast<size_t>((width * bitCount + 31) / 32) * 4;
}

// Copies the pixel at column from of row source to column to of row target.
void CopyPixel(const BYTE* source, int64_t from, BYTE* target, int64_t to, int bitCount) {
  if (bitCount >= 8) {
    const size_t bytes = static_cast<size_t>(bitCount / 8);
    std::memcpy(target + static_cast<size_t>(to) * bytes,
                source + static_cast<size_t>(from) * bytes, bytes);
    return;
  }
  // Sub-byte pixels fill each byte from its high bits.
  const int perByte = 8 / bitCount;
  const int mask = (1 << bitCount) - 1;
  const int fromShift = 8 - bitCount * static_cast<int>(from % perByte + 1);
  const int toShift = 8 - bitCount * static_cast<int>(to % perByte + 1);
  const int value = source[from / perByte] >> fromShift & mask;
  target[to / perByte] = static_cast<BYTE>(target[to / perByte] | value << toShift);
}

}  // namespace

bool ReducePictureToCover(std::vector<BYTE>* dib, int coverWidth, int coverHeight) {
  BITMAPINFOHEADER header;
  int64_t width = 0, height = 0, w = 0, h = 0;
  return Measure(*dib, &header, &width, &height) &&
         CoverSize(width, height, coverWidth, coverHeight, &w, &h) &&
         PickRowsAndColumns(dib, header, width, height, w, h);
}

bool ReduceBitmapToCover(const void* info, size_t infoSize, const void* bits, size_t bitsSize,
                         int coverWidth, int coverHeight, ReducedBitmap* reduced) {
  const BYTE* head = static_cast<const BYTE*>(info);
  if (infoSize < 12) return false;
  // The core header's fields are 16 bits wide, the others' 32.
  const bool core = Le(head, 4) == 12;
  const int field = core ? 2 : 4;
  if (!core && (infoSize < sizeof(BITMAPINFOHEADER) || Le(head + 16, 4) != BI_RGB)) return false;
  const int64_t width = static_cast<int32_t>(Le(head + 4, field));
  const int64_t storedHeight =
      core ? Le(head + 6, 2) : static_cast<int64_t>(static_cast<int32_t>(Le(head + 8, 4)));
  const int bitCount = static_cast<int>(Le(head + (core ? 10 : 14), 2));
  const bool topDown = storedHeight < 0;
  const int64_t height = topDown ? -storedHeight : storedHeight;
  int64_t w = 0, h = 0;
  if (width < 1 || height < 1 ||
      (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
       bitCount != 32)) {
    return false;
  }
  const size_t stride = Stride(width, bitCount);
  // The last row may end at its last pixel's byte.
  const size_t lastRow = static_cast<size_t>((width * bitCount + 7) / 8);
  if (bitsSize < stride * static_cast<size_t>(height - 1) + lastRow ||
      !CoverSize(width, height, coverWidth, coverHeight, &w, &h)) {
    return false;
  }
  const size_t reducedStride = Stride(w, bitCount);
  try {
    reduced->info.assign(head, head + infoSize);
    reduced->bits.assign(reducedStride * static_cast<size_t>(h), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const BYTE* from = static_cast<const BYTE*>(bits);
  for (int64_t y = 0; y < h; ++y) {
    // Rows picked as the picture shows them, top first, and stored in its own order.
    const int64_t shown = y * height / h;
    const BYTE* source = from + stride * static_cast<size_t>(topDown ? shown : height - 1 - shown);
    BYTE* target =
        reduced->bits.data() + reducedStride * static_cast<size_t>(topDown ? y : h - 1 - y);
    for (int64_t x = 0; x < w; ++x) CopyPixel(source, x * width / w, target, x, bitCount);
  }
  BYTE* out = reduced->info.data();
  PutLe(out + 4, static_cast<uint32_t>(w), field);
  PutLe(out + 4 + field, static_cast<uint32_t>(topDown ? -h : h), field);
  if (!core) PutLe(out + 20, static_cast<uint32_t>(reduced->bits.size()), 4);
  reduced->width = static_cast<int>(w);
  reduced->height = static_cast<int>(h);
  return true;
}
