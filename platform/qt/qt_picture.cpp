// Picture files through QImageReader, bounded before decoding: the size the header
// announces is checked first, and Qt's own allocation limit backs it for readers that
// announce none.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstring>
#include <new>

#include "platform/gdi/backend.h"

namespace {

// 8 bytes a pixel covers the widest form a reader decodes into (16-bit channels).
constexpr int kAllocationLimitMb = static_cast<int>((int64_t{PICTURE_MAX_PIXELS} * 8 >> 20) + 1);

int CheckSize(const QSize& size) {
  if (size.width() > PICTURE_MAX_SIDE || size.height() > PICTURE_MAX_SIDE) {
    return PICTURE_ERR_SIDE;
  }
  if (int64_t{size.width()} * size.height() > PICTURE_MAX_PIXELS) return PICTURE_ERR_PIXELS;
  return PICTURE_OK;
}

// Only a regular file is opened, and without waiting on a FIFO put there meanwhile.
bool OpenRegular(const char* path, QFile* file) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    close(fd);
    return false;
  }
  return true;
}

}  // namespace

int PictureFileDecode(const char* path, int* width, int* height, std::vector<uint8_t>* rows) {
  QFile file;
  if (path == nullptr || !OpenRegular(path, &file)) return PICTURE_ERR_OPEN;
  QImageReader reader(&file);
  reader.setAutoTransform(true);
  reader.setAllocationLimit(kAllocationLimitMb);
  const QSize announced = reader.size();
  if (announced.isValid()) {
    const int rc = CheckSize(announced);
    if (rc != PICTURE_OK) return rc;
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) return PICTURE_ERR_FORMAT;
  const int rc = CheckSize(image.size());
  if (rc != PICTURE_OK) return rc;
  // Premultiplied pixels are the picture laid over black.
  image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
  if (image.isNull()) return PICTURE_ERR_MEMORY;
  const size_t rowBytes = static_cast<size_t>(image.width()) * 4;
  size_t at = rows->size();
  try {
    rows->resize(at + rowBytes * static_cast<size_t>(image.height()));
  } catch (const std::bad_alloc&) {
    return PICTURE_ERR_MEMORY;
  }
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* out = rows->data() + at;
    std::memcpy(out, image.constScanLine(y), rowBytes);
    for (size_t x = 3; x < rowBytes; x += 4) out[x] = 0;
    at += rowBytes;
  }
  *width = image.width();
  *height = image.height();
  return PICTURE_OK;
}
