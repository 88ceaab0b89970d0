// Drawings kept in offscreen DCs under a key, so that many cells of one look draw once and
// copy the result. Bounded: at most a count of them within a byte budget, the least recently
// drawn dropped first. An offscreen DC's surface is no GDI object, so keeping one leaves the
// object count as it was.
#pragma once

#include <cstddef>
#include <list>
#include <new>

#include "platform/win.h"

template <typename Key>
struct KeptOffscreens {
  struct Entry {
    Key key;
    size_t bytes;
    HDC offscreen;
  };
  size_t maxEntries;
  size_t maxBytes;
  std::list<Entry> entries;  // most recently drawn first
  size_t bytes = 0;
};

// The offscreen DC kept for key, now the most recently drawn; null when there is none.
template <typename Key>
HDC FindKeptOffscreen(KeptOffscreens<Key>& kept, const Key& key) {
  for (auto it = kept.entries.begin(); it != kept.entries.end(); ++it) {
    if (!(it->key == key)) continue;
    kept.entries.splice(kept.entries.begin(), kept.entries, it);
    return it->offscreen;
  }
  return nullptr;
}

template <typename Key>
void DropOldestOffscreen(KeptOffscreens<Key>& kept) {
  kept.bytes -= kept.entries.back().bytes;
  DeleteDC(kept.entries.back().offscreen);
  kept.entries.pop_back();
}

// Keeps offscreen (bytes of pixels) under key and deletes it once dropped; false, offscreen
// left to the caller, when it is null or larger than the budget.
template <typename Key>
bool KeepOffscreen(KeptOffscreens<Key>& kept, const Key& key, size_t bytes, HDC offscreen) {
  if (offscreen == nullptr || bytes > kept.maxBytes) return false;
  while (!kept.entries.empty() &&
         (kept.entries.size() >= kept.maxEntries || kept.bytes + bytes > kept.maxBytes)) {
    DropOldestOffscreen(kept);
  }
  try {
    kept.entries.push_front({key, bytes, offscreen});
  } catch (const std::bad_alloc&) {
    return false;
  }
  kept.bytes += bytes;
  return true;
}

template <typename Key>
void DropKeptOffscreens(KeptOffscreens<Key>& kept) {
  while (!kept.entries.empty()) DropOldestOffscreen(kept);
}
