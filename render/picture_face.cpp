#include "render/picture_face.h"

#include <cstdint>
#include <vector>

#include "platform/translation.h"
#include "render/geometry.h"
#include "render/picture_cache.h"
#include "render/stretch_cache.h"

namespace {

// The digit window over a picture, outlined by the pen the context holds (for a fresh
// context the black one-pixel pen), with the viewport at the cell's top-left corner.
void DrawDigitWindow(const ClockRecord& record, HDC dc) {
  const FaceLayout layout = ComputeFaceLayout(record);
  const int W = layout.cellWidth;
  HBRUSH brush = CreateSolidBrush(record.tickColor);
  HGDIOBJ previous = SelectObject(dc, brush);
  Rectangle(dc, layout.windowInset + layout.bevel, layout.windowTop + layout.bevel,
            W - layout.windowInset - layout.bevel + 1,
            layout.windowTop + layout.windowHeight + layout.bevel + 1);
  if (previous) SelectObject(dc, previous);
  DeleteObject(brush);
}

// A movable block and its locked address.
struct Block {
  HGLOBAL handle = nullptr;
  void* data = nullptr;
  void Free() {
    if (handle) {
      GlobalUnlock(handle);
      GlobalFree(handle);
    }
    handle = nullptr;
    data = nullptr;
  }
};

// The open file and the three blocks of a user picture; whatever is still held is freed and
// the file closed on every path out.
struct PictureFile {
  HFILE file = HFILE_ERROR;
  Block header, info, bits;
  ~PictureFile() {
    header.Free();
    info.Free();
    bits.Free();
    if (file != HFILE_ERROR) _lclose(file);
  }
};

enum class ReadResult { kOk, kNoMemory, kShort };

ReadResult ReadBlock(HFILE file, DWORD size, Block* block) {
  block->handle = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block->handle == nullptr) return ReadResult::kNoMemory;
  block->data = GlobalLock(block->handle);
  if (block->data == nullptr) return ReadResult::kNoMemory;
  const LONG read = _hread(file, block->data, static_cast<LONG>(size));
  return read == static_cast<LONG>(size) ? ReadResult::kOk : ReadResult::kShort;
}

// What a cell's picture is stretched from: a bitmap selected into a memory DC (its
// rectangle in the memory DC's logical units), or a DIB's blocks.
struct StretchSource {
  HDC memory = nullptr;
  POINT origin = {0, 0};
  POINT size = {0, 0};
  const void* info = nullptr;
  const void* bits = nullptr;
  int width = 0;
  int height = 0;
};

// Stretches the source over width x height at (0, 0) of target; false when nothing was drawn.
bool Stretch(HDC target, const StretchSource& source, int width, int height) {
  SetStretchBltMode(target, COLORONCOLOR);
  if (source.memory != nullptr) {
    return StretchBlt(target, 0, 0, width, height, source.memory, source.origin.x, source.origin.y,
                      source.size.x, source.size.y, SRCCOPY) != FALSE;
  }
  return StretchDIBits(target, 0, 0, width, height, 0, 0, source.width, source.height, source.bits,
                       static_cast<const BITMAPINFO*>(source.info), DIB_RGB_COLORS, SRCCOPY) != 0;
}

// Draws the source stretched over the cell of key's size at dc's viewport origin, by way of
// a stretch kept for the next cells of that size when it fits; directly otherwise.
void StretchAndKeep(HDC dc, const StretchKey& key, const StretchSource& source) {
  HDC offscreen = StretchKeepable(key) ? CreateOffscreenDC(key.width, key.height) : nullptr;
  if (offscreen != nullptr && Stretch(offscreen, source, key.width, key.height) &&
      KeepStretch(key, offscreen)) {
    SetStretchBltMode(dc, COLORONCOLOR);
    DrawKeptStretch(dc, key);
    return;
  }
  if (offscreen != nullptr) DeleteDC(offscreen);
  Stretch(dc, source, key.width, key.height);
}

// Stretches a user picture over the cell; one kept under id (0: none) is stretched once per
// cell size.
void StretchPicture(const ClockRecord& record, HDC dc, const void* info, const void* bits,
                    int width, int height, uint64_t id) {
  const FaceLayout layout = ComputeFaceLayout(record);
  SaveDC(dc);
  SetViewportOrg(dc, record.rect.left, record.rect.top);
  StretchSource source;
  source.info = info;
  source.bits = bits;
  source.width = width;
  source.height = height;
  StretchKey key;
  key.picture = id;
  key.width = layout.cellWidth;
  key.height = layout.cellHeight;
  if (id == 0) {
    Stretch(dc, source, key.width, key.height);
  } else if (!DrawKeptStretch(dc, key)) {
    StretchAndKeep(dc, key, source);
  }
  RestoreDC(dc, -1);
}

