// Picture files of today (PNG, JPEG, and bitmap files of every compression and header) read
// into a DIB that StretchDIBits draws. Layer extra, no Windows counterpart.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_gdi.h"

#define PICTURE_OK 0
#define PICTURE_ERR_OPEN 1    // missing, unreadable, or not a regular file
#define PICTURE_ERR_FORMAT 2  // not a picture that can be read, or damaged
#define PICTURE_ERR_PIXELS 3  // more than PICTURE_MAX_PIXELS pixels
#define PICTURE_ERR_SIDE 4    // wider or taller than PICTURE_MAX_SIDE
#define PICTURE_ERR_MEMORY 5
#define PICTURE_ERR_DECODE_MEMORY 6  // decoding would take more than PICTURE_MAX_DECODE_BYTES

// The bounds are checked against the file's headers before any pixel is decoded.
#define PICTURE_MAX_PIXELS 64000000
#define PICTURE_MAX_SIDE 32767
// The most memory one decode may take: the result (4 bytes a pixel) and the picture as the
// reader decodes it, when that is another form (up to 8 bytes a pixel for 16-bit channels).
#define PICTURE_MAX_DECODE_BYTES (int64_t{640} << 20)

// Reads the picture at path into dib: a BITMAPINFOHEADER (40 bytes; top-down, 32 bits per
// pixel, BI_RGB, no colour table) followed by the rows, each pixel the bytes blue, green,
// red, 0. A JPEG is turned as its EXIF orientation says; where a PNG is transparent, black
// shows through. Bitmap files give their own colours: BI_BITFIELDS channels of fewer than 8
// bits are scaled to 8 by rounding, and an alpha channel is ignored. Bitmap files with all
// masks zero use the default masks (5-5-5 for 16 bits, 8-8-8 for 32). A PICTURE_ code; dib
// is left unchanged on error.
int ReadPictureFile(LPCSTR path, std::vector<BYTE>* dib);
// The same, for a picture shown no larger than coverWidth x coverHeight pixels: a JPEG larger
// than that may come at a reduced scale that still covers it, whichever way it is turned;
// *scaled says whether it did.
int ReadPictureFile(LPCSTR path, int coverWidth, int coverHeight, std::vector<BYTE>* dib,
                    bool* scaled);
