// The window layer's back end: what platform/user asks of the native toolkit, and what the
// toolkit tells the layer. Only plain data crosses: the back end never reads the layer's
// tables, and the layer never sees a toolkit type.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace user {

enum class ControlType : uint8_t { kStatic, kButton, kEdit, kCombo, kList, kColorGrid };

struct MenuItem {
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, MF_HELP
  UINT id = 0;
  std::string text;
  HMENU popup = nullptr;
};

// A top-level window or dialog as the toolkit makes it.
struct NativeWindow {
  bool dialog = false;
  HWND owner = nullptr;       // a dialog stays above its owner's native window
  bool closeButton = false;   // a dialog with WS_SYSMENU
  bool doubleClicks = false;  // the class asks for CS_DBLCLKS
  std::string title;
  const RES_ICON* icon = nullptr;
};

// Where a native window's client area goes, in screen coordinates.
struct NativeGeometry {
  bool fixedSize = false;  // dialogs: the user cannot size them
  int clientX = 0, clientY = 0, clientWidth = 0, clientHeight = 0;
  int minClientWidth = 0, minClientHeight = 0;
};

// A control's widget as it is made: its kind never changes afterwards.
struct NativeControl {
  HWND dialog = nullptr;
  ControlType type = ControlType::kStatic;
  DWORD style = 0;
  std::string fontFace;  // the dialog font (empty: the system font)
  int fontPoints = 0;
};

// What a control's widget shows, read when the back end brings it up to date.
struct ControlSnapshot {
  ControlType type = ControlType::kStatic;
  DWORD style = 0;
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;  // in the dialog's client area
  bool visible = false;
  bool enabled = true;
  int check = BST_UNCHECKED;
  int limit = 0;
  int cursel = -1;
  uint64_t itemsRevision = 0;  // changes whenever the entries do
  int selStart = 0, selEnd = 0;  // the edit field's selection the program set last
  uint64_t selRevision = 0;      // changes whenever the program sets it
  std::vector<COLORREF> colors;
  int columns = 8;
};

// An item a window draws in its client area, as assistive technology reads it.
struct AccessibleItem {
  std::string name;  // program text
  RECT rect{};       // client coordinates
};

// What differs between a window's published items and those it published before.
struct AccessibleChange {
  int oldCount = 0, newCount = 0;  // the items past the smaller count came or went
  std::vector<int> renamed;        // items both lists hold whose name changed
  std::vector<int> moved;          // ... whose rectangle changed
  int oldFocus = -1;
  bool focusMoved = false;
};

struct WindowPixels {
  const uint32_t* pixels = nullptr;  // 0x00RRGGBB, row by row
  int width = 0, height = 0;
  // Device pixels per unit of the window's geometry: the surface and its client
  // coordinates are device pixels, the native window's size and position are not.
  double ratio = 1.0;
};

// A window's menu bar as it shows, in the window's geometry units from the native window's
// top-left (below a window manager's frame): what the tests check of its layout.
struct NativeBarLayout {
  RECT bar{};
  int clientTop = 0;                // where the client area starts
  std::vector<std::string> titles;  // the titles the bar shows, in order, without '&'
  std::vector<RECT> titleRects;
  bool overflow = false;  // the overflow button shows (some titles are behind it)
};

// A screen in the units of window geometry: all of it, and the part windows may take
// (without the desktop's panels).
struct NativeScreen {
  RECT bounds{};
  RECT work{};
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Starts the toolkit on first use; false when it cannot run.
  virtual bool Start() = 0;
  // True when there is no screen (tests, tools): nobody can answer a box or a dialog.
  virtual bool Offscreen() = 0;
  // The program will show text (a window class has a menu): the toolkit's start may read
  // what text needs alongside.
  virtual void ExpectText() = 0;