// Draws a picture just read from the file with this stamp, and keeps it when the file has
// one; drawn from the kept copy so that the next cells of this size reuse the stretch.
void DrawAndKeep(const ClockRecord& record, HDC dc, const char* path, const FILESTAMP& stamp,
                 const void* info, size_t infoSize, const void* bits, size_t bitsSize, int width,
                 int height, bool reduced) {
  KeptPicture kept;
  if (stamp.exists) {
    KeepPicture(path, stamp, info, infoSize, bits, bitsSize, width, height, reduced);
    if (FindKeptPicture(path, stamp, &kept)) {
      StretchPicture(record, dc, kept.info, kept.bits, kept.width, kept.height, kept.id);
      return;
    }
  }
  StretchPicture(record, dc, info, bits, width, height, 0);
}

// The message for a picture that the picture reader refused.
const char* PictureMessage(int result) {
  switch (result) {
    case PICTURE_ERR_OPEN:
      return EnglishText("Error Open File Bitmap File!");
    case PICTURE_ERR_PIXELS:
      return EnglishText("The picture is too large to show (more than 64 megapixels)!");
    case PICTURE_ERR_SIDE:
      return EnglishText("The picture is too large to show (more than 32767 pixels wide or high)!");
    case PICTURE_ERR_MEMORY:
      return EnglishText("No Memory for buffer!");
    case PICTURE_ERR_DECODE_MEMORY:
      return EnglishText("The picture would take more than 640 MB to decode!");
    default:
      return EnglishText("File is not a bitmap file!");
  }
}

// PNG, JPEG and the bitmap files that the program's own reader does not decode (RLE,
// masks) come through the picture reader; the result is kept like any other picture, once
// reduced to the size that covers coverWidth x coverHeight (a JPEG already by its reader), so
// that any number of photos on a wall fit the cache and each is decoded only once.
const char* DrawReadPicture(const ClockRecord& record, HDC dc, const char* path,
                            const FILESTAMP& stamp, int coverWidth, int coverHeight) {
  std::vector<BYTE> dib;
  bool reduced = false;
  const int result = ReadPictureFile(path, coverWidth, coverHeight, &dib, &reduced);
  if (result != PICTURE_OK) return PictureMessage(result);
  if (ReducePictureToCover(&dib, coverWidth, coverHeight)) reduced = true;
  const size_t before = dib.size();
  ReducePicture(&dib, kPictureCacheMaxPixels);
  if (dib.size() != before) reduced = true;
  const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  const int width = header->biWidth;
  const int height = -header->biHeight;
  const BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
  DrawAndKeep(record, dc, path, stamp, dib.data(), sizeof(BITMAPINFOHEADER), bits,
              dib.size() - sizeof(BITMAPINFOHEADER), width, height, reduced);
  return nullptr;
}

