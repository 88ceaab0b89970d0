// gdi part of the Windows-style layer: device contexts, pens, brushes, fonts, bitmaps and
// the drawing calls, with the Win16 names, argument order and meaning.
//
// Every DC draws into a Surface (platform/gdi/surface.h): 32-bit 0x00RRGGBB pixels, top row
// first. Coordinates are logical units (MM_TEXT: pixels) passed as int; every call clips to
// the surface and to the DC's clip rectangle, whatever the coordinates. Handles are small
// numbers into the layer's tables; a bad, deleted or wrong-kind handle is refused (NULL,
// FALSE or 0), never dereferenced. All calls belong to the one thread that runs the program.
#pragma once

#include "platform/win_types.h"

struct Surface;

// ---- Constants (Windows values) ----

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16

// Pen styles. Dashed and dotted styles draw solid.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Polygon fill modes.
#define ALTERNATE 1
#define WINDING 2

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Text alignment.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// Mapping modes. Only MM_TEXT is supported; SetMapMode refuses the others.
#define MM_TEXT 1

// Stretch modes.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR

// Raster operations understood by BitBlt, StretchBlt, StretchDIBits and PatBlt. The blits
// take SRCCOPY; PatBlt takes PATCOPY, BLACKNESS, WHITENESS and DSTINVERT.
#define SRCCOPY 0x00CC0020
#define PATCOPY 0x00F00021
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Drawing modes (ROP2). Only R2_COPYPEN exists here.
#define R2_COPYPEN 13

// DIB colour-table kinds and compressions.
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3

// Clip box results (0 = failure).
#define NULLREGION 1
#define SIMPLEREGION 2

#define CLR_INVALID 0xFFFFFFFF

// Fonts.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
#define TMPF_FIXED_PITCH 0x01  // set for variable-pitch fonts, as in Windows
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04

// ---- Structures ----

#pragma pack(push, 1)
// GetObject of a bitmap. Our bitmaps are 32 bits per pixel; bmBits is NULL as for a
// device-dependent bitmap.
struct BITMAP {
  int16_t bmType;
  int16_t bmWidth;
  int16_t bmHeight;
  int16_t bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
};

