#include "render/stretch_cache.h"

#include "render/kept_offscreens.h"

namespace {

KeptOffscreens<StretchKey> kept{kStretchCacheEntries, kStretchCacheBytes, {}};

size_t Bytes(const StretchKey& key) {
  return static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * sizeof(uint32_t);
}

}  // namespace

bool StretchKeepable(const StretchKey& key) {
  return key.width >= 1 && key.height >= 1 &&
         static_cast<int64_t>(key.width) * key.height <=
             static_cast<int64_t>(kStretchCacheBytes / sizeof(uint32_t));
}

bool DrawKeptStretch(HDC dc, const StretchKey& key) {
  HDC offscreen = FindKeptOffscreen(kept, key);
  if (offscreen == nullptr) return false;
  BitBlt(dc, 0, 0, key.width, key.height, offscreen, 0, 0, SRCCOPY);
  return true;
}

bool KeepStretch(const StretchKey& key, HDC offscreen) {
  if (!StretchKeepable(key)) return false;
  return KeepOffscreen(kept, key, Bytes(key), offscreen);
}

void DropKeptStretches() { DropKeptOffscreens(kept); }
