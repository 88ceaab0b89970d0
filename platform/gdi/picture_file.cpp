// ReadPictureFile: bitmap files with masks are read here, so that their channels scale by
// rounding, and PNG files of 16 bits a channel, so that they are decoded into the result's
// rows directly; every other picture goes to the toolkit's readers behind the back end.
#include <cstring>
#include <new>

#include "platform/backend/toolkit_backend.h"
#include "platform/gdi/bitfields.h"
#include "platform/gdi/wide_png.h"
#include "platform/win_kernel.h"
#include "platform/win_picture.h"

using namespace gdi;

namespace {

struct OpenFile {
  HFILE file = HFILE_ERROR;
  ~OpenFile() {
    if (file != HFILE_ERROR) _lclose(file);
  }
};

// Rows of a bitmap file with masks, read no further than its headers say.
int ReadBitfields(HFILE file, const uint8_t* head, size_t headSize, int* width, int* height,
                  std::vector<uint8_t>* rows) {
  BitfieldsLayout layout;
  const int rc = ParseBitfieldsFile(head, headSize, &layout);
  if (rc != PICTURE_OK) return rc;
  // A header may announce far more rows than the file holds: the length is checked before
  // the rows are given memory (a file past 2 GiB has no length here, and is long enough).
  const LONG length = _llseek(file, 0, 2);
  if (length >= 0 && layout.offBits + layout.bitsNeeded > static_cast<size_t>(length)) {
    return PICTURE_ERR_FORMAT;
  }
  std::vector<uint8_t> bits(layout.bitsNeeded);
  if (_llseek(file, static_cast<LONG>(layout.offBits), 0) != static_cast<LONG>(layout.offBits) ||
      _hread(file, bits.data(), static_cast<LONG>(bits.size())) != static_cast<LONG>(bits.size())) {
    return PICTURE_ERR_FORMAT;
  }
  AppendBitfieldsRows(layout, bits.data(), rows);
  *width = layout.width;
  *height = layout.height;
  return PICTURE_OK;
}

int Read(LPCSTR path, int coverWidth, int coverHeight, std::vector<BYTE>* dib, bool* scaled) {
  OpenFile open;
  open.file = _lopen(path, OF_READ);
  if (open.file == HFILE_ERROR) return PICTURE_ERR_OPEN;
  uint8_t head[kBitfieldsHeadBytes];
  const LONG headSize = _hread(open.file, head, sizeof head);
  std::vector<uint8_t> out(sizeof(BITMAPINFOHEADER));
  int width = 0;
  int height = 0;
  int rc;
  const size_t headBytes = headSize > 0 ? static_cast<size_t>(headSize) : 0;
  if (IsBitfieldsFile(head, headBytes)) {
    rc = ReadBitfields(open.file, head, headBytes, &width, &height, &out);
  } else {
    _lclose(open.file);
    open.file = HFILE_ERROR;
    rc = IsWidePng(head, headBytes) ? DecodeWidePng(path, &width, &height, &out)
                                    : Toolkit().PictureFileDecode(path, coverWidth, coverHeight,
                                                                  &width, &height, &out, scaled);
  }
  if (rc != PICTURE_OK) return rc;
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(out.size() - sizeof header);
  std::memcpy(out.data(), &header, sizeof header);
  *dib = std::move(out);
  return PICTURE_OK;
}

}  // namespace

int ReadPictureFile(LPCSTR path, std::vector<BYTE>* dib) {
  bool scaled = false;
  return ReadPictureFile(path, 0, 0, dib, &scaled);
}

int ReadPictureFile(LPCSTR path, int coverWidth, int coverHeight, std::vector<BYTE>* dib,
                    bool* scaled) {
  if (path == nullptr || dib == nullptr || scaled == nullptr) return PICTURE_ERR_OPEN;
  *scaled = false;
  try {
    return Read(path, coverWidth, coverHeight, dib, scaled);
  } catch (const std::bad_alloc&) {
    return PICTURE_ERR_MEMORY;
  }
}
