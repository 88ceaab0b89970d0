// Bitmap files with masks: the layout from the headers, then the rows through the masks.
#include "platform/gdi/bitfields.h"

#include "platform/gdi/dib.h"
#include "platform/win_picture.h"

namespace gdi {
namespace {

constexpr uint32_t kBiAlphaBitfields = 6;

bool MaskHeaderSize(uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

int Shift(uint32_t mask) {
  int shift = 0;
  while (shift < 31 && ((mask >> shift) & 1) == 0) ++shift;
  return shift;
}

// A mask is one run of set bits, or empty (that channel is then 0).
bool Contiguous(uint32_t mask) {
  if (mask == 0) return true;
  const uint64_t run = mask >> Shift(mask);
  return (run & (run + 1)) == 0;
}

struct Channel {
  int shift = 0;
  uint32_t max = 0;  // the largest value of the channel's bits
};

Channel ChannelOf(uint32_t mask) {
  Channel c;
  if (mask == 0) return c;
  c.shift = Shift(mask);
  c.max = mask >> c.shift;
  return c;
}

uint32_t Scale(uint32_t pixel, uint32_t mask, const Channel& c) {
  if (c.max == 0) return 0;
  const uint64_t v = (pixel & mask) >> c.shift;
  return static_cast<uint32_t>((v * 255 + c.max / 2) / c.max);
}

}  // namespace

bool IsBitfieldsFile(const uint8_t* head, size_t size) {
  if (head == nullptr || size < 14 + 20 || head[0] != 'B' || head[1] != 'M') return false;
  const uint8_t* info = head + 14;
  const uint32_t compression = Le32(info + 16);
  const int bitCount = Le16(info + 14);
  return MaskHeaderSize(Le32(info)) &&
         (compression == BI_BITFIELDS || compression == kBiAlphaBitfields) &&
         (bitCount == 16 || bitCount == 32);
}

int ParseBitfieldsFile(const uint8_t* head, size_t size, BitfieldsLayout* layout) {
  if (!IsBitfieldsFile(head, size) || layout == nullptr) return PICTURE_ERR_FORMAT;
  const uint8_t* info = head + 14;
  const uint32_t headerSize = Le32(info);
  const uint32_t compression = Le32(info + 16);
  // A short header is followed by its masks; a longer one holds them.
  const size_t masksEnd =
      headerSize >= 52 ? 14 + headerSize : 14 + 40 + (compression == BI_BITFIELDS ? 12 : 16);
  if (size < masksEnd) return PICTURE_ERR_FORMAT;
  BitfieldsLayout l;
  l.offBits = Le32(head + 10);
  if (l.offBits < masksEnd) return PICTURE_ERR_FORMAT;
  const int64_t width = static_cast<int32_t>(Le32(info + 4));
  int64_t height = static_cast<int32_t>(Le32(info + 8));
  if (Le16(info + 12) != 1 || width <= 0 || height == 0) return PICTURE_ERR_FORMAT;
  if (height < 0) {
    l.topDown = true;
    height = -height;
  }
  if (width > PICTURE_MAX_SIDE || height > PICTURE_MAX_SIDE) return PICTURE_ERR_SIDE;
  if (width * height > PICTURE_MAX_PIXELS) return PICTURE_ERR_PIXELS;
  l.width = static_cast<int>(width);
  l.height = static_cast<int>(height);
  l.bitCount = Le16(info + 14);
  uint32_t all = 0;
  for (int i = 0; i < 3; ++i) {
    l.masks[i] = Le32(info + 40 + 4 * i);
    all |= l.masks[i];
  }
  if (all == 0) {
    const uint32_t defaults16[3] = {0x7C00, 0x03E0, 0x001F};
    const uint32_t defaults32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 3; ++i) l.masks[i] = l.bitCount == 16 ? defaults16[i] : defaults32[i];
  }
  for (uint32_t mask : l.masks) {
    if (!Contiguous(mask) || (l.bitCount == 16 && mask > 0xFFFF)) return PICTURE_ERR_FORMAT;
  }
  const size_t rowBytes = static_cast<size_t>(l.width) * (l.bitCount / 8);
  l.stride = (rowBytes + 3) / 4 * 4;
  l.bitsNeeded = l.stride * (static_cast<size_t>(l.height) - 1) + rowBytes;
  *layout = l;
  return PICTURE_OK;
}

void AppendBitfieldsRows(const BitfieldsLayout& l, const uint8_t* bits, std::vector<uint8_t>* out) {
  const Channel channels[3] = {ChannelOf(l.masks[0]), ChannelOf(l.masks[1]), ChannelOf(l.masks[2])};
  const size_t bytesPerPixel = static_cast<size_t>(l.bitCount / 8);
  size_t at = out->size();
  out->resize(at + static_cast<size_t>(l.width) * l.height * 4);
  uint8_t* o = out->data();
  for (int y = 0; y < l.height; ++y) {
    const int fileRow = l.topDown ? y : l.height - 1 - y;
    const uint8_t* row = bits + static_cast<size_t>(fileRow) * l.stride;
    for (int x = 0; x < l.width; ++x) {
      const uint8_t* p = row + static_cast<size_t>(x) * bytesPerPixel;
      const uint32_t pixel = bytesPerPixel == 2 ? Le16(p) : Le32(p);
      o[at++] = static_cast<uint8_t>(Scale(pixel, l.masks[2], channels[2]));
      o[at++] = static_cast<uint8_t>(Scale(pixel, l.masks[1], channels[1]));
      o[at++] = static_cast<uint8_t>(Scale(pixel, l.masks[0], channels[0]));
      o[at++] = 0;
    }
  }
}

}  // namespace gdi
