// user part of the Windows-style layer: windows, messages, painting, timers, menus,
// resources, dialogs, controls and message boxes. Win16 names, argument order and message
// layout (WM_COMMAND: id in wParam, control handle in LOWORD(lParam), notification code in
// HIWORD(lParam)).
#pragma once

#include "platform/win_types.h"

// ---- Messages -------------------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_GETMINMAXINFO 0x0024
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_USER 0x0400

// WM_SYSCOMMAND codes (test wParam & 0xFFF0).
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

// WM_SIZE wParam.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// Mouse message key state (wParam).
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Virtual keys: WM_KEYDOWN's wParam and the keys the dialogs react to. A letter or digit
// key is its upper-case ASCII code ('A' to 'Z', '0' to '9').
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F10 0x79
#define VK_F12 0x7B

// ---- Class and window styles ----------------------------------------------------------
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_CAPTION 0x00C00000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

// Dialog template styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

#define CW_USEDEFAULT ((int)(int16_t)0x8000)

// Outer-window metrics of this layer: CreateWindow, MoveWindow and GetWindowRect use the
// outer rectangle; the client area lies inside a frame (SM_CXFRAME on every side), the
// caption (SM_CYCAPTION) and, with a menu, the menu bar (SM_CYMENU, as tall as the desktop's
// font and style make it), whatever frame a window manager draws. These and the screen's
// size are the desktop's logical units; a top-level window's client area (GetClientRect,
// WM_SIZE, painting, mouse messages) is the screen's device pixels, twice as many each way
// on a screen scaled to 200%.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CYCAPTION 4
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CYMENU 15
int GetSystemMetrics(int index);

// Screens, in the units of window rectangles. SPI_GETWORKAREA writes the part of the
// primary screen that windows may take (without the desktop's panels) into the RECT of
// value; FALSE for another action or when there is no screen.
#define SPI_GETWORKAREA 0x0030
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);

// A screen; handles stay valid while the screens do not change.
HORIV_DECLARE_HANDLE(HMONITOR);
#define MONITOR_DEFAULTTONULL 0
#define MONITOR_DEFAULTTOPRIMARY 1
#define MONITORINFOF_PRIMARY 1
struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};
// The screen that holds most of rect; for a rectangle on no screen, the primary one
// (MONITOR_DEFAULTTOPRIMARY) or NULL (MONITOR_DEFAULTTONULL).
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
// FALSE for a bad handle, or a cbSize other than sizeof(MONITORINFO).
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// ---- Structures -----------------------------------------------------------------------
struct WNDCLASS {
  UINT style;
  WNDPROCFN lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
typedef WNDCLASS* LPWNDCLASS;

// lParam of WM_CREATE and WM_NCCREATE.
struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// lParam of WM_GETMINMAXINFO: five Win16 POINTs (20 bytes), outer-window sizes.
#pragma pack(push, 1)
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};
#pragma pack(pop)
static_assert(sizeof(MINMAXINFO) == 20);
typedef MINMAXINFO* LPMINMAXINFO;

// ---- Windows and messages -------------------------------------------------------------
// Returns an atom, or 0 when the class is already registered or the record is unusable.
ATOM RegisterClass(const WNDCLASS* wc);

