// The update area of a window, BeginPaint/EndPaint and GetDC/ReleaseDC. Every window keeps
// its pixels in its own surface, "the screen"; DCs draw into it and the widget shows it.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/user/backend.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"
#include "platform/win_automation.h"

using user::NativeBackend;

namespace user {

namespace {

bool recordingRefreshes = false;

std::vector<AUTO_REFRESH>& RecordedRefreshes() {
  static std::vector<AUTO_REFRESH> refreshes;
  return refreshes;
}

// Every area that goes to the screen goes through here.
void Refresh(HWND hwnd, const RECT& area) {
  if (recordingRefreshes) RecordedRefreshes().push_back({hwnd, area});
  NativeBackend().RefreshWindowView(hwnd, area);
}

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

// Changes the surface's size in its own memory, keeping the common top-left part as
// ResizeSurface does: a drag of the frame then allocates only when the window outgrows the
// sizes it had. Rows move to their new stride from the end they cannot overrun. A surface
// that shrinks below half its memory gives the rest back (a restored maximised window).
void ResizeInPlace(Surface* s, int width, int height, uint32_t fill) {
  const bool accepted =
      width == 0 || height == 0
          ? width >= 0 && height >= 0 && width <= kSurfaceMaxSide && height <= kSurfaceMaxSide
          : SurfaceSizeValid(width, height);
  if (!accepted || (width == s->width && height == s->height)) return;
  const int oldWidth = s->width;
  const int commonW = std::min(width, oldWidth);
  const int commonH = std::min(height, s->height);
  const size_t count = static_cast<size_t>(width) * height;
  if (count > s->pixels.size()) s->pixels.resize(count);
  uint32_t* p = s->pixels.data();
  const auto row = [&](int y, int stride) { return p + static_cast<size_t>(y) * stride; };
  if (commonW > 0 && width > oldWidth) {
    for (int y = commonH - 1; y >= 0; --y) {
      std::memmove(row(y, width), row(y, oldWidth), sizeof(uint32_t) * commonW);
      std::fill_n(row(y, width) + commonW, width - commonW, fill);
    }
  } else if (commonW > 0 && width < oldWidth) {
    for (int y = 0; y < commonH; ++y)
      std::memmove(row(y, width), row(y, oldWidth), sizeof(uint32_t) * commonW);
  }
  std::fill(row(commonH, width), p + count, fill);
  s->pixels.resize(count);
  if (count < s->pixels.capacity() / 2) s->pixels.shrink_to_fit();
  s->width = width;
  s->height = height;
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
  const int oldWidth = w->surface.width, oldHeight = w->surface.height;
  ResizeInPlace(&w->surface, w->clientWidth, w->clientHeight, 0xFFFFFF);
  if (w->updatePending) {
    RECT r = w->update;
    if (ClipToClient(w, &r)) {
      w->update = r;
    } else {
      w->updatePending = w->erasePending = false;
    }
  }
  // The common part kept its pixels: only what the window gained is new on the screen.
  const RECT all = ClientRect(w);
  if (w->clientWidth > oldWidth)
    Refresh(hwnd, RECT{static_cast<int16_t>(oldWidth), 0, all.right, all.bottom});
  if (w->clientHeight > oldHeight)
    Refresh(hwnd, RECT{0, static_cast<int16_t>(oldHeight), all.right, all.bottom});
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
  // The paint and its erase drew inside the update area only: nothing else goes out.
  Window* w = FindWindow(hwnd);
  RECT area = ps->rcPaint;
  if (w && user::ClipToClient(w, &area)) user::Refresh(hwnd, area);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (!w || w->kind != WindowKind::kTopLevel) return nullptr;
  return user::NewDC(w, nullptr);
}

int ReleaseDC(HWND hwnd, HDC dc) {
  if (!user::Forget(hwnd, dc)) return 0;
  // Only what the DC drew goes to the screen, nothing when it drew nothing. Qt shows each
  // rectangle of an update on its own, at a cost far above that of its pixels: the drawing
  // goes out as the one box around it.
  RECT drawn[SURFACE_DC_MAX_DRAWN];
  const int count = GetSurfaceDCDrawn(dc, drawn);
  ReleaseSurfaceDC(dc);
  Window* w = FindWindow(hwnd);
  if (!w || count == 0) return 1;
  // RECT is packed: work on plain copies of its fields.
  int left = drawn[0].left, top = drawn[0].top, right = drawn[0].right, bottom = drawn[0].bottom;
  for (int i = 1; i < count; ++i) {
    left = std::min<int>(left, drawn[i].left);
    top = std::min<int>(top, drawn[i].top);
    right = std::max<int>(right, drawn[i].right);
    bottom = std::max<int>(bottom, drawn[i].bottom);
  }
  RECT box{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
           static_cast<int16_t>(bottom)};
  if (user::ClipToClient(w, &box)) user::Refresh(hwnd, box);
  return 1;
}

void AutoRecordRefreshes(BOOL on) {
  user::recordingRefreshes = on != FALSE;
  user::RecordedRefreshes().clear();
}

const std::vector<AUTO_REFRESH>& AutoRefreshes() { return user::RecordedRefreshes(); }
