// Surfaces to and from PNG files through libpng's simplified interface.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/win_gdi.h"

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

int WriteSurfacePng(const Surface* surface, LPCSTR path) {
  if (surface == nullptr || path == nullptr) return PNG_ERR_OPEN;
  if (!SurfaceSizeValid(surface->width, surface->height) ||
      surface->pixels.size() != static_cast<size_t>(surface->width) * surface->height) {
    return PNG_ERR_SIZE;
  }
  std::vector<uint8_t> rgb(surface->pixels.size() * 3);
  for (size_t i = 0; i < surface->pixels.size(); ++i) {
    const uint32_t p = surface->pixels[i];
    rgb[3 * i] = static_cast<uint8_t>(p >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(p >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(p);
  }
  File file(std::fopen(path, "wb"));
  if (!file) return PNG_ERR_OPEN;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface->width);
  image.height = static_cast<png_uint_32>(surface->height);
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_stdio(&image, file.get(), 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  if (!ok) return PNG_ERR_FORMAT;
  if (std::fflush(file.get()) != 0) return PNG_ERR_OPEN;
  return PNG_OK;
}
