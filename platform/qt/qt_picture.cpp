// Picture files through QImageReader, bounded before decoding: the size the header
// announces is checked first, and Qt's own allocation limit backs it for readers that
// announce none or no form.
// Memory: a reader that decodes into 32 bits a pixel writes straight into the result's rows;
// any other decodes once, and the result is converted from it a band of rows at a time. So a
// decode holds at most the decoded picture beside its result, and that total is checked
// against PICTURE_MAX_DECODE_BYTES before anything is decoded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRgb>
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/qt/qt_parts.h"

namespace {

constexpr int kBandRows = 64;

int CheckSize(const QSize& size) {
  if (size.width() > PICTURE_MAX_SIDE || size.height() > PICTURE_MAX_SIDE) {
    return PICTURE_ERR_SIDE;
  }
  if (int64_t{size.width()} * size.height() > PICTURE_MAX_PIXELS) return PICTURE_ERR_PIXELS;
  return PICTURE_OK;
}

bool IsDirect(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// What decoding a picture of this size into this form and converting it takes: the result,
// and the decoded picture beside it unless the reader writes the result itself. A form the
// reader does not announce is bounded by Qt's allocation limit instead.
int CheckDecodeMemory(const QSize& size, QImage::Format format) {
  const int64_t pixels = int64_t{size.width()} * size.height();
  int64_t bytes = pixels * 4;
  if (!IsDirect(format) && format != QImage::Format_Invalid) {
    bytes += pixels * ((QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8);
  }
  return bytes > PICTURE_MAX_DECODE_BYTES ? PICTURE_ERR_DECODE_MEMORY : PICTURE_OK;
}

// The most a decoded picture may take beside a result of the announced size (of the largest
// result when none is announced), in the megabytes Qt counts.
int AllocationLimitMb(const QSize& announced) {
  const int64_t pixels = announced.isValid() ? int64_t{announced.width()} * announced.height()
                                             : int64_t{PICTURE_MAX_PIXELS};
  const int64_t left = PICTURE_MAX_DECODE_BYTES - pixels * 4;
  return static_cast<int>(left > (int64_t{1} << 20) ? left >> 20 : 1);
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

// Premultiplied pixels are the picture laid over black; the fourth byte is 0.
void FinishPixels(uint8_t* rows, size_t count, QImage::Format format) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t pixel;
    std::memcpy(&pixel, rows + i * 4, 4);
    if (format == QImage::Format_ARGB32) pixel = qPremultiply(pixel);
    pixel &= 0x00FFFFFFu;
    std::memcpy(rows + i * 4, &pixel, 4);
  }
}

// The result's rows from a decoded picture of another form, a band at a time.
bool ConvertInBands(const QImage& image, uint8_t* out) {
  const QImage::Format target =
      image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const size_t rowBytes = static_cast<size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); y += kBandRows) {
    const int n = image.height() - y < kBandRows ? image.height() - y : kBandRows;
    const QImage band = image.copy(0, y, image.width(), n).convertToFormat(target);
    if (band.isNull()) return false;
    for (int i = 0; i < n; ++i) {
      std::memcpy(out, band.constScanLine(i), rowBytes);
      FinishPixels(out, static_cast<size_t>(image.width()), target);
      out += rowBytes;
    }
  }
  return true;
}

// The size a JPEG reader decodes to at 1/2, 1/4 or 1/8 of announced (its sides rounded up, as
// the reader rounds them), the smallest that covers cover whichever way the picture is turned;
// an invalid size when only the whole picture does.
QSize ScaledJpegSize(const QSize& announced, const QSize& cover) {
  const int64_t shortSide = std::min(announced.width(), announced.height());
  const int64_t need = std::max(cover.width(), cover.height());
  QSize best;
  for (int denom = 2; denom <= 8; denom *= 2) {
    if ((shortSide + denom - 1) / denom < need) break;
    best = QSize((announced.width() + denom - 1) / denom, (announced.height() + denom - 1) / denom);
  }
  return best;
}

int Decode(QImageReader* reader, const QSize& cover, int* width, int* height,
           std::vector<uint8_t>* rows, bool* scaled) {
  const QSize announced = reader->size();
  const QImage::Format format = reader->imageFormat();
  if (announced.isValid()) {
    int rc = CheckSize(announced);
    if (rc == PICTURE_OK) rc = CheckDecodeMemory(announced, format);
    if (rc != PICTURE_OK) return rc;
  }
  QImageReader::setAllocationLimit(AllocationLimitMb(announced));
  QSize size = announced;
  if (announced.isValid() && !cover.isEmpty() && reader->format() == "jpeg") {
    // Scaled in the decoder itself, a photo shown in a small cell costs a fraction of its
    // time and memory.
    const QSize reduced = ScaledJpegSize(announced, cover);
    if (reduced.isValid()) {
      reader->setScaledSize(reduced);
      size = reduced;
      *scaled = true;
    }
  }
  const size_t at = rows->size();
  QImage image;
  if (size.isValid() && !size.isEmpty() && IsDirect(format)) {
    // The reader decodes into an image of the size and form it announced when it is given
    // one: here, the result's own rows.
    rows->resize(at + static_cast<size_t>(size.width()) * size.height() * 4);
    image = QImage(rows->data() + at, size.width(), size.height(),
                   static_cast<qsizetype>(size.width()) * 4, format);
  }
  if (!reader->read(&image) || image.isNull()) return PICTURE_ERR_FORMAT;
  int rc = CheckSize(image.size());
  if (rc == PICTURE_OK && !announced.isValid()) rc = CheckDecodeMemory(image.size(), format);
  if (rc != PICTURE_OK) return rc;
  const size_t pixels = static_cast<size_t>(image.width()) * image.height();
  *width = image.width();
  *height = image.height();
  if (image.constBits() == rows->data() + at) {
    FinishPixels(rows->data() + at, pixels, image.format());
    return PICTURE_OK;
  }
  // Turned by its orientation, or of another form: converted from the decoded picture.
  rows->resize(at + pixels * 4);
  return ConvertInBands(image, rows->data() + at) ? PICTURE_OK : PICTURE_ERR_MEMORY;
}

}  // namespace

int PictureFileDecode(const char* path, int* width, int* height, std::vector<uint8_t>* rows) {
  bool scaled = false;
  return PictureFileDecode(path, 0, 0, width, height, rows, &scaled);
}

int PictureFileDecode(const char* path, int coverWidth, int coverHeight, int* width, int* height,
                      std::vector<uint8_t>* rows, bool* scaled) {
  *scaled = false;
  QFile file;
  if (path == nullptr || !OpenRegular(path, &file)) return PICTURE_ERR_OPEN;
  QImageReader reader(&file);
  reader.setAutoTransform(true);
  const size_t at = rows->size();
  int rc;
  try {
    rc = Decode(&reader, QSize(coverWidth, coverHeight), width, height, rows, scaled);
  } catch (const std::bad_alloc&) {
    rc = PICTURE_ERR_MEMORY;
  }
  if (rc != PICTURE_OK) rows->resize(at);
  return rc;
}