// Reads and draws the user's picture, or draws the copy kept from the file as it is now;
// the text of the message to show, or null on success.
const char* DrawUserPicture(const ClockRecord& record, HDC dc, const char* path) {
  constexpr const char* kNotBitmap = "File is not a bitmap file!";
  // The stamp is taken before the file is read, so a change made while reading is seen at
  // the next drawing.
  FILESTAMP stamp = {};
  const FaceLayout layout = ComputeFaceLayout(record);
  int coverWidth = layout.cellWidth, coverHeight = layout.cellHeight;
  if (path != nullptr && GetFileStamp(path, &stamp)) {
    KeptPicture kept;
    if (FindKeptPicture(path, stamp, &kept)) {
      // The grid's cells differ from each other by a pixel at most (their edges are rounded):
      // a copy a pixel short of the cell draws it, repeating one row or column, where reading
      // the file again for the neighbour of the cell it was kept for would decode it twice in
      // one paint.
      if (!kept.reduced || (kept.width + 1 >= coverWidth && kept.height + 1 >= coverHeight)) {
        StretchPicture(record, dc, kept.info, kept.bits, kept.width, kept.height, kept.id);
        return nullptr;
      }
      // Kept for smaller cells: read again with room to grow, so that a window dragged
      // larger reads it a few times, not at every step.
      coverWidth += coverWidth / 2;
      coverHeight += coverHeight / 2;
    }
  }
  PictureFile picture;
  if (path != nullptr) picture.file = _lopen(path, OF_READ);
  if (picture.file == HFILE_ERROR) return EnglishText("Error Open File Bitmap File!");

  ReadResult result = ReadBlock(picture.file, sizeof(BITMAPFILEHEADER), &picture.header);
  if (result == ReadResult::kNoMemory) return EnglishText("Fail to Allocate MEM for hbmpf!");
  const BYTE* header = static_cast<const BYTE*>(picture.header.data);
  if (result != ReadResult::kOk) return kNotBitmap;
  if (header[0] != 0x42 || header[1] != 0x4D) {
    return DrawReadPicture(record, dc, path, stamp, coverWidth, coverHeight);
  }

  // The blocks are sized from the headers, never from the file's length: a huge file that
  // describes a small picture costs what the picture needs.
  DWORD offBits = 0;
  if (CheckDIBFileHeader(header, sizeof(BITMAPFILEHEADER), INT32_MAX, &offBits) != DIB_OK) {
    return kNotBitmap;
  }
  picture.header.Free();
  BYTE leading[124];  // the longest information header
  const DWORD leadingSize = offBits - sizeof(BITMAPFILEHEADER) < sizeof leading
                                ? offBits - sizeof(BITMAPFILEHEADER)
                                : sizeof leading;
  const LONG leadingRead = _hread(picture.file, leading, static_cast<LONG>(leadingSize));
  size_t infoNeeded = 0;
  size_t bitsNeeded = 0;
  const int measured = leadingRead <= 0 ? DIB_ERR_TRUNCATED
                                        : MeasureDIB(leading, static_cast<size_t>(leadingRead),
                                                     &infoNeeded, &bitsNeeded);
  // The picture reader knows the compressions, and names the bound a picture passes.
  if (measured == DIB_ERR_COMPRESSION || measured == DIB_ERR_SIZE) {
    return DrawReadPicture(record, dc, path, stamp, coverWidth, coverHeight);
  }
  if (measured != DIB_OK || infoNeeded > offBits - sizeof(BITMAPFILEHEADER) ||
      _llseek(picture.file, sizeof(BITMAPFILEHEADER), 0) < 0) {
    return kNotBitmap;
  }
  const DWORD infoSize = static_cast<DWORD>(infoNeeded);
  const DWORD pixelSize = static_cast<DWORD>(bitsNeeded);

  result = ReadBlock(picture.file, infoSize, &picture.info);
  if (result == ReadResult::kNoMemory) return EnglishText("No Memory for hbmpi!");
  if (result != ReadResult::kOk) return kNotBitmap;
  if (_llseek(picture.file, static_cast<LONG>(offBits), 0) != static_cast<LONG>(offBits)) {
    return kNotBitmap;
  }
  result = ReadBlock(picture.file, pixelSize, &picture.bits);
  if (result == ReadResult::kNoMemory) return EnglishText("No Memory for buffer!");
  if (result != ReadResult::kOk) return kNotBitmap;

  // The information block, the colour table and the rows must agree with the header
  // before the drawing call reads them, down to every pixel naming an entry of the table
  // (the drawing call would otherwise leave the cell as it was).
  int width = 0;
  int height = 0;
  if (CheckDIBBlocks(picture.info.data, infoSize, pixelSize, &width, &height) != DIB_OK ||
      CheckDIBBits(picture.info.data, infoSize, picture.bits.data, pixelSize) != DIB_OK) {
    return kNotBitmap;
  }

  // Kept at the size that covers the cell, as the pictures that come through the reader.
  ReducedBitmap reduced;
  if (ReduceBitmapToCover(picture.info.data, infoSize, picture.bits.data, pixelSize, coverWidth,
                          coverHeight, &reduced)) {
    picture.bits.Free();
    DrawAndKeep(record, dc, path, stamp, reduced.info.data(), reduced.info.size(),
                reduced.bits.data(), reduced.bits.size(), reduced.width, reduced.height, true);
    return nullptr;
  }
  DrawAndKeep(record, dc, path, stamp, picture.info.data, infoSize, picture.bits.data, pixelSize,
              width, height, false);
  return nullptr;
}

}  // namespace

void DrawPictureFace(const ClockRecord& record, HDC dc, HINSTANCE instance, LPCSTR resourceName) {
  const FaceLayout layout = ComputeFaceLayout(record);
  SaveDC(dc);
  SetViewportOrg(dc, record.rect.left, record.rect.top);
  StretchKey key;
  if (resourceName != nullptr) key.resource = resourceName;
  key.width = layout.cellWidth;
  key.height = layout.cellHeight;
  SetStretchBltMode(dc, COLORONCOLOR);
  if (resourceName == nullptr || !DrawKeptStretch(dc, key)) {
    HBITMAP bitmap = LoadBitmap(instance, resourceName);
    HDC memory = bitmap ? CreateCompatibleDC(dc) : nullptr;
    if (memory) {
      SetMapMode(memory, GetMapMode(dc));
      HGDIOBJ previous = SelectObject(memory, bitmap);
      BITMAP info = {};
      GetObject(bitmap, sizeof info, &info);
      POINT points[2] = {{info.bmWidth, info.bmHeight}, {0, 0}};
      DPtoLP(memory, points, 2);
      StretchSource source;
      source.memory = memory;
      source.origin = points[1];
      source.size = points[0];
      StretchAndKeep(dc, key, source);
      if (previous) SelectObject(memory, previous);
      DeleteDC(memory);
    }
    if (bitmap) DeleteObject(bitmap);
  }
  DrawDigitWindow(record, dc);
  RestoreDC(dc, -1);
}

const char* DrawUserPictureFace(const ClockRecord& record, HDC dc, HINSTANCE instance,
                                const char* picturePath) {
  const char* message = DrawUserPicture(record, dc, picturePath);
  if (message == nullptr) {
    SaveDC(dc);
    SetViewportOrg(dc, record.rect.left, record.rect.top);
    DrawDigitWindow(record, dc);
    RestoreDC(dc, -1);
    return nullptr;
  }
  DrawPictureFace(record, dc, instance, "WORLD");
  return message;
}