  // Handles the events that are waiting, without blocking.
  virtual void ProcessPendingEvents() = 0;
  // Blocks until an event arrives or timeoutMs pass (-1: no limit), then handles it.
  virtual void WaitForEvents(int timeoutMs) = 0;
  // Makes a waiting WaitForEvents return.
  virtual void WakeUp() = 0;
  // On a real screen: serves events until every shown window is mapped and exposed (at most
  // timeoutMs), then paints them all, so the screen shows them complete.
  virtual void WaitUntilWindowsPainted(int timeoutMs) = 0;

  // A precise timer per key; each expiry calls TimerExpired(key).
  virtual void StartTimer(int key, int milliseconds) = 0;
  virtual void StopTimer(int key) = 0;

  virtual void CreateWindowView(HWND hwnd, const NativeWindow& window) = 0;
  virtual void DestroyWindowView(HWND hwnd) = 0;
  virtual void ApplyWindowGeometry(HWND hwnd, const NativeGeometry& geometry) = 0;
  virtual void ShowWindowView(HWND hwnd, bool show, int command) = 0;
  virtual void SetWindowTitle(HWND hwnd, const std::string& title) = 0;
  // The window's pixels inside the count areas (client coordinates, none empty) changed: show
  // them. Only those parts go to the screen, each on its own.
  virtual void RefreshWindowView(HWND hwnd, const RECT* areas, int count) = 0;
  // The native client area now (after the user or the window manager moved or sized it);
  // false when there is no native window.
  virtual bool CurrentClientGeometry(HWND hwnd, int* x, int* y, int* width, int* height) = 0;
  // A dialog over its owner, application-modal while it is shown.
  virtual void SetModal(HWND hwnd, bool modal) = 0;
  virtual void ActivateWindow(HWND hwnd) = 0;
  // The height of a menu bar for the font and style in force (SM_CYMENU).
  virtual int MenuBarHeight() = 0;
  // The height of the window's own bar (MenuBarHeight while it has none yet). The back end
  // reports the window as resized when its bar takes another height.
  virtual int WindowMenuBarHeight(HWND hwnd) = 0;
  // How far the window manager's frame reaches beyond the rectangle ApplyWindowGeometry gave
  // the native window (its client area and bar) on each side, in window geometry units; false
  // while there is none (no window manager, not shown) and for a minimized, maximized or
  // full-screen window. A window just shown is served events for a short while until it is
  // mapped: a window manager frames it before.
  virtual bool FrameMargins(HWND hwnd, RECT* margins) = 0;
  // The window's menu bar as it lays out now; false when it has none.
  virtual bool MenuBarLayout(HWND hwnd, NativeBarLayout* layout) = 0;
  virtual void ScreenSize(int* width, int* height) = 0;
  // Every screen, the primary one first; empty when there is none.
  virtual std::vector<NativeScreen> Screens() = 0;

  virtual void CreateControlView(HWND control, const NativeControl& native) = 0;
  // The control changed: the widget reads ReadControl before it next shows.
  virtual void SyncControlView(HWND control) = 0;
  virtual void FocusView(HWND hwnd) = 0;
  // What the user typed into the control's edit field.
  virtual std::string ControlText(HWND control) = 0;
  // Average character width and height of a dialog font (face NULL: the system font).
  virtual void DialogBaseUnits(const char* face, int points, int* baseX, int* baseY) = 0;
  // The smallest size, in pixels, at which the control's widget shows its text whole in its
  // style when it is height pixels high: on one line (each entry of a drop-down list) when
  // width is 0, wrapped within width when the text wraps; an edit has room for typedRoom
  // pixels of typed text besides its own. 0 where the control shows no text.
  virtual void ControlTextSize(HWND control, int width, int height, int typedRoom, int* needWidth,
                               int* needHeight) = 0;

