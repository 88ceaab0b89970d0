/*
 * Holds one list of finished face drawings that finding, keeping and dropping share.
 */
#include "render/face_cache.h"

#include <cstdint>

#include "render/kept_offscreens.h"

namespace {

KeptOffscreens<FaceKey> kept{kFaceCacheEntries, kFaceCacheBytes, {}};

}  // namespace

HDC FindKeptFace(const FaceKey& key) { return FindKeptOffscreen(kept, key); }

bool KeepFace(const FaceKey& key, HDC offscreen) {
  // The extra column and row count too: a 100 x 60 cell takes 101 * 61 * 4 = 24644 bytes.
  const size_t bytes =
      static_cast<size_t>(key.width + 1) * static_cast<size_t>(key.height + 1) * sizeof(uint32_t);
  return KeepOffscreen(kept, key, bytes, offscreen);
}

void DropKeptFaces() { DropKeptOffscreens(kept); }