struct BITMAPFILEHEADER {
  WORD bfType;  // 0x4D42, "BM"
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // > 0 bottom-up, < 0 top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

// The older 12-byte header, also accepted by the decoder (colour table of RGBTRIPLEs).
struct BITMAPCOREHEADER {
  DWORD bcSize;
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct RGBTRIPLE {
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// Win16 layout: int fields are 16 bits.
struct TEXTMETRIC {
  int16_t tmHeight;
  int16_t tmAscent;
  int16_t tmDescent;
  int16_t tmInternalLeading;
  int16_t tmExternalLeading;
  int16_t tmAveCharWidth;
  int16_t tmMaxCharWidth;
  int16_t tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  int16_t tmOverhang;
  int16_t tmDigitizedAspectX;
  int16_t tmDigitizedAspectY;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(BITMAPCOREHEADER) == 12);
static_assert(sizeof(RGBQUAD) == 4);

typedef BITMAP* LPBITMAP;
typedef BITMAPINFO* LPBITMAPINFO;
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;
typedef TEXTMETRIC* LPTEXTMETRIC;

// ---- Objects ----

// PS_NULL of any width behaves as NULL_PEN; width 0 or 1 is a one-pixel pen; wider pens are
// centred on the line (the extra pixel of even widths right and down), PS_INSIDEFRAME wide
// pens stay inside the box of Rectangle and Ellipse.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ GetStockObject(int object);
// lfHeight < 0: character (em) height; > 0: cell height; 0: the default 16-pixel em.
// lfWidth > 0: the average character width. Faces resolve through fontconfig; "System",
// "MS Sans Serif", "Helv" answer with Liberation Sans, a missing face with Liberation Serif
// (FF_ROMAN), Liberation Mono (FF_MODERN or FIXED_PITCH) or Liberation Sans. Text is not
// antialiased and always horizontal (lfEscapement and lfOrientation are not used).
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face);
// A bitmap of w x h pixels, initially black. NULL for sizes below 1 or too large.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A bitmap resource (packed DIB, win_resource.h) of the program, by name without regard to
// case; the instance is not consulted. NULL when missing or not a valid DIB.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
// Returns the previously selected object of the same kind, NULL on failure. A bitmap goes
// only into a memory DC, and into one DC at a time.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Stock objects: no effect, TRUE. An object still selected into a DC (or held by a SaveDC
// level) is marked and freed once nothing uses it; drawing goes on with it meanwhile, while
// the handle is refused from then on. TRUE on success, FALSE for a bad handle.
BOOL DeleteObject(HGDIOBJ object);
// Fills a BITMAP for a bitmap (returns the bytes stored, at most size) or a LOGFONT for a
// font; 0 for anything else.
int GetObject(HGDIOBJ object, int size, void* buffer);

// ---- Device contexts ----

// A memory DC with the defaults of a fresh DC and a 1x1 bitmap selected. dc may be NULL.
HDC CreateCompatibleDC(HDC dc);
// Deletes a memory or offscreen DC (not a surface DC: ReleaseSurfaceDC).
BOOL DeleteDC(HDC dc);
// Returns the new depth (>= 1) or 0.
int SaveDC(HDC dc);
// level > 0: restore that level and drop later ones; < 0: relative (-1 = latest).
BOOL RestoreDC(HDC dc, int level);

// Sets (does not add to) the viewport origin; returns the previous one, LOWORD x, HIWORD y.
DWORD SetViewportOrg(HDC dc, int x, int y);
DWORD GetViewportOrg(HDC dc);
int SetMapMode(HDC dc, int mode);  // previous mode, 0 on failure
int GetMapMode(HDC dc);
BOOL DPtoLP(HDC dc, POINT* points, int count);

COLORREF SetTextColor(HDC dc, COLORREF color);  // previous value, CLR_INVALID on failure
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);  // previous mode, 0 on failure
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);  // previous alignment
UINT GetTextAlign(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
// The clip rectangle in logical units; SIMPLEREGION, NULLREGION (empty) or 0.
int GetClipBox(HDC dc, RECT* rect);
// Narrows the clip to its part inside the rectangle (logical units, right and bottom
// excluded); SaveDC keeps the clip and RestoreDC brings it back. SIMPLEREGION, NULLREGION
// (nothing left to draw on) or 0 for a bad DC.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

// ---- Drawing ----

// MoveTo returns the previous position, LOWORD x, HIWORD y (0 for a bad DC).
DWORD MoveTo(HDC dc, int x, int y);
DWORD GetCurrentPosition(HDC dc);
// Draws from the current position to (x, y) without the end point; moves there.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// The pen on the box's border (x = l..r-1, y = t..b-1), the brush inside; with the null pen
// the brush fills x = l..r-2, y = t..b-2.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);  // the colour set, or CLR_INVALID
COLORREF GetPixel(HDC dc, int x, int y);                  // CLR_INVALID outside the clip

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
// LOWORD width (the sum of the characters' advances), HIWORD height (tmHeight).
DWORD GetTextExtent(HDC dc, LPCSTR text, int count);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
// Destination column dx takes source column xSrc + dx * wSrc / wDst (rows likewise);
// BLACKONWHITE and WHITEONBLACK combine the dropped pixels by AND and OR when shrinking.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop);
// As StretchBlt from a packed DIB given as header + colour table (info) and rows (bits);
// for a bottom-up DIB ySrc counts from the bottom row. The sizes of info and bits are
// taken from the header, as Windows does: check blocks read from outside with
// CheckDIBBlocks first. Returns the number of source scan lines, 0 on failure
// (DIB_PAL_COLORS is not supported).
int StretchDIBits(HDC dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc,
                  int hSrc, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// ---- Layer extras (not Windows) ----

// Surface DCs: the window layer's "screen". A DC with the defaults of a fresh DC that draws
// into surface, clipped to clip (device pixels; NULL = the whole surface) and to the surface
// as it is at each call, so the surface may be resized while the DC lives; the surface must
// outlive the DC. ReleaseSurfaceDC frees it (objects still selected are deselected; those
// marked for deletion are freed). NULL / FALSE for bad arguments.
HDC CreateSurfaceDC(Surface* surface, const RECT* clip);
BOOL ReleaseSurfaceDC(HDC dc);
// Where a surface DC has drawn since it was made (device pixels, inside its clip): at most
// SURFACE_DC_MAX_DRAWN rectangles, none overlapping another, that hold every pixel it may
// have changed. Returns how many it wrote to rects; 0 when it drew nothing or for a bad DC.
#define SURFACE_DC_MAX_DRAWN 64
int GetSurfaceDCDrawn(HDC dc, RECT* rects);

// An offscreen DC owning a white surface of width x height pixels (horiv-render paints into
// it); DeleteDC frees both. NULL for sizes below 1 or too large.
HDC CreateOffscreenDC(int width, int height);
// The surface a DC draws into now (a memory DC: its selected bitmap's), NULL for a bad DC.
Surface* GetDCSurface(HDC dc);

// PNG files (8-bit RGB). 0 on success, else a PNG_ERR_ code (ReadSurfacePng in
// win_automation.h reads them back, leaving out unchanged on error).
#define PNG_OK 0
#define PNG_ERR_OPEN 1    // the file cannot be opened or created
#define PNG_ERR_FORMAT 2  // not a PNG, or libpng reported an error
#define PNG_ERR_SIZE 3    // empty or too large
int WriteSurfacePng(const Surface* surface, LPCSTR path);

// Device-independent bitmaps. Every size, offset and palette index is checked against the
// bytes given before anything is read. BI_RGB with 1, 4, 8, 16 (5-5-5), 24 and 32 bits per
// pixel; BITMAPINFOHEADER (or a longer header) or BITMAPCOREHEADER; bottom-up or top-down;
// colour table of biClrUsed entries, or 2^bits when 0. Rows of the final scan line need not
// carry their padding. Width and height are 1..32767.
#define DIB_OK 0
#define DIB_ERR_TRUNCATED 1    // a header is shorter than its size says
#define DIB_ERR_SIGNATURE 2    // the file does not start with "BM"
#define DIB_ERR_HEADER 3       // unknown header size, planes not 1, width or height 0
#define DIB_ERR_DEPTH 4        // bits per pixel other than 1, 4, 8, 16, 24, 32
#define DIB_ERR_COMPRESSION 5  // anything but BI_RGB
#define DIB_ERR_PALETTE 6      // the colour table is not all there
#define DIB_ERR_OFFSET 7       // bfOffBits inside the headers or past the end
#define DIB_ERR_BITS 8         // fewer pixel bytes than width and height need
#define DIB_ERR_INDEX 9        // a pixel names a colour past the table
#define DIB_ERR_SIZE 10        // width or height too large, or sizes that overflow
#define DIB_ERR_MEMORY 11
#define DIB_ERR_ARGUMENT 12  // a null pointer or an unknown usage

// Checks the three blocks of a bitmap file as a reader splits them: info = header and colour
// table (bytes 14 .. bfOffBits), bits = the pixel rows. DIB_OK when StretchDIBits may read
// them; width and height (may be NULL) receive the picture's size. Palette indices are not
// looked at here: StretchDIBits draws nothing (returns 0) for a picture with an index past
// its table, and CheckDIBBits checks them too.
int CheckDIBBlocks(const void* info, size_t infoSize, size_t bitsSize, int* width, int* height);
int CheckDIBBits(const void* info, size_t infoSize, const void* bits, size_t bitsSize);
// From the first size bytes of an information block (at least its header): the bytes of
// header and colour table (infoSize) and of pixel rows (bitsSize) the picture needs, so a
// reader of a file reads no more than that. The colour table itself is not looked at.
int MeasureDIB(const void* info, size_t size, size_t* infoSize, size_t* bitsSize);
// Checks a 14-byte file header against the file's length; offBits (may be NULL) receives
// bfOffBits.
int CheckDIBFileHeader(const void* header, size_t size, size_t fileLength, DWORD* offBits);
// Decodes a whole bitmap file, or a packed DIB (header, colour table, rows: the form of a
// bitmap resource), into out (top row first). out is left unchanged on error.
int DecodeDIBFile(const void* data, size_t size, Surface* out);
int DecodePackedDIB(const void* data, size_t size, Surface* out);
// The rows given apart from the header, as StretchDIBits takes them.
int DecodeDIB(const void* info, size_t infoSize, const void* bits, size_t bitsSize, Surface* out);