  // (Re)builds the window's menu bar from its menu (NULL: no bar).
  virtual void SetMenuBar(HWND hwnd, HMENU menu) = 0;
  virtual void MenuChanged(HMENU menu) = 0;
  virtual void MenuDestroyed(HMENU menu) = 0;
  // Triggers the menu item of the window's bar as a user would; false when missing/greyed.
  virtual bool TriggerMenuItem(HWND hwnd, UINT id) = 0;
  // One line per item as the bar shows it ("~" greyed, "*" checked, popups indented).
  virtual std::vector<std::string> MenuSnapshot(HMENU menu) = 0;

  // A box shown over its owner; MessageBoxResult is 0 until the user answers.
  virtual int OpenMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) = 0;
  virtual int MessageBoxResult(int box) = 0;
  // Clicks the box's button of that answer (IDOK, IDYES, ...); false when it has none.
  // 0 closes the box as the window manager would (the Esc answer).
  virtual bool AnswerMessageBox(int box, int answer) = 0;
  virtual void CloseMessageBox(int box) = 0;

  // The window's client area as the screen shows it; false offscreen.
  virtual bool GrabWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height) = 0;
  // A dialog's client area as its widgets paint it; false when there is no native window.
  virtual bool RenderWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width,
                            int* height) = 0;
  // Device pixels per unit of window geometry on the primary screen (0 when the toolkit
  // cannot start): a top-level window's surface is made at this ratio.
  virtual double DevicePixelRatio() = 0;
  // The same for the screen the window is on now (0 without a native window). The back end
  // reports a window that moved to a screen of another ratio as resized.
  virtual double WindowPixelRatio(HWND hwnd) = 0;

  // The window's published items changed (AccessibleItemsOf reads them as they are now).
  virtual void AccessibleItemsChanged(HWND hwnd, const AccessibleChange& change) = 0;
};

// The back end of the program: defined by the back-end library it links.
Backend& NativeBackend();

// ---- What the back end reads of the layer ----
// Whether the window holding hwnd takes input (a modal dialog or box disables its owner).
bool AcceptsInput(HWND hwnd);
WindowPixels PixelsOf(HWND hwnd);
bool ReadControl(HWND control, ControlSnapshot* snapshot);
// Each entry's text as the list shows it (SetListItemShownText), in list order.
void ForEachControlItem(HWND control, const std::function<void(const std::string&)>& visit);
// The items of a menu; NULL for a bad handle.
const std::vector<MenuItem>* MenuItems(HMENU menu);
// The window whose bar shows the menu (bars only).
HWND MenuOwner(HMENU menu);
// The items the window published for assistive technology (empty when none) and the focused
// one (-1: none).
const std::vector<AccessibleItem>& AccessibleItemsOf(HWND hwnd);
int AccessibleFocusOf(HWND hwnd);
// The name of an edit, list or combo box: the text of the static control just before it in
// its dialog, without the '&' markers (unless it shows them, SS_NOPREFIX); empty for other
// controls.
std::string AccessibleLabelOf(HWND control);

// ---- What the back end tells the layer: each only queues a message or marks a state ----
// A mouse message (WM_LBUTTONDOWN, ...) at a client position.
void MouseInput(HWND hwnd, UINT message, WPARAM keyState, int x, int y);
// A key pressed in a window: WM_KEYDOWN with its virtual-key code and a repeat count of 1,
// with bit 30 of lParam set when the key was already down (held, repeating).
void KeyInput(HWND hwnd, int virtualKey, bool repeated);
void NativeResized(HWND hwnd);
void NativeMoved(HWND hwnd);
// The window manager's close button.
void CloseRequested(HWND hwnd);
// Enter (VK_RETURN) or Esc (VK_ESCAPE) in a dialog.
void DialogKeyPressed(HWND dialog, int virtualKey);
void ControlTextEdited(HWND control);
void ControlItemPicked(HWND control, int index);
void ControlClicked(HWND control);
void FocusMoved(HWND control);
void MenuItemChosen(HWND owner, UINT id);
void TimerExpired(int key);

}  // namespace user
