// The toolkit back end the layer runs on: one interface for everything the window layer, the
// drawing layer's text and pictures, the common dialogs and help ask of the native toolkit,
// and the interface through which the back end reports what the user did. Only plain data
// crosses: the back end never reads the layer's tables, and the layer never sees a toolkit type.
// A program registers one back end at start-up (RegisterToolkitBackend); the layer hands it
// its host there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win.h"
#include "platform/win_picture.h"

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
  uint64_t itemsRevision = 0;    // changes whenever the entries do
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

}  // namespace user

struct TextFont;  // a resolved font, owned by the back end

// Where text is drawn: rows of 0x00RRGGBB pixels, width per row, and the clip that drawing
// stays inside (right and bottom exclusive, within the rows).
struct TextTarget {
  uint32_t* pixels = nullptr;
  int width = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// What the back end reads of the layer and tells it. Each report only queues a message or
// marks a state.
class ToolkitHost {
 public:
  virtual ~ToolkitHost() = default;

  // Whether the window holding hwnd takes input (a modal dialog or box disables its owner).
  virtual bool AcceptsInput(HWND hwnd) = 0;
  virtual user::WindowPixels PixelsOf(HWND hwnd) = 0;
  virtual bool ReadControl(HWND control, user::ControlSnapshot* snapshot) = 0;
  // Each entry's text as the list shows it (SetListItemShownText), in list order.
  virtual void ForEachControlItem(HWND control,
                                  const std::function<void(const std::string&)>& visit) = 0;
  // The items of a menu; NULL for a bad handle.
  virtual const std::vector<user::MenuItem>* MenuItems(HMENU menu) = 0;
  // The window whose bar shows the menu (bars only).
  virtual HWND MenuOwner(HMENU menu) = 0;
  // The items the window published for assistive technology (empty when none) and the focused
  // one (-1: none).
  virtual const std::vector<user::AccessibleItem>& AccessibleItemsOf(HWND hwnd) = 0;
  virtual int AccessibleFocusOf(HWND hwnd) = 0;
  // The name of an edit, list or combo box: the text of the static control just before it in
  // its dialog, without the '&' markers (unless it shows them, SS_NOPREFIX); empty for other
  // controls.
  virtual std::string AccessibleLabelOf(HWND control) = 0;

  // A mouse message (WM_LBUTTONDOWN, ...) at a client position.
  virtual void MouseInput(HWND hwnd, UINT message, WPARAM keyState, int x, int y) = 0;
  // A key pressed in a window: WM_KEYDOWN with its virtual-key code and a repeat count of 1,
  // with bit 30 of lParam set when the key was already down (held, repeating).
  virtual void KeyInput(HWND hwnd, int virtualKey, bool repeated) = 0;
  virtual void NativeResized(HWND hwnd) = 0;
  virtual void NativeMoved(HWND hwnd) = 0;
  // The window manager's close button.
  virtual void CloseRequested(HWND hwnd) = 0;
  // Enter (VK_RETURN) or Esc (VK_ESCAPE) in a dialog.
  virtual void DialogKeyPressed(HWND dialog, int virtualKey) = 0;
  virtual void ControlTextEdited(HWND control) = 0;
  virtual void ControlItemPicked(HWND control, int index) = 0;
  virtual void ControlClicked(HWND control) = 0;
  virtual void FocusMoved(HWND control) = 0;
  virtual void MenuItemChosen(HWND owner, UINT id) = 0;
  virtual void TimerExpired(int key) = 0;
};

class ToolkitBackend {
 public:
  virtual ~ToolkitBackend() = default;

  // Registration hands the back end the layer's host; it keeps it for its reports.
  virtual void Connect(ToolkitHost* host) = 0;

  // ---- Windows, events, controls, dialogs and menus (platform/user) ----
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

  // A precise timer per key; each expiry reports TimerExpired(key) to the host.
  virtual void StartTimer(int key, int milliseconds) = 0;
  virtual void StopTimer(int key) = 0;

  virtual void CreateWindowView(HWND hwnd, const user::NativeWindow& window) = 0;
  virtual void DestroyWindowView(HWND hwnd) = 0;
  virtual void ApplyWindowGeometry(HWND hwnd, const user::NativeGeometry& geometry) = 0;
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
  virtual bool MenuBarLayout(HWND hwnd, user::NativeBarLayout* layout) = 0;
  virtual void ScreenSize(int* width, int* height) = 0;
  // Every screen, the primary one first; empty when there is none.
  virtual std::vector<user::NativeScreen> Screens() = 0;

  virtual void CreateControlView(HWND control, const user::NativeControl& native) = 0;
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
  virtual bool RenderWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height) = 0;
  // Device pixels per unit of window geometry on the primary screen (0 when the toolkit
  // cannot start): a top-level window's surface is made at this ratio.
  virtual double DevicePixelRatio() = 0;
  // The same for the screen the window is on now (0 without a native window). The back end
  // reports a window that moved to a screen of another ratio as resized.
  virtual double WindowPixelRatio(HWND hwnd) = 0;

