// commdlg part of the Windows-style layer: the open-file, save-file, font and colour
// common dialogs. They are modal like DialogBox: the owner is disabled and still receives
// WM_PAINT and WM_TIMER. Each returns nonzero for OK and 0 for Cancel or failure, in which
// case the structure is left as it was (CommDlgExtendedError tells which).
#pragma once

#include "platform/win_types.h"

typedef UINT (*COMMDLGHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// ---- GetOpenFileName and GetSaveFileName ---------------------------------------------
// Both take the same structure and flags. The save dialog's button says "Save" and its
// caption without a template or title is "Save As". OFN_OVERWRITEPROMPT asks "... already
// exists. Do you want to replace it?" (Yes/No; No goes back to the dialog); lpstrDefExt is
// added, after a dot, to a name typed without an extension, before that question is asked.
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of description and ';'-separated patterns, ended by "\0\0"
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based pair shown first
  LPSTR lpstrFile;     // in: initial name or pattern ("*.dat"); out: the full path
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;  // out: the name without its directory, when not NULL
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;  // NULL: the current directory
  LPCSTR lpstrTitle;       // NULL: the template's caption, else "Open"
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;  // without the dot: "dat"
  LPARAM lCustData;
  COMMDLGHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;  // with OFN_ENABLETEMPLATE: its caption is the dialog's
};
typedef OPENFILENAME* LPOPENFILENAME;

BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

// Control ids of the file dialog (templates keep them; scripts address them):
// 1152 file name edit, 1120 file list, 1121 directory list, 1088 current directory,
// 1136 file types, 1137 drives, 1040 read-only box, 1038 Help, IDOK, IDCANCEL.
// The font dialog: 1136 face names, 1137 styles, 1138 sizes.

// ---- ChooseFont -----------------------------------------------------------------------
#define CF_SCREENFONTS 0x00000001L
#define CF_PRINTERFONTS 0x00000002L
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004L
#define CF_ENABLEHOOK 0x00000008L
#define CF_ENABLETEMPLATE 0x00000010L
#define CF_ENABLETEMPLATEHANDLE 0x00000020L
#define CF_INITTOLOGFONTSTRUCT 0x00000040L
#define CF_USESTYLE 0x00000080L
#define CF_EFFECTS 0x00000100L
#define CF_APPLY 0x00000200L
#define CF_ANSIONLY 0x00000400L
#define CF_NOVECTORFONTS 0x00000800L
#define CF_NOSIMULATIONS 0x00001000L
#define CF_LIMITSIZE 0x00002000L
#define CF_FIXEDPITCHONLY 0x00004000L
#define CF_WYSIWYG 0x00008000L
#define CF_FORCEFONTEXIST 0x00010000L
#define CF_SCALABLEONLY 0x00020000L
#define CF_TTONLY 0x00040000L
#define CF_NOFACESEL 0x00080000L
#define CF_NOSTYLESEL 0x00100000L
#define CF_NOSIZESEL 0x00200000L

#define SIMULATED_FONTTYPE 0x8000
#define PRINTER_FONTTYPE 0x4000
#define SCREEN_FONTTYPE 0x2000
#define BOLD_FONTTYPE 0x0100
#define ITALIC_FONTTYPE 0x0200
#define REGULAR_FONTTYPE 0x0400

struct CHOOSEFONT {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LOGFONT* lpLogFont;  // in with CF_INITTOLOGFONTSTRUCT; out on OK
  int iPointSize;      // out: tenths of a point
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  COMMDLGHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;  // with CF_ENABLETEMPLATE: its caption is the dialog's
  HINSTANCE hInstance;
  LPSTR lpszStyle;
  UINT nFontType;  // out: BOLD_FONTTYPE, ITALIC_FONTTYPE, REGULAR_FONTTYPE | SCREEN_FONTTYPE
  int nSizeMin;
  int nSizeMax;
};
typedef CHOOSEFONT* LPCHOOSEFONT;

// With CF_INITTOLOGFONTSTRUCT it opens on the LOGFONT given, and OK writes only what the
// user changed: a new face lfFaceName and lfCharSet 0, a new weight lfWeight (400 or 700), a
// new slant lfItalic, a new size lfHeight = -(points * 96 / 72) and lfWidth 0. Without the
// flag OK writes all of these. The other fields stay as given.
BOOL ChooseFont(CHOOSEFONT* cf);

// ---- ChooseColor ----------------------------------------------------------------------
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040

// Controls of the colour dialog: the layer draws the 48 basic colours (8 x 6) into control
// 720 and the 16 custom colours (8 x 2) into control 721 of the template, one click chooses.
#define COLOR_BASIC_GRID 720
#define COLOR_CUSTOM_GRID 721

struct CHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  COLORREF rgbResult;      // in with CC_RGBINIT; out on OK
  COLORREF* lpCustColors;  // 16 colours, shown and written back on OK
  DWORD Flags;
  LPARAM lCustData;
  COMMDLGHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;  // with CC_ENABLETEMPLATE
};
typedef CHOOSECOLOR* LPCHOOSECOLOR;

BOOL ChooseColor(CHOOSECOLOR* cc);
// The 48 basic colours in grid order (row by row, 8 per row).
COLORREF GetBasicColor(int index);

// ---- Errors ---------------------------------------------------------------------------
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_FINDRESFAILURE 0x0006
#define FNERR_BUFFERTOOSMALL 0x3003
// 0 after a cancel, else the reason of the last failure.
DWORD CommDlgExtendedError();
