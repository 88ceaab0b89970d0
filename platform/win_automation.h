// The layer's hook for tests and tools: answer message boxes, script modal dialogs (the
// program's own and the common dialogs), deliver input, timer ticks and paints on demand,
// and the instruments that count, make allocations fail, reset and read back the layer's
// state. Program code never includes this header.
//
// Typical test:
//   SetMessageBoxHook(AutoMessageBoxRecorder);
//   AutoQueueMessageBoxAnswer(IDNO);
//   AutoScriptDialog("Cities", {AutoPick(264, "Berlin"), AutoType(257, "1:00"),
//                               AutoClick(IDOK)});
//   SendMessage(mainWindow, WM_COMMAND, 52, 0);   // opens "Cities", runs the script
//   EXPECT_EQ(AutoMessageBoxes().size(), 0u);
//   AutomationReset();
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

// ---- Message boxes --------------------------------------------------------------------
// When a hook is set, MessageBox calls it instead of showing a box and returns its result.
typedef int (*MESSAGEBOXHOOK)(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
// Returns the previous hook; NULL removes the hook.
MESSAGEBOXHOOK SetMessageBoxHook(MESSAGEBOXHOOK hook);

// The button a user gets by pressing Enter: IDOK for MB_OK and MB_OKCANCEL, IDABORT,
// IDYES for MB_YESNO and MB_YESNOCANCEL, IDRETRY (MB_DEFBUTTON2/3 move it).
int AutoDefaultMessageBoxAnswer(UINT flags);

// A ready-made hook: records every box and answers with the next queued answer, or with
// the default answer when none is queued.
struct AUTO_MESSAGEBOX {
  HWND owner;
  std::string text;
  std::string caption;
  UINT flags;
  int answer;
  BOOL ownerWasEnabled;  // the owner's enabled state while the box was up
};
int AutoMessageBoxRecorder(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
void AutoQueueMessageBoxAnswer(int answer);
const std::vector<AUTO_MESSAGEBOX>& AutoMessageBoxes();
void AutoClearMessageBoxes();  // forgets the records and the queued answers

// A ready-made hook for tools: prints "caption: text" to stderr and answers the default.
int AutoMessageBoxToStderr(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);

// Without a hook, a real box is shown. A dialog script queued under the name "MessageBox"
// answers it: AutoClick(IDNO) clicks a button by its answer, AutoKey(VK_RETURN) takes the
// default button, AutoKey(VK_ESCAPE) closes it (IDCANCEL, or IDOK for a lone OK), AutoCall
// runs with a NULL handle. Without hook and script on the offscreen platform (nobody could
// answer), MessageBox prints the box to stderr and returns the default answer.

// ---- Dialog scripts -------------------------------------------------------------------
// A script is a list of user actions for one opening of a modal dialog with the given
// template name (without regard to case). Scripts for the same template run in the order
// they were added, one per opening. The actions run one after another once WM_INITDIALOG
// has been handled, each when the message queue is empty (so the owner's pending paints
// and timer ticks are served between actions). A dialog ended during WM_INITDIALOG still
// consumes its script.
//
// When the actions are used up and the dialog is still open, the layer presses Escape
// (WM_COMMAND IDCANCEL); if the dialog stays open, it is ended with -1. Either way the
// template name is recorded in AutoUnfinishedDialogs(). On the offscreen platform a dialog
// that opens without a script is handled the same way (nobody could answer it).
//
// Common dialogs take scripts too, under their template name, or without a template
// "FILEOPENORD" (file), "FORMATDLGORD31" (font) and "CHOOSECOLOR" (colour):
//   file:   AutoType(1152, "name or path"), AutoClick(IDOK) / AutoClick(IDCANCEL)
//   font:   AutoPick(1136, "Face"), AutoPick(1137, "Bold Italic"), AutoPick(1138, "12")
//   colour: AutoPickIndex(720, basic 0..47), AutoPickIndex(721, custom 0..15)
// The file dialog also takes AutoPick(1120, "file in the list") and AutoPick(1121,
// "subdirectory" or ".."). In the file and font dialogs AutoCall gets a NULL handle.
enum AUTO_ACTION_KIND {
  AUTO_TYPE,        // replace the text of an edit (or a combo box's edit field) as typed
  AUTO_PICK,        // choose the list entry with this text (exact, case ignored)
  AUTO_PICK_INDEX,  // choose the list entry at this position
  AUTO_CLICK,       // click a button (check boxes: as the user's click)
  AUTO_KEY,         // press a key in the dialog: VK_RETURN (default button) or VK_ESCAPE
  AUTO_CALL,        // call a function with the dialog's handle (to look or act)
};
struct AUTO_ACTION {
  AUTO_ACTION_KIND kind;
  int id;  // control id, or the virtual key for AUTO_KEY
  std::string text;
  int index;
  std::function<void(HWND dialog)> call;
};
AUTO_ACTION AutoType(int id, LPCSTR text);
AUTO_ACTION AutoPick(int id, LPCSTR itemText);
AUTO_ACTION AutoPickIndex(int id, int index);
AUTO_ACTION AutoClick(int id);
AUTO_ACTION AutoKey(int virtualKey);
AUTO_ACTION AutoCall(std::function<void(HWND dialog)> call);

void AutoScriptDialog(LPCSTR templateName, std::vector<AUTO_ACTION> actions);
// Scripts not yet used.
int AutoPendingDialogScripts();
// Template names of dialogs that were still open when their script ran out (or had none).
const std::vector<std::string>& AutoUnfinishedDialogs();
// Template names of every modal dialog opened, in order (common dialogs included).
const std::vector<std::string>& AutoOpenedDialogs();

// The same user actions on an open dialog, outside a script (e.g. from AutoCall):
// FALSE when the control does not exist or cannot take the action.
BOOL AutoRunAction(HWND dialog, const AUTO_ACTION& action);

// ---- Input, ticks and paints ----------------------------------------------------------
// Marks the timer as expired now; WM_TIMER comes through the queue as after a real expiry.
BOOL AutoTimerTick(HWND hwnd, UINT id);
// Invalidates the whole client area (with erasing) and sends WM_PAINT at once.
BOOL AutoPaint(HWND hwnd);
// Dispatches every pending message (posted, paints, expired timers, Qt events) without
// waiting; stops before WM_QUIT, which stays pending. Returns the number dispatched.
int AutoPumpMessages();
// How many timers SetTimer can hold at once (default 32); -1 restores the default. A test
// sets 0 to make every SetTimer fail.
void AutoSetTimerCapacity(int count);
// Chooses a menu item as the user would (through the real menu): posts WM_COMMAND when the
// item exists and is enabled; FALSE otherwise.
BOOL AutoChooseMenuItem(HWND hwnd, UINT id);
// A left click in client coordinates (WM_LBUTTONDOWN then WM_LBUTTONUP, posted).
BOOL AutoClickClient(HWND hwnd, int x, int y, UINT keyState);
// The window manager's close button (WM_SYSCOMMAND SC_CLOSE, posted).
BOOL AutoUserClose(HWND hwnd);
// The user drags the frame to this outer size; WM_GETMINMAXINFO limits it.
BOOL AutoUserResize(HWND hwnd, int width, int height);

// While recording, every area of a window that the layer hands to the screen to show (client
// coordinates) is kept, in order. Turning it on or off forgets those kept before.
struct AUTO_REFRESH {
  HWND hwnd;
  RECT area;
};
void AutoRecordRefreshes(BOOL on);
const std::vector<AUTO_REFRESH>& AutoRefreshes();
// While on, what a DC drew goes to the screen as the one box around it rather than as its
// separate boxes; for measuring the two against each other.
void AutoSendDrawnAsOneBox(BOOL on);

// The window's client pixels (0x00RRGGBB, top row first), as the screen shows them. A
// dialog's are its widgets as they paint themselves (on the offscreen platform too).
BOOL AutoGetWindowPixels(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height);
// The items of a menu as the real (Qt) menu shows them, one string each: the text with its
// '&', "-" for a separator, prefixed with "~" when greyed and "*" when checked; a popup's
// items follow it, each indented by two blanks.
std::vector<std::string> AutoMenuSnapshot(HMENU menu);

// The same pixels read back from the screen (the real window, grabbed); FALSE on the
// offscreen platform or when the window is not shown.
BOOL AutoGrabScreenPixels(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height);
// The device pixel ratio of the screen the windows open on.
double AutoDevicePixelRatio();
// The window's menu bar as it shows (the native window's units, from its top-left); FALSE
// when it has none.
struct AUTO_MENUBAR {
  RECT bar;
  int clientTop;                    // where the client area starts below it
  std::vector<std::string> titles;  // the titles shown, in order, without '&'
  std::vector<RECT> titleRects;
  BOOL overflow;  // the overflow button shows
};
BOOL AutoMenuBarLayout(HWND hwnd, AUTO_MENUBAR* layout);

// The page the help window shows now (its file path), empty when it is closed.
std::string AutoHelpPage();

// ---- Instruments ----------------------------------------------------------------------
// Live non-stock GDI objects (pens, brushes, fonts, bitmaps, including those marked for
// deletion), live DCs of every kind, and a DC's SaveDC depth (-1 for a bad DC).
int GetGdiObjectCount(void);
int GetDCCount(void);
int GetSaveDCDepth(HDC dc);
// A PNG file written by WriteSurfacePng (or any 8-bit PNG; alpha is dropped) into out: PNG_OK,
// else a PNG_ERR_ code of win_gdi.h with out left unchanged.
struct Surface;
int ReadSurfacePng(LPCSTR path, Surface* out);

// What hwnd published for assistive technology last: the number of items (0 for a bad
// handle), the focused item (-1: none) and one item, its name cut to size - 1 bytes of whole
// characters and terminated (FALSE for a bad handle or index).
int GetAccessibleItemCount(HWND hwnd);
int GetAccessibleFocus(HWND hwnd);
BOOL GetAccessibleItem(HWND hwnd, int index, char* name, int size, LPRECT rect);

// The looks at the disk (stat, open, watch) the file stamps and the profile have made so far,
// so a test can check that a step asked nothing of the disk.
DWORD GetDiskLookupCount();
// For out-of-memory paths: the next `count` local and global allocations succeed and the ones
// after fail, until called with -1 (the default: never fail).
void SetAllocationFailureAfter(int count);
// Live local plus global blocks, so a test can check that an operation frees what it takes.
int GetLiveMemoryBlockCount();
// The PC clock reads the system clock again after SetLocalTimeOverride or SetUtcTimeOverride.
void ClearLocalTimeOverride();

// Forgets every registered resource table.
void ClearResources();

// Clears scripts, records, queued answers, the message box hook and the timer capacity.
void AutomationReset();
