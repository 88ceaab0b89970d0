// The update area of a window, BeginPaint/EndPaint and GetDC/ReleaseDC. Every window keeps
// its pixels in its own surface, "the screen"; DCs draw into it and the widget shows it.
#include <algorithm>
#include <map>
#include <vector>

#include "platform/user/backend.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

using user::NativeBackend;

namespace user {

namespace {

// The DCs each window has out, so they can be released when the window goes.
std::map<HWND, std::vector<HDC>>& OutstandingDCs() {
  static std::map<HWND, std::vector<HDC>> dcs;
  return dcs;
}

bool Forget(HWND hwnd, HDC dc) {
  auto it = OutstandingDCs().find(hwnd);
  if (it == OutstandingDCs().end()) return false;
  auto& list = it->second;
  auto pos = std::find(list.begin(), list.end(), dc);
  if (pos == list.end()) return false;
  list.erase(pos);
  if (list.empty()) OutstandingDCs().erase(it);
  return true;
}

RECT ClientRect(const Window* w) {
  return RECT{0, 0, static_cast<int16_t>(w->clientWidth), static_cast<int16_t>(w->clientHeight)};
}

// The part of r inside the client area; false when nothing is left.
bool ClipToClient(const Window* w, RECT* r) {
  r->left = static_cast<int16_t>(std::max<int>(r->left, 0));
  r->top = static_cast<int16_t>(std::max<int>(r->top, 0));
  r->right = static_cast<int16_t>(std::min<int>(r->right, w->clientWidth));
  r->bottom = static_cast<int16_t>(std::min<int>(r->bottom, w->clientHeight));
  return r->left < r->right && r->top < r->bottom;
}

HDC NewDC(Window* w, const RECT* clip) {
  HDC dc = CreateSurfaceDC(&w->surface, clip);
  if (dc) OutstandingDCs()[HandleOf(w)].push_back(dc);
  return dc;
}

}  // namespace

void ReleaseWindowDCs(HWND hwnd) {
  auto it = OutstandingDCs().find(hwnd);
  if (it == OutstandingDCs().end()) return;
  for (HDC dc : it->second) ReleaseSurfaceDC(dc);
  OutstandingDCs().erase(it);
}

void ResizeWindowSurface(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (!w || w->kind != WindowKind::kTopLevel) return;
  ResizeSurface(&w->surface, w->clientWidth, w->clientHeight, 0xFFFFFF);
  if (w->updatePending) {
    RECT r = w->update;
    if (ClipToClient(w, &r)) {
      w->update = r;
    } else {
      w->updatePending = w->erasePending = false;
    }
  }
  NativeBackend().RefreshWindowView(hwnd);
}

}  // namespace user

using user::FindWindow;
using user::Window;
using user::WindowKind;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Window* w = FindWindow(hwnd);
  if (!w) return FALSE;
  if (w->kind != WindowKind::kTopLevel) return TRUE;
  RECT r = rect ? *rect : user::ClientRect(w);
  if (!user::ClipToClient(w, &r)) return TRUE;
  if (w->updatePending) {
    // RECT is packed: work on plain copies of its fields.
    const RECT u = w->update;
    r.left = static_cast<int16_t>(std::min<int>(r.left, u.left));
    r.top = static_cast<int16_t>(std::min<int>(r.top, u.top));
    r.right = static_cast<int16_t>(std::max<int>(r.right, u.right));
    r.bottom = static_cast<int16_t>(std::max<int>(r.bottom, u.bottom));
  }
  w->update = r;
  w->updatePending = true;
  if (erase) w->erasePending = true;
  NativeBackend().WakeUp();
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = FindWindow(hwnd);
  if (!w) return FALSE;
  if (!w->updatePending) return TRUE;
  // The update area is one rectangle: validating part of it keeps it whole unless the part
  // covers it.
  const RECT& u = w->update;
  if (!rect || (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right &&
                rect->bottom >= u.bottom)) {
    w->updatePending = w->erasePending = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  Window* w = FindWindow(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->updatePending ? w->update : RECT{0, 0, 0, 0};
  return w->updatePending;
}

BOOL RedrawWindow(HWND hwnd, const RECT* updateRect, HGDIOBJ, UINT flags) {
  if (!FindWindow(hwnd)) return FALSE;
  if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, updateRect, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) ValidateRect(hwnd, updateRect);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = FindWindow(hwnd);
  if (!w || !ps || w->kind != WindowKind::kTopLevel) return nullptr;
  *ps = PAINTSTRUCT{};
  RECT area = w->updatePending ? w->update : RECT{0, 0, 0, 0};
  const bool erase = w->updatePending && w->erasePending;
  w->updatePending = w->erasePending = false;
  if (erase) {
    HDC eraseDC = user::NewDC(w, &area);
    const LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(eraseDC), 0);
    if (eraseDC && user::Forget(hwnd, eraseDC)) ReleaseSurfaceDC(eraseDC);
    if (!(w = FindWindow(hwnd))) return nullptr;
    ps->fErase = erased ? FALSE : TRUE;
  }
  ps->rcPaint = area;
  ps->hdc = user::NewDC(w, &area);
  return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  if (user::Forget(hwnd, ps->hdc)) ReleaseSurfaceDC(ps->hdc);
  if (FindWindow(hwnd)) NativeBackend().RefreshWindowView(hwnd);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (!w || w->kind != WindowKind::kTopLevel) return nullptr;
  return user::NewDC(w, nullptr);
}

int ReleaseDC(HWND hwnd, HDC dc) {
  if (!user::Forget(hwnd, dc)) return 0;
  ReleaseSurfaceDC(dc);
  NativeBackend().RefreshWindowView(hwnd);
  return 1;
}
