// Basic types, handles and shared structures of the Windows-style layer.
// Structures keep the 16-bit layout where the program stores or compares their bytes
// (RECT and POINT are four and two int16 values, LOGFONT is 50 bytes).
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define FAR
#define NEAR
#define PASCAL

typedef int BOOL;
typedef unsigned int UINT;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int16_t SHORT;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef uintptr_t WPARAM;  // wide enough for a pointer; the program uses its low 16 bits
typedef intptr_t LPARAM;   // wide enough for a pointer, as CB_GETLBTEXT and friends need
typedef intptr_t LRESULT;
typedef uint32_t COLORREF;
typedef uint16_t ATOM;
typedef int HFILE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

// Handles are small numbers into the layer's tables, never addresses; they fit in the
// 16-bit half of a WM_COMMAND lParam, as a Win16 control handle does.
#define HORIV_DECLARE_HANDLE(name) \
  struct name##__;                 \
  typedef struct name##__* name
HORIV_DECLARE_HANDLE(HWND);
HORIV_DECLARE_HANDLE(HINSTANCE);
HORIV_DECLARE_HANDLE(HDC);
HORIV_DECLARE_HANDLE(HPEN);
HORIV_DECLARE_HANDLE(HBRUSH);
HORIV_DECLARE_HANDLE(HFONT);
HORIV_DECLARE_HANDLE(HBITMAP);
HORIV_DECLARE_HANDLE(HMENU);
HORIV_DECLARE_HANDLE(HICON);
HORIV_DECLARE_HANDLE(HCURSOR);
HORIV_DECLARE_HANDLE(HRSRC);
HORIV_DECLARE_HANDLE(HLOCAL);
HORIV_DECLARE_HANDLE(HGLOBAL);
typedef void* HGDIOBJ;
typedef void* HANDLE;
typedef HANDLE GLOBALHANDLE;
typedef HANDLE LOCALHANDLE;

// Handle values as small integers and back.
inline uintptr_t HandleValue(const void* h) { return reinterpret_cast<uintptr_t>(h); }
template <typename H>
inline H HandleFromValue(uintptr_t v) {
  return reinterpret_cast<H>(v);
}

#define LOWORD(l) ((WORD)(((uintptr_t)(l)) & 0xFFFF))
#define HIWORD(l) ((WORD)((((uintptr_t)(l)) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)(((uintptr_t)(w)) & 0xFF))
#define HIBYTE(w) ((BYTE)((((uintptr_t)(w)) >> 8) & 0xFF))
#define MAKELONG(lo, hi) ((LONG)(((DWORD)(WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r)) | (((WORD)(BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)((c)&0xFF))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xFF))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xFF))

#pragma pack(push, 1)
struct RECT {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};
struct POINT {
  int16_t x;
  int16_t y;
};
struct SIZE {
  int16_t cx;
  int16_t cy;
};

#define LF_FACESIZE 32
struct LOGFONT {
  int16_t lfHeight;
  int16_t lfWidth;
  int16_t lfEscapement;
  int16_t lfOrientation;
  int16_t lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};
#pragma pack(pop)
static_assert(sizeof(RECT) == 8);
static_assert(sizeof(POINT) == 4);
static_assert(sizeof(LOGFONT) == 50);

typedef RECT* LPRECT;
typedef POINT* LPPOINT;
typedef LOGFONT* LPLOGFONT;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

// Window and dialog procedure pointer types. The program's own window procedure is
// named WNDPROC, so the pointer type has another name.
typedef LRESULT (*WNDPROCFN)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*FARPROC)();
