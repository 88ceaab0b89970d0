// Window classes and top-level windows: creation, showing, moving, destruction, texts and
// the default window procedure.
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "platform/program_text.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_state.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

namespace user {

namespace {

struct WindowClass {
  std::string name;
  WNDCLASS wc;
  std::string menuName;
  ATOM atom;
};

std::vector<WindowClass>& Classes() {
  static std::vector<WindowClass> classes;
  return classes;
}

ATOM nextAtom = 0xC000;
HWND focusWindow = nullptr;

const WindowClass* FindClass(LPCSTR name) {
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  for (const WindowClass& c : Classes()) {
    if (strcasecmp(c.name.c_str(), name) == 0) return &c;
  }
  return nullptr;
}

constexpr int kFrame = 4;
constexpr int kCaption = 20;
constexpr int kDefaultX = 30, kDefaultY = 30, kDefaultWidth = 400, kDefaultHeight = 300;

}  // namespace

// The client area inside the outer rectangle: a frame on every side, the caption and, for
// a window with a menu, the menu bar.
int NonClientTop(const Window* w) {
  return kFrame + kCaption + (w->menu ? Toolkit().WindowMenuBarHeight(HandleOf(w)) : 0);
}

int ClientAreaWidth(const Window* w) { return std::max(0, w->width - 2 * kFrame); }
int ClientAreaHeight(const Window* w) { return std::max(0, w->height - NonClientTop(w) - kFrame); }

void ClientAreaSize(HWND hwnd, int* width, int* height) {
  const Window* w = FindWindow(hwnd);
  *width = w ? ClientAreaWidth(w) : 0;
  *height = w ? ClientAreaHeight(w) : 0;
}

// The surface of a window at a device pixel ratio of 2 has twice the pixels of its client
// area each way; its coordinates stay 16-bit.
int DevicePixels(const Window* w, int units) {
  return static_cast<int>(std::min(std::lround(units * w->pixelRatio), long{kSurfaceMaxSide}));
}

void ComputeClientSize(Window* w) {
  w->clientWidth = DevicePixels(w, ClientAreaWidth(w));
  w->clientHeight = DevicePixels(w, ClientAreaHeight(w));
}

void ClientOrigin(HWND hwnd, int* x, int* y) {
  Window* w = FindWindow(hwnd);
  *x = *y = 0;
  if (!w) return;
  if (w->kind == WindowKind::kControl) {
    ClientOrigin(w->parent, x, y);
    *x += w->x;
    *y += w->y;
    return;
  }
  *x = w->x + kFrame;
  *y = w->y + NonClientTop(w);
}

int OuterWidthFor(int clientWidth) { return clientWidth + 2 * kFrame; }
int OuterHeightFor(const Window* w, int clientHeight) {
  return clientHeight + NonClientTop(w) + kFrame;
}

void CreateNativeWindow(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (!w) return;
  NativeWindow native;
  native.dialog = w->kind == WindowKind::kDialog;
  native.owner = native.dialog ? w->parent : nullptr;
  native.closeButton = native.dialog && (w->style & WS_SYSMENU);
  native.doubleClicks = (w->classStyle & CS_DBLCLKS) != 0;
  native.title = w->text;
  native.icon = IconResourceOf(w->icon);
  Toolkit().CreateWindowView(hwnd, native);
}

void ApplyNativeGeometry(HWND hwnd, int minClientWidth, int minClientHeight) {
  Window* w = FindWindow(hwnd);
  if (!w) return;
  NativeGeometry g;
  g.fixedSize = w->kind == WindowKind::kDialog;
  ClientOrigin(hwnd, &g.clientX, &g.clientY);
  g.clientWidth = ClientAreaWidth(w);
  g.clientHeight = ClientAreaHeight(w);
  g.minClientWidth = minClientWidth;
  g.minClientHeight = minClientHeight;
  Toolkit().ApplyWindowGeometry(hwnd, g);
}

void QueryMinClientSize(HWND hwnd, int* minWidth, int* minHeight) {
  Window* w = FindWindow(hwnd);
  *minWidth = *minHeight = 0;
  if (!w || w->kind != WindowKind::kTopLevel) return;
  int screenW = 0, screenH = 0;
  Toolkit().ScreenSize(&screenW, &screenH);
  MINMAXINFO info{};
  info.ptMaxSize = {static_cast<int16_t>(screenW + 2 * kFrame),
                    static_cast<int16_t>(screenH + 2 * kFrame)};
  info.ptMaxPosition = {-kFrame, -kFrame};
  info.ptMinTrackSize = {112, static_cast<int16_t>(NonClientTop(w) + kFrame)};
  info.ptMaxTrackSize = info.ptMaxSize;
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  w = FindWindow(hwnd);
  if (!w) return;
  *minWidth = w->minClientWidth = std::max(0, info.ptMinTrackSize.x - 2 * kFrame);
  *minHeight = w->minClientHeight = std::max(0, info.ptMinTrackSize.y - NonClientTop(w) - kFrame);
}

// Sends WM_SIZE and WM_MOVE as a change of the outer rectangle asks, and invalidates what
// the class styles ask.
void AfterGeometryChange(HWND hwnd, bool sized, bool moved, bool repaint) {
  Window* w = FindWindow(hwnd);
  if (!w) return;
  if (sized) {
    ResizeWindowSurface(hwnd);
    // The whole client area, as CS_HREDRAW | CS_VREDRAW ask (and, more than Windows
    // needs to, for classes without them).
    if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->clientWidth, w->clientHeight));
  }
  if (moved && FindWindow(hwnd)) {
    int cx = 0, cy = 0;
    ClientOrigin(hwnd, &cx, &cy);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(cx, cy));
  }
}

