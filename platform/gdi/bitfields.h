// Bitmap files whose pixels are 16 or 32 bits picked apart by masks (BI_BITFIELDS, and
// BI_ALPHABITFIELDS), which the DIB decoder leaves to the picture reader. Each channel is
// scaled to 8 bits by rounding, whatever its width. Internal to platform/gdi.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

// The first bytes of a file that a bitmap file with masks needs: file header, the longest
// information header, and masks after a short one.
constexpr size_t kBitfieldsHeadBytes = 14 + 124 + 16;

struct BitfieldsLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitCount = 0;
  uint32_t masks[3] = {};  // red, green, blue
  size_t offBits = 0;
  size_t stride = 0;
  size_t bitsNeeded = 0;  // rows up to the last pixel byte of the last row
};

// Whether the first size bytes of a file begin a bitmap file with masks at 16 or 32 bits.
bool IsBitfieldsFile(const uint8_t* head, size_t size);
// Reads the headers and masks from the first size bytes of a file: PICTURE_OK, or
// PICTURE_ERR_FORMAT, _PIXELS or _SIDE; nothing of the rows is looked at.
int ParseBitfieldsFile(const uint8_t* head, size_t size, BitfieldsLayout* layout);
// Appends the picture's rows, top row first, as 32-bit pixels (blue, green, red, 0), from
// the layout.bitsNeeded bytes at bits.
void AppendBitfieldsRows(const BitfieldsLayout& layout, const uint8_t* bits,
                         std::vector<uint8_t>* out);

}  // namespace gdi
