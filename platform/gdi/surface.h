// A surface: the pixels that a window or a bitmap shows, and that every DC draws into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// 0x00RRGGBB pixels, top row first, width pixels per row with no padding. The top byte is
// always 0 (a Qt QImage::Format_RGB32 view must mask it).
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Coordinates are 16-bit in the layer, and a surface's pixels fit in a 32-bit index.
constexpr int kSurfaceMaxSide = 32767;
constexpr int64_t kSurfaceMaxPixels = int64_t{1} << 26;

inline bool SurfaceSizeValid(int width, int height) {
  return width >= 1 && height >= 1 && width <= kSurfaceMaxSide && height <= kSurfaceMaxSide &&
         int64_t{width} * height <= kSurfaceMaxPixels;
}

// Makes surface width x height, every pixel fill (0x00RRGGBB). A width or height of 0 gives
// a surface without pixels (a minimised window). False, surface unchanged, for negative or
// too large sizes.
bool InitSurface(Surface* surface, int width, int height, uint32_t fill);
// Changes the size keeping the pixels of the common top-left part; new pixels are fill.
bool ResizeSurface(Surface* surface, int width, int height, uint32_t fill);

inline uint32_t SurfacePixel(const Surface& s, int x, int y) {
  return s.pixels[static_cast<std::size_t>(y) * s.width + x];
}

// COLORREF (0x00BBGGRR) to and from surface pixels (0x00RRGGBB).
inline uint32_t PixelFromColorRef(uint32_t c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline uint32_t ColorRefFromPixel(uint32_t p) { return PixelFromColorRef(p); }