void ApplyUserResize(HWND hwnd, int clientWidth, int clientHeight) {
  Window* w = FindWindow(hwnd);
  if (!w || w->kind != WindowKind::kTopLevel) return;
  int minW = 0, minH = 0;
  QueryMinClientSize(hwnd, &minW, &minH);
  if (!(w = FindWindow(hwnd))) return;
  clientWidth = std::max(clientWidth, minW);
  clientHeight = std::max(clientHeight, minH);
  ApplyNativeGeometry(hwnd, minW, minH);
  // A window moved to a screen of another ratio keeps its size and changes its pixels.
  const double ratio = Toolkit().WindowPixelRatio(hwnd);
  const bool rescaled = ratio > 0 && ratio != w->pixelRatio;
  // A bar of another height changes the client area inside the same outer rectangle: the
  // client size kept is compared, not the one the outer rectangle now leaves.
  if (!rescaled && DevicePixels(w, clientWidth) == w->clientWidth &&
      DevicePixels(w, clientHeight) == w->clientHeight && clientWidth == ClientAreaWidth(w) &&
      clientHeight == ClientAreaHeight(w))
    return;
  if (rescaled) w->pixelRatio = ratio;
  w->width = OuterWidthFor(clientWidth);
  w->height = OuterHeightFor(w, clientHeight);
  ComputeClientSize(w);
  ApplyNativeGeometry(hwnd, minW, minH);
  AfterGeometryChange(hwnd, true, false, true);
}

void ApplyUserMove(HWND hwnd, int clientX, int clientY) {
  Window* w = FindWindow(hwnd);
  if (!w || w->kind == WindowKind::kControl) return;
  int cx = 0, cy = 0;
  ClientOrigin(hwnd, &cx, &cy);
  if (cx == clientX && cy == clientY) return;
  w->x += clientX - cx;
  w->y += clientY - cy;
  AfterGeometryChange(hwnd, false, true, false);
}

}  // namespace user

