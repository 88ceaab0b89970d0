// The GDI instruments of the tests: object and DC counts, a DC's SaveDC depth, and PNG files
// read back into surfaces to compare with what was drawn.
#include <png.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_state.h"
#include "platform/gdi/surface.h"
#include "platform/win_automation.h"
#include "platform/win_gdi.h"

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

int GetGdiObjectCount(void) { return gdi::LiveObjectCount(); }
int GetDCCount(void) { return gdi::LiveDCCount(); }

int GetSaveDCDepth(HDC dc) {
  gdi::DC* d = gdi::DCForUse(dc);
  return d == nullptr ? -1 : static_cast<int>(d->saved.size());
}

int ReadSurfacePng(LPCSTR path, Surface* out) {
  if (path == nullptr || out == nullptr) return PNG_ERR_OPEN;
  File file(std::fopen(path, "rb"));
  if (!file) return PNG_ERR_OPEN;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&image, file.get())) {
    png_image_free(&image);
    return PNG_ERR_FORMAT;
  }
  if (image.width > static_cast<png_uint_32>(kSurfaceMaxSide) ||
      image.height > static_cast<png_uint_32>(kSurfaceMaxSide) ||
      !SurfaceSizeValid(static_cast<int>(image.width), static_cast<int>(image.height))) {
    png_image_free(&image);
    return PNG_ERR_SIZE;
  }
  // Alpha, if any, is dropped: surfaces are opaque.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return PNG_ERR_FORMAT;
  }
  Surface s;
  InitSurface(&s, static_cast<int>(image.width), static_cast<int>(image.height), 0);
  for (size_t i = 0; i < s.pixels.size(); ++i) {
    s.pixels[i] = static_cast<uint32_t>(rgba[4 * i]) << 16 |
                  static_cast<uint32_t>(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
  }
  *out = std::move(s);
  return PNG_OK;
}
