// Pictures stretched to a cell's size, kept so that the many cells of one size in a grid
// stretch a picture once and copy the result. Bounded: a few of them, least recently drawn
// dropped first, none larger than the budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win.h"

constexpr size_t kStretchCacheBytes = size_t{8} << 20;
constexpr size_t kStretchCacheEntries = 8;

// What was stretched to what size: a bitmap resource by name, or a kept user picture by its
// id (which a changed file never shares).
struct StretchKey {
  std::string resource;
  uint64_t picture = 0;
  int width = 0;
  int height = 0;
  bool operator==(const StretchKey&) const = default;
};

// Whether a stretch of the key's size fits the budget.
bool StretchKeepable(const StretchKey& key);
// Draws the stretch kept for key at (0, 0) of dc; false when there is none.
bool DrawKeptStretch(HDC dc, const StretchKey& key);
// Keeps offscreen, a DC from CreateOffscreenDC of the key's size holding the stretch, and
// deletes it once dropped; false (offscreen left to the caller) when it cannot be kept.
bool KeepStretch(const StretchKey& key, HDC offscreen);
// Forgets every kept stretch.
void DropKeptStretches();
