// The update area of a window, BeginPaint/EndPaint and GetDC/ReleaseDC. Every window keeps
// its pixels in its own surface, "the screen"; DCs draw into it and the widget shows it.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"
#include "platform/win_automation.h"

namespace user {

bool recordingRefreshes = false;
bool sendingOneBox = false;

std::vector<AUTO_REFRESH>& RecordedRefreshes() {
  static std::vector<AUTO_REFRESH> refreshes;
  return refreshes;
}

namespace {

// Every area that goes to the screen goes through here.
void Refresh(HWND hwnd, const RECT* areas, int count) {
  if (recordingRefreshes) {
    for (int i = 0; i < count; ++i) RecordedRefreshes().push_back({hwnd, areas[i]});
  }
  Toolkit().RefreshWindowView(hwnd, areas, count);
}

void Refresh(HWND hwnd, const RECT& area) { Refresh(hwnd, &area, 1); }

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

// Boxes this close are sent as one: the toolkit's cost for a rectangle is worth a few rows of
// its pixels.
constexpr int kNearGap = 4;

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
};

bool Near(const Box& a, const Box& b) {
  return a.left <= b.right + kNearGap && b.left <= a.right + kNearGap &&
         a.top <= b.bottom + kNearGap && b.top <= a.bottom + kNearGap;
}

Box Union(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

RECT RectOf(const Box& b) {
  return RECT{static_cast<int16_t>(b.left), static_cast<int16_t>(b.top),
              static_cast<int16_t>(b.right), static_cast<int16_t>(b.bottom)};
}

// What a DC drew, as the boxes that go to the screen: each drawn box clipped to the client
// area, those that overlap or nearly touch joined, so that the pixels between cells far apart
// are not copied again. The DC keeps at most SURFACE_DC_MAX_DRAWN boxes, joining those it
// grows least past that count, which bounds what the toolkit is given.
std::vector<RECT> BoxesToSend(const Window* w, const RECT* drawn, int count) {
  std::vector<Box> boxes;
  boxes.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    RECT r = drawn[i];
    if (!ClipToClient(w, &r)) continue;
    // RECT is packed: work on plain copies of its fields.
    Box box{r.left, r.top, r.right, r.bottom};
    for (size_t k = 0; k < boxes.size();) {
      if (Near(boxes[k], box)) {
        // The grown box may reach boxes it did not before: look at all of them again.
        box = Union(box, boxes[k]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(k));
        k = 0;
      } else {
        ++k;
      }
    }
    boxes.push_back(box);
  }
  if (boxes.size() > 1 && sendingOneBox) {
    Box all = boxes[0];
    for (const Box& b : boxes) all = Union(all, b);
    boxes.assign(1, all);
  }
  std::vector<RECT> rects;
  rects.reserve(boxes.size());
  for (const Box& b : boxes) rects.push_back(RectOf(b));
  return rects;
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
  Toolkit().WakeUp();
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
  // Only what the DC drew goes to the screen, nothing when it drew nothing.
  RECT drawn[SURFACE_DC_MAX_DRAWN];
  const int count = GetSurfaceDCDrawn(dc, drawn);
  ReleaseSurfaceDC(dc);
  Window* w = FindWindow(hwnd);
  if (!w || count == 0) return 1;
  const std::vector<RECT> boxes = user::BoxesToSend(w, drawn, count);
  if (!boxes.empty()) user::Refresh(hwnd, boxes.data(), static_cast<int>(boxes.size()));
  return 1;
}