// x, y, width and height are the outer rectangle in screen coordinates. Top-level windows
// get the class's menu when menu is NULL. Sends WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE,
// WM_SIZE and WM_MOVE before it returns; NULL when the class is unknown or WM_CREATE
// returns -1.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// Sends WM_PAINT at once when the update region is not empty.
BOOL UpdateWindow(HWND hwnd);
BOOL DestroyWindow(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// This layer's own: the rectangle a top-level window takes on the screen as shown, a window
// manager's frame included once the window manager has framed it (GetWindowRect until then,
// and where there is none).
BOOL GetWindowFrameRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
// Returns whether the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buf, int size);
HWND SetFocus(HWND hwnd);  // returns the window that had the focus
HWND GetFocus();

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// PeekMessage flags.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Order: posted messages, then WM_QUIT, then one WM_PAINT per window with an update
// region, then one WM_TIMER per expired timer. GetMessage waits and returns 0 for WM_QUIT;
// -1 for a bad filter window.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
DWORD GetMessageTime();

// ---- Painting -------------------------------------------------------------------------
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200

// rect NULL = the whole client area. Invalidations accumulate into one update area.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// updateRegion: a region handle of the drawing part, or NULL (the whole client area).
BOOL RedrawWindow(HWND hwnd, const RECT* updateRect, HGDIOBJ updateRegion, UINT flags);
// A fresh DC onto the window's pixels clipped to the update area; sends WM_ERASEBKGND first
// when the update was marked for erasing; validates the update area.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A fresh DC onto the window's client area; every GetDC needs its ReleaseDC.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// ---- Timers ---------------------------------------------------------------------------
typedef void (*TIMERPROC)(HWND hwnd, UINT message, UINT id, DWORD time);
// Returns the id (nonzero) or 0 when no timer is free. With proc NULL, WM_TIMER (wParam =
// id, lParam = 0) reaches the window procedure; expiries coalesce into one message.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

// ---- Menus ----------------------------------------------------------------------------
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_HILITE 0x0080
#define MF_UNHILITE 0x0000
// A checked item of a group of choices shows a round mark (set by CheckMenuRadioItem).
#define MFT_RADIOCHECK 0x0200
// MF_END and MF_HELP (menu templates) are in win_resource.h.

HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
BOOL DestroyMenu(HMENU menu);
HMENU GetMenu(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);              // -1 for a bad handle
UINT GetMenuItemID(HMENU menu, int position);  // (UINT)-1 for a popup or no item
// Previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED) or -1 when there is no such item.
// MF_BYCOMMAND also searches the popups.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
// Previous check state (MF_CHECKED or MF_UNCHECKED) or -1.
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Checks check with a radio mark among the items first to last (commands or positions by
// flags) and unchecks the others; a check outside the range unchecks them all. FALSE when
// none of them exists.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MFT_RADIOCHECK bits, or
// (UINT)-1.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, LPSTR buf, int size, UINT flags);
BOOL AppendMenu(HMENU menu, UINT flags, UINT idNewItem, LPCSTR text);
// A removed popup is not destroyed.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);

// ---- Resources ------------------------------------------------------------------------
// Integer resource names (only IDC_ARROW and IDI_APPLICATION are known by number).
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)

// Copies at most size - 1 characters and the terminator; returns the length, 0 if missing.
int LoadString(HINSTANCE instance, UINT id, LPSTR buf, int size);
// The icon resource of that name; instance NULL with IDI_APPLICATION gives the stock one.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);

// ---- Dialogs --------------------------------------------------------------------------
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Creates the dialog from its template (name without regard to case), disables the owner,
// sends WM_INITDIALOG, shows it and runs a modal loop that still serves every window
// (WM_PAINT, WM_TIMER) until EndDialog; returns EndDialog's value, -1 when the template
// is missing. Template positions count from the owner's client area (DS_ABSALIGN: the
// screen), in dialog units of the template's font (none: the system font). An item shows
// when its style has WS_VISIBLE; a template none of whose items has it shows them all.
// Items outside the dialog's area exist and answer messages but are never seen.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam);
// FALSE when hdlg is no open dialog (EndDialog twice is harmless).
BOOL EndDialog(HWND hdlg, int result);
HWND GetDlgItem(HWND hdlg, int id);
BOOL SetDlgItemText(HWND hdlg, int id, LPCSTR text);
// Copies at most size - 1 characters and the terminator; returns the count.
int GetDlgItemText(HWND hdlg, int id, LPSTR buf, int size);
BOOL SetDlgItemInt(HWND hdlg, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND hdlg, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND hdlg, int id, UINT message, WPARAM wParam, LPARAM lParam);
UINT IsDlgButtonChecked(HWND hdlg, int id);
// Dialog units to pixels with the dialog's own base units.
BOOL MapDialogRect(HWND hdlg, RECT* rect);
// Base units of the system font: LOWORD width, HIWORD height.
LONG GetDialogBaseUnits();

// ---- Controls -------------------------------------------------------------------------
// Control messages have their Win16 numbers (from WM_USER).
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2

#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5

#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_LEFTTEXT 0x20L
// The bits of a button style that say its kind (BS_PUSHBUTTON ... BS_AUTORADIOBUTTON).
#define BS_TYPEMASK 0x0FL

#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_LIMITTEXT (WM_USER + 21)
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L

#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L
// The bits of a static style that say its kind (SS_LEFT ... SS_LEFTNOWORDWRAP).
#define SS_TYPEMASK 0x1FL

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETEDITSEL (WM_USER + 0)
#define CB_LIMITTEXT (WM_USER + 1)
#define CB_SETEDITSEL (WM_USER + 2)
#define CB_ADDSTRING (WM_USER + 3)
#define CB_DELETESTRING (WM_USER + 4)
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)
#define CB_GETLBTEXTLEN (WM_USER + 9)
#define CB_INSERTSTRING (WM_USER + 10)
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_FINDSTRING (WM_USER + 12)
#define CB_SELECTSTRING (WM_USER + 13)
#define CB_SETCURSEL (WM_USER + 14)
#define CB_SHOWDROPDOWN (WM_USER + 15)
#define CB_GETITEMDATA (WM_USER + 16)
#define CB_SETITEMDATA (WM_USER + 17)
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
// The bits of a combo box style that say its kind (CBS_SIMPLE ... CBS_DROPDOWNLIST).
#define CBS_TYPEMASK 0x0003L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L

// The text a list box or a combo box's list shows for entry index where it is to differ from
// the entry's own text (a name with where it lies, say); the entry's text stays what the
// messages read, what a pick puts into the edit field and what a sorted box sorts by. NULL or
// "" shows the text itself. Program text. FALSE for a handle that is no list or an index
// outside the entries.
BOOL SetListItemShownText(HWND control, int index, LPCSTR shown);
// The text the list shows for entry index, cut to size - 1 bytes of whole characters and
// terminated; its length, or -1 (buf untouched) for a bad handle or index.
int GetListItemShownText(HWND control, int index, LPSTR buf, int size);

#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_SELECTSTRING (WM_USER + 13)
#define LB_FINDSTRING (WM_USER + 16)
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_STANDARD 0x00A00003L

// ---- Message boxes --------------------------------------------------------------------
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x00F0
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

// Returns the button chosen (IDOK, IDCANCEL, IDYES, IDNO, ...) or 0 when the box cannot
// be shown. With an owner the owner is disabled meanwhile; the modal loop still serves
// WM_PAINT and WM_TIMER. A hook set with SetMessageBoxHook (win_automation.h) answers
// instead of the user.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
