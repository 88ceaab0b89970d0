// Analog faces without hands, drawn once for each look and copied into the other cells of
// that look. What the face's pixels depend on, relative to the cell's top left corner: the
// cell's size, the face and tick colours, and the polygon fill mode.
#pragma once

#include <cstddef>

#include "platform/win.h"

constexpr size_t kFaceCacheBytes = size_t{4} << 20;
constexpr size_t kFaceCacheEntries = 16;

struct FaceKey {
  int width = 0;
  int height = 0;
  COLORREF face = 0;
  COLORREF tick = 0;
  int fillMode = ALTERNATE;
  bool operator==(const FaceKey&) const = default;
};

// The offscreen DC of (width + 1) x (height + 1) pixels holding the face of key, the outline
// one column and row past the cell included; null when there is none.
HDC FindKeptFace(const FaceKey& key);
// Keeps offscreen, a DC from CreateOffscreenDC of that size, and deletes it once dropped;
// false (offscreen left to the caller) when it cannot be kept.
bool KeepFace(const FaceKey& key, HDC offscreen);
// Forgets every kept face.
void DropKeptFaces();
