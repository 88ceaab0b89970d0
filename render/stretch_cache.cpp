#include "render/stretch_cache.h"

#include <list>
#include <new>

namespace {

// The stretch is held by an offscreen DC: its surface is no GDI object, so a drawing that
// keeps one leaves the object count as it was.
struct Kept {
  StretchKey key;
  HDC offscreen;
};

// Most recently drawn first.
std::list<Kept> kept;
size_t keptBytes = 0;

bool SameKey(const StretchKey& a, const StretchKey& b) {
  return a.picture == b.picture && a.width == b.width && a.height == b.height &&
         a.resource == b.resource;
}

size_t Bytes(const StretchKey& key) {
  return static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * sizeof(uint32_t);
}

void DropOldest() {
  keptBytes -= Bytes(kept.back().key);
  DeleteDC(kept.back().offscreen);
  kept.pop_back();
}

}  // namespace

bool StretchKeepable(const StretchKey& key) {
  return key.width >= 1 && key.height >= 1 &&
         static_cast<int64_t>(key.width) * key.height <=
             static_cast<int64_t>(kStretchCacheBytes / sizeof(uint32_t));
}

bool DrawKeptStretch(HDC dc, const StretchKey& key) {
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (!SameKey(it->key, key)) continue;
    kept.splice(kept.begin(), kept, it);
    BitBlt(dc, 0, 0, key.width, key.height, it->offscreen, 0, 0, SRCCOPY);
    return true;
  }
  return false;
}

bool KeepStretch(const StretchKey& key, HDC offscreen) {
  if (!StretchKeepable(key) || offscreen == nullptr) return false;
  while (!kept.empty() &&
         (kept.size() >= kStretchCacheEntries || keptBytes + Bytes(key) > kStretchCacheBytes)) {
    DropOldest();
  }
  try {
    kept.push_front({key, offscreen});
  } catch (const std::bad_alloc&) {
    return false;
  }
  keptBytes += Bytes(key);
  return true;
}

void DropKeptStretches() {
  while (!kept.empty()) DropOldest();
}
