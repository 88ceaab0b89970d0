// What the client view shows against the window's surface, for tests of scaled screens.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

// The pixels of shown (the client view's grab, RGB32, w x h) that differ from the surface.
inline int PixelsDifferingFromSurface(const QImage& shown, const std::vector<uint32_t>& surface,
                                      int w, int h) {
  int differing = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(shown.constScanLine(y));
    for (int x = 0; x < w; ++x)
      differing += (row[x] & 0xFFFFFF) != surface[static_cast<size_t>(y) * w + x];
  }
  return differing;
}
