// Decoded user pictures kept by the identity of their file, so that drawing a picture again
// reads nothing while the file is as it was. Bounded: the least recently drawn pictures go
// first once the kept ones pass kPictureCacheBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win.h"

constexpr size_t kPictureCacheBytes = size_t{64} << 20;
// The most pixels of a 32-bit picture with its header that the bound holds.
constexpr int64_t kPictureCacheMaxPixels =
    static_cast<int64_t>((kPictureCacheBytes - sizeof(BITMAPINFOHEADER)) / 4);

// A kept picture's blocks, valid until the next call that adds or drops pictures, and its
// id: every picture kept gets a new one, so a changed file never shares it.
struct KeptPicture {
  const BYTE* info;
  const BYTE* bits;
  int width;
  int height;
  uint64_t id;
  bool reduced;  // smaller than its file: a larger cell needs it read again
};

// The picture kept for path with the given stamp; false (and any stale copy dropped) when
// there is none.
bool FindKeptPicture(const char* path, const FILESTAMP& stamp, KeptPicture* picture);
// Keeps a copy of a checked picture read from the file with this stamp; a picture larger
// than the whole bound is not kept.
void KeepPicture(const char* path, const FILESTAMP& stamp, const void* info, size_t infoSize,
                 const void* bits, size_t bitsSize, int width, int height, bool reduced = false);
// The bytes the kept pictures hold now.
size_t KeptPictureBytes();
// Reduces a picture as ReadPictureFile gives it (top-down, 32 bits per pixel) to at most
// maxPixels pixels in about the same proportions, by picking whole rows and columns as a
// COLORONCOLOR stretch does; a picture within the bound, or one that cannot be reduced for
// want of memory, is left as it was. A picture larger than the screen loses nothing
// visible, and the reduced one can be kept.
void ReducePicture(std::vector<BYTE>* dib, int64_t maxPixels);
// Reduces such a picture the same way to the smallest size of its proportions that covers
// coverWidth x coverHeight, so that it is kept at the size it is shown; true when it was
// reduced, false when it was no larger or memory was short.
bool ReducePictureToCover(std::vector<BYTE>* dib, int coverWidth, int coverHeight);
// An uncompressed bitmap reduced by ReduceBitmapToCover.
struct ReducedBitmap {
  std::vector<BYTE> info;  // header and colour table
  std::vector<BYTE> bits;
  int width = 0;
  int height = 0;
};
// Reduces an uncompressed bitmap (info: its header and colour table, bits: its rows, both as
// CheckDIBBlocks passed them) the same way, in its own pixel format, colour table and row
// order; false when it was no larger, is compressed or memory was short.
bool ReduceBitmapToCover(const void* info, size_t infoSize, const void* bits, size_t bitsSize,
                         int coverWidth, int coverHeight, ReducedBitmap* reduced);
