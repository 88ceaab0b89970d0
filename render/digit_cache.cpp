#include "render/digit_cache.h"

#include <cstdint>
#include <list>
#include <new>
#include <unordered_map>

namespace {

// Everything the pixels of a cleared and drawn cell depend on: parts, fill mode, stroke and
// size in one word, the two colours in the other.
struct Key {
  uint64_t shape;
  uint64_t colors;
  bool operator==(const Key& other) const { return shape == other.shape && colors == other.colors; }
};

struct KeyHash {
  size_t operator()(const Key& key) const {
    return static_cast<size_t>((key.shape * 0x9E3779B97F4A7C15ull) ^ key.colors);
  }
};

// The drawing is held by an offscreen DC: its surface is no GDI object, so keeping one
// leaves the object count as it was.
struct Kept {
  Key key;
  int width;
  int height;
  HDC offscreen;
};

constexpr int kAllParts = 0x1FF;

// Most recently drawn first.
std::list<Kept> kept;
std::unordered_map<Key, std::list<Kept>::iterator, KeyHash> byKey;
size_t keptBytes = 0;

size_t Bytes(int width, int height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t);
}

Key KeyOf(const DigitCell& cell, int mask, int fillMode, int width, int height) {
  const uint64_t shape = static_cast<uint64_t>(mask) | static_cast<uint64_t>(fillMode & 3) << 9 |
                         static_cast<uint64_t>(static_cast<uint16_t>(cell.thickness)) << 11 |
                         static_cast<uint64_t>(width & 0xFFFF) << 27 |
                         static_cast<uint64_t>(height & 0xFFFF) << 43;
  return {shape, static_cast<uint64_t>(cell.backColor) << 32 | cell.foreColor};
}

// Drops the least recently drawn cell; its DC is handed back when it has the size asked
// for (a fresh drawing covers all of it), deleted otherwise.
HDC DropOldest(int width, int height) {
  const Kept& oldest = kept.back();
  HDC spare = nullptr;
  if (oldest.width == width && oldest.height == height) {
    spare = oldest.offscreen;
  } else {
    DeleteDC(oldest.offscreen);
  }
  keptBytes -= Bytes(oldest.width, oldest.height);
  byKey.erase(oldest.key);
  kept.pop_back();
  return spare;
}

// Draws the cell at (0, 0) of a DC of its own size and keeps it; NULL when that fails.
HDC KeepDrawing(const DigitCell& cell, int mask, int fillMode, const Key& key, int width,
                int height) {
  const size_t bytes = Bytes(width, height);
  HDC offscreen = nullptr;
  while (!kept.empty() &&
         (kept.size() >= kDigitCacheEntries || keptBytes + bytes > kDigitCacheBytes)) {
    HDC spare = DropOldest(width, height);
    if (offscreen == nullptr) {
      offscreen = spare;
    } else if (spare != nullptr) {
      DeleteDC(spare);
    }
  }
  if (offscreen == nullptr) offscreen = CreateOffscreenDC(width, height);
  if (offscreen == nullptr) return nullptr;
  SetPolyFillMode(offscreen, fillMode);
  DigitCell at = cell;
  at.dc = offscreen;
  at.left = 0;
  at.top = 0;
  at.right = static_cast<int16_t>(width);
  at.bottom = static_cast<int16_t>(height);
  ClearCharacterCell(at);
  DrawSegments(at, mask);
  try {
    kept.push_front({key, width, height, offscreen});
  } catch (const std::bad_alloc&) {
    DeleteDC(offscreen);
    return nullptr;
  }
  try {
    byKey.emplace(key, kept.begin());
  } catch (const std::bad_alloc&) {
    kept.pop_front();
    DeleteDC(offscreen);
    return nullptr;
  }
  keptBytes += bytes;
  return offscreen;
}

// The DC's logical units are its device pixels: the clear lands where the parts do, which
// DrawSegments places by the viewport origin it sets. Origins are 16-bit, as reported.
bool PlainMapping(HDC dc) { return GetMapMode(dc) == MM_TEXT && GetViewportOrg(dc) == 0; }

bool DrawKept(const DigitCell& cell, int mask) {
  const int width = cell.right - cell.left;
  const int height = cell.bottom - cell.top;
  if (width < 1 || height < 1 || Bytes(width, height) > kDigitCacheCellBytes) return false;
  if (!PlainMapping(cell.dc)) return false;
  const int fillMode = GetPolyFillMode(cell.dc);
  const Key key = KeyOf(cell, mask, fillMode, width, height);
  HDC offscreen;
  if (const auto found = byKey.find(key); found != byKey.end()) {
    kept.splice(kept.begin(), kept, found->second);
    offscreen = found->second->offscreen;
  } else {
    if (!SegmentsInsideCell(mask, cell.thickness, width, height)) return false;
    offscreen = KeepDrawing(cell, mask, fillMode, key, width, height);
    if (offscreen == nullptr) return false;
  }
  BitBlt(cell.dc, cell.left, cell.top, width, height, offscreen, 0, 0, SRCCOPY);
  return true;
}

}  // namespace

void DrawCharacterCell(const DigitCell& cell, int mask) {
  mask &= kAllParts;
  if (DrawKept(cell, mask)) return;
  ClearCharacterCell(cell);
  DrawSegments(cell, mask);
}

size_t KeptCharacterCount() { return kept.size(); }

size_t KeptCharacterBytes() { return keptBytes; }

void DropKeptCharacters() {
  // No cell has size 0, so each DC is deleted.
  while (!kept.empty()) DropOldest(0, 0);
}