using user::FindWindow;
using user::Window;
using user::WindowKind;

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) return 0;
  if (user::FindClass(wc->lpszClassName)) return 0;
  user::WindowClass c{wc->lpszClassName, *wc, "", user::nextAtom++};
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
    c.menuName = wc->lpszMenuName;
    Toolkit().ExpectText();
  }
  c.wc.lpszClassName = nullptr;
  c.wc.lpszMenuName = nullptr;
  user::Classes().push_back(c);
  return c.atom;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  const user::WindowClass* cls = user::FindClass(className);
  if (!cls || (parent && !FindWindow(parent))) return nullptr;
  if (!Toolkit().Start()) return nullptr;
  Window* w = user::NewWindow();
  if (!w) return nullptr;
  const HWND hwnd = user::HandleOf(w);
  w->kind = WindowKind::kTopLevel;
  w->proc = cls->wc.lpfnWndProc;
  w->className = cls->name;
  w->classStyle = cls->wc.style;
  w->background = cls->wc.hbrBackground;
  w->icon = cls->wc.hIcon;
  w->text = windowName ? windowName : "";
  w->style = style & ~WS_VISIBLE;
  w->parent = parent;
  w->x = x == CW_USEDEFAULT ? user::kDefaultX : x;
  w->y = x == CW_USEDEFAULT ? user::kDefaultY : y;
  w->width = width == CW_USEDEFAULT ? user::kDefaultWidth : std::max(0, width);
  w->height = width == CW_USEDEFAULT ? user::kDefaultHeight : std::max(0, height);
  w->menu =
      menu ? menu : (cls->menuName.empty() ? nullptr : LoadMenu(instance, cls->menuName.c_str()));
  if (w->menu) user::SetMenuOwner(w->menu, hwnd);
  const double ratio = Toolkit().DevicePixelRatio();
  w->pixelRatio = ratio > 0 ? ratio : 1.0;

  int minW = 0, minH = 0;
  user::QueryMinClientSize(hwnd, &minW, &minH);
  if (!(w = FindWindow(hwnd))) return nullptr;
  if (user::ClientAreaWidth(w) < minW) w->width = user::OuterWidthFor(minW);
  if (user::ClientAreaHeight(w) < minH) w->height = user::OuterHeightFor(w, minH);
  user::ComputeClientSize(w);
  InitSurface(&w->surface, w->clientWidth, w->clientHeight, 0xFFFFFF);
  user::CreateNativeWindow(hwnd);
  if (w->menu) Toolkit().SetMenuBar(hwnd, w->menu);
  user::ApplyNativeGeometry(hwnd, minW, minH);

  CREATESTRUCT cs{param,      instance,  w->menu,
                  parent,     w->height, w->width,
                  w->y,       w->x,      static_cast<LONG>(style),
                  windowName, className, 0};
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!FindWindow(hwnd) || SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!FindWindow(hwnd)) return nullptr;
  user::AfterGeometryChange(hwnd, true, true, false);
  if (FindWindow(hwnd) && (style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
  return FindWindow(hwnd) ? hwnd : nullptr;
}

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = FindWindow(hwnd);
  if (!w) return FALSE;
  const BOOL wasVisible = w->visible;
  const bool show = command != SW_HIDE;
  if (show == w->visible) {
    if (show) Toolkit().ShowWindowView(hwnd, true, command);
    return wasVisible;
  }
  SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  if (!(w = FindWindow(hwnd))) return wasVisible;
  w->visible = show;
  if (w->kind == WindowKind::kControl) {
    Toolkit().SyncControlView(hwnd);
    return wasVisible;
  }
  Toolkit().ShowWindowView(hwnd, show, command);
  if (show) {
    // Without a window manager nothing else gives the new window the keyboard.
    const bool activates = command != SW_SHOWNOACTIVATE && command != SW_SHOWNA &&
                           command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE &&
                           command != SW_SHOWMINIMIZED;
    if (activates) Toolkit().ActivateWindow(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return wasVisible;
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (!w) return FALSE;
  if (w->kind == WindowKind::kTopLevel && w->updatePending && w->visible) {
    SendMessage(hwnd, WM_PAINT, 0, 0);
  }
  return TRUE;
}

namespace user {

void DestroyWindowRecord(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (!w) return;
  std::vector<HWND> children;
  for (auto& [handle, other] : AllWindows()) {
    if (other->kind == WindowKind::kControl && other->parent == hwnd)
      children.push_back(HandleOf(other.get()));
  }
  for (HWND child : children) {
    SendMessage(child, WM_DESTROY, 0, 0);
    SendMessage(child, WM_NCDESTROY, 0, 0);
  }
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  KillWindowTimers(hwnd);
  DropPostedMessages(hwnd);
  ReleaseWindowDCs(hwnd);
  if (focusWindow == hwnd) focusWindow = nullptr;
  for (HWND child : children) {
    if (focusWindow == child) focusWindow = nullptr;
    DropPostedMessages(child);
    FreeWindow(child);
  }
  if ((w = FindWindow(hwnd))) {
    if (w->menu && w->kind == WindowKind::kTopLevel) DestroyMenuTree(w->menu);
    Toolkit().DestroyWindowView(hwnd);
  }
  FreeWindow(hwnd);
}

void SetFocusRecord(HWND hwnd) { focusWindow = hwnd; }

}  // namespace user

BOOL DestroyWindow(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  if (w->visible) {
    w->visible = false;
    if (w->kind == WindowKind::kControl) {
      Toolkit().SyncControlView(hwnd);
    } else {
      Toolkit().ShowWindowView(hwnd, false, SW_HIDE);
    }
  }
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  user::DestroyWindowRecord(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = FindWindow(hwnd);
  if (!w) return FALSE;
  width = std::max(0, width);
  height = std::max(0, height);
  const bool moved = x != w->x || y != w->y;
  const bool sized = width != w->width || height != w->height;
  if (!moved && !sized) return TRUE;
  w->x = x;
  w->y = y;
  w->width = width;
  w->height = height;
  if (w->kind == WindowKind::kControl) {
    w->clientWidth = width;
    w->clientHeight = height;
    Toolkit().SyncControlView(hwnd);
    return TRUE;
  }
  user::ComputeClientSize(w);
  int minW = w->minClientWidth, minH = w->minClientHeight;
  if (w->kind == WindowKind::kTopLevel && sized) user::QueryMinClientSize(hwnd, &minW, &minH);
  if (!(w = FindWindow(hwnd))) return FALSE;
  user::ApplyNativeGeometry(hwnd, minW, minH);
  user::AfterGeometryChange(hwnd, sized, moved, repaint != FALSE);
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindow(hwnd);
  if (!w || !rect) return FALSE;
  int x = w->x, y = w->y;
  if (w->kind == WindowKind::kControl) user::ClientOrigin(hwnd, &x, &y);
  *rect = RECT{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w->width),
               static_cast<int16_t>(y + w->height)};
  return TRUE;
}

BOOL GetWindowFrameRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindow(hwnd);
  if (!w || !rect || w->kind == WindowKind::kControl) return FALSE;
  RECT margins{};
  if (!Toolkit().FrameMargins(hwnd, &margins) || !(w = FindWindow(hwnd)))
    return GetWindowRect(hwnd, rect);
  // The native window holds the bar and the client area, below the caption; the window
  // manager's frame is around it.
  const int left = w->x + user::kFrame, top = w->y + user::kFrame + user::kCaption;
  const int bottom = w->y + user::NonClientTop(w) + user::ClientAreaHeight(w);
  *rect = RECT{static_cast<int16_t>(left - margins.left), static_cast<int16_t>(top - margins.top),
               static_cast<int16_t>(left + user::ClientAreaWidth(w) + margins.right),
               static_cast<int16_t>(bottom + margins.bottom)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindow(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, static_cast<int16_t>(w->clientWidth), static_cast<int16_t>(w->clientHeight)};
  return TRUE;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  return FindWindow(hwnd) &&
         SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buf, int size) {
  if (!FindWindow(hwnd) || !buf || size <= 0) return 0;
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buf)));
}