  // The window's published items changed (AccessibleItemsOf reads them as they are now).
  virtual void AccessibleItemsChanged(HWND hwnd, const user::AccessibleChange& change) = 0;

  // ---- Text and pictures (platform/gdi) ----
  // Resolves a LOGFONT (see CreateFontIndirect); null when the back end cannot start. Equal
  // LOGFONTs share one resolved font: labels make the same fonts over and over.
  virtual std::shared_ptr<const TextFont> TextFontResolve(const LOGFONT& logFont) = 0;
  // The scale fonts are resolved at now (a window's device pixel ratio): a LOGFONT resolves to
  // another font when it changes.
  virtual double TextFontScale() = 0;
  virtual void TextFontMetrics(const TextFont* font, TEXTMETRIC* metrics) = 0;
  // Sum of the characters' whole-pixel advances for Windows-1252 text; UTF-8 text (see
  // platform/program_text.h) is one run as the back end lays it out, and draws as it measures.
  virtual int64_t TextFontWidth(const TextFont* font, const char* text, int count) = 0;
  // Draws the glyphs of text with the cell's top-left corner at (left, top) in pixel
  // (0x00RRGGBB), without antialiasing and without a background, touching only pixels inside
  // the target's clip.
  virtual void TextFontDraw(const TextFont* font, const TextTarget& target, int64_t left,
                            int64_t top, const char* text, int count, uint32_t pixel) = 0;
  // For tests: false draws every string through the back end as one run, as fonts that cannot
  // keep their glyphs do; true (the default) lets the others draw from their kept glyphs.
  virtual void TextFontUseGlyphs(bool on) = 0;
  // Picture files through the toolkit's readers (PNG, JPEG, compressed bitmap files, ...): the
  // rows, top row first, of 32-bit pixels (blue, green, red, 0) appended to rows, JPEGs turned
  // by their EXIF orientation and transparent parts over black. A picture past
  // PICTURE_MAX_PIXELS or PICTURE_MAX_SIDE, or one whose decode would pass
  // PICTURE_MAX_DECODE_BYTES, is refused from its header, before decoding; rows is then as it
  // was. A PICTURE_ code. With a cover size (0 x 0: none), a JPEG larger than it is decoded by
  // the reader at the smallest of its halved scales that still covers it, in either
  // orientation; *scaled says whether it was.
  virtual int PictureFileDecode(const char* path, int coverWidth, int coverHeight, int* width,
                                int* height, std::vector<uint8_t>* rows, bool* scaled) = 0;

  // ---- The toolkit's file and font dialogs (platform/commdlg) ----
  // Shown without blocking while the layer's modal loop polls their state.
  // A file dialog in open mode. State: 0 open, 1 accepted (path chosen), 2 cancelled. The
  // filter is a pattern list ("*.png;*.bmp") or a named one ("Pictures (*.png *.bmp)").
  // desktopAllowed: the desktop's own dialog may stand in for the toolkit's, when the platform
  // theme offers one; it gives back only the chosen path.
  virtual int OpenFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                             const std::string& filter, const std::string& name, bool mustExist,
                             bool desktopAllowed) = 0;
  // A file dialog in save mode: its button says "Save", any name is taken, and the dialog asks
  // nothing before replacing a file (the layer asks, so that scripts answer the same
  // question). State, show and close as for the open mode.
  virtual int SaveFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                             const std::string& filter, const std::string& name,
                             bool desktopAllowed) = 0;
  virtual int FileDialogState(int dialog, std::string* path) = 0;
  virtual void FileDialogShow(int dialog, const std::string& directory, const std::string& filter,
                              const std::string& name) = 0;
  virtual void CloseFileDialog(int dialog) = 0;
  // Font families the font dialog offers.
  virtual std::vector<std::string> FontFamilies(bool ansiOnly) = 0;
  // The family the dialog shows for a face: the one the clocks' text is drawn with.
  virtual std::string FontFamilyOf(const std::string& face) = 0;
  // A font dialog offering face, style and size only; state as above. Face, bold, italic and
  // points: while open those shown, once accepted those chosen.
  virtual int OpenFontDialog(HWND owner, const std::string& caption, const std::string& face,
                             bool bold, bool italic, int points) = 0;
  virtual int FontDialogState(int dialog, std::string* face, bool* bold, bool* italic,
                              int* points) = 0;
  virtual void FontDialogSelect(int dialog, const std::string& face, bool bold, bool italic,
                                int points) = 0;
  // Opens an accepted dialog again, on the choice it was left with.
  virtual void FontDialogReopen(int dialog) = 0;
  virtual void CloseFontDialog(int dialog) = 0;

  // ---- The help window (platform/help) ----
  // Shows the page at path with title as the window's caption when the page has none, or
  // closes the window (path empty). closed runs when the user closes the window.
  virtual void ShowHelpPage(const std::string& path, const std::string& title,
                            std::function<void()> closed) = 0;
};

// Makes backend the one the layer runs on and hands it the layer's host. A program registers
// its back end once, before it makes a window, a font or a dialog.
void RegisterToolkitBackend(ToolkitBackend* backend);
// The registered back end; a program that registered none stops with a message.
ToolkitBackend& Toolkit();
