// Arbitrary bytes as the start of a bitmap file with masks, and its rows as the reader hands
// them over. The head and the rows are copied into buffers of exactly their size, so that the
// sanitizers see any read past them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/bitfields.h"
#include "platform/win_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> head(data, data + std::min(size, gdi::kBitfieldsHeadBytes));
  gdi::BitfieldsLayout layout;
  if (gdi::ParseBitfieldsFile(head.data(), head.size(), &layout) != PICTURE_OK) return 0;
  // Large pictures are the bound's business, checked by the tests; here they only cost time.
  if (int64_t{layout.width} * layout.height > (int64_t{1} << 16)) return 0;
  if (layout.offBits > size || size - layout.offBits < layout.bitsNeeded) return 0;
  const std::vector<uint8_t> bits(data + layout.offBits, data + layout.offBits + layout.bitsNeeded);
  std::vector<uint8_t> out;
  gdi::AppendBitfieldsRows(layout, bits.data(), &out);
  return 0;
}
