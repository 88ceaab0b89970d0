/*
 * Allocates and resizes pixel buffers. Both entry points pass one size check before they touch the
 * surface, and resizing fills a separate buffer that replaces the old one last.
 */
#include "platform/gdi/surface.h"

#include <algorithm>

namespace {

bool SizeAccepted(int width, int height) {
  // SurfaceSizeValid refuses 0, so sizes with a zero side are judged here: 0 x 100 passes, 0 x -1
  // does not.
  if (width == 0 || height == 0) {
    return width >= 0 && height >= 0 && width <= kSurfaceMaxSide && height <= kSurfaceMaxSide;
  }
  return SurfaceSizeValid(width, height);
}

}  // namespace

bool InitSurface(Surface* surface, int width, int height, uint32_t fill) {
  if (surface == nullptr || !SizeAccepted(width, height)) return false;
  surface->pixels.assign(static_cast<std::size_t>(width) * height, fill & 0xFFFFFF);
  surface->width = width;
  surface->height = height;
  return true;
}

bool ResizeSurface(Surface* surface, int width, int height, uint32_t fill) {
  if (surface == nullptr || !SizeAccepted(width, height)) return false;
  if (width == surface->width && height == surface->height) return true;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height, fill & 0xFFFFFF);
  const int common_w = std::min(width, surface->width);
  const int common_h = std::min(height, surface->height);
  for (int y = 0; y < common_h; ++y) {
    const uint32_t* from = surface->pixels.data() + static_cast<std::size_t>(y) * surface->width;
    // Copied row by row, since the two buffers differ in row length when the width changes.
    std::copy(from, from + common_w, pixels.data() + static_cast<std::size_t>(y) * width);
  }
  surface->pixels = std::move(pixels);
  surface->width = width;
  surface->height = height;
  return true;
}