HWND SetFocus(HWND hwnd) {
  HWND previous = user::focusWindow;
  if (hwnd && !FindWindow(hwnd)) return nullptr;
  user::focusWindow = hwnd;
  if (hwnd) Toolkit().FocusView(hwnd);
  return previous;
}

HWND GetFocus() { return user::focusWindow; }

int GetSystemMetrics(int index) {
  int w = 0, h = 0;
  switch (index) {
    case SM_CXSCREEN:
      Toolkit().Start();
      Toolkit().ScreenSize(&w, &h);
      return w;
    case SM_CYSCREEN:
      Toolkit().Start();
      Toolkit().ScreenSize(&w, &h);
      return h;
    case SM_CYCAPTION:
      return user::kCaption;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return user::kFrame;
    case SM_CYMENU:
      return Toolkit().MenuBarHeight();
    default:
      return 0;
  }
}

int user::CopyOut(const std::string& text, LPSTR buf, int size) {
  if (!buf || size <= 0) return 0;
  // A text too long for the buffer loses whole characters, so it keeps its reading.
  const int n = static_cast<int>(ProgramTextFit(text, static_cast<size_t>(size) - 1));
  std::memcpy(buf, text.data(), static_cast<size_t>(n));
  buf[n] = '\0';
  return n;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindow(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      if (w->kind != WindowKind::kControl) Toolkit().SetWindowTitle(hwnd, w->text);
      return TRUE;
    case WM_GETTEXT:
      return user::CopyOut(w->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      if (!w->background) return 0;
      RECT all{0, 0, static_cast<int16_t>(w->clientWidth), static_cast<int16_t>(w->clientHeight)};
      FillRect(reinterpret_cast<HDC>(wParam), &all, w->background);
      return 1;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    default:
      return 0;
  }
}
