// Device contexts: the DC table, memory, surface and offscreen DCs, SaveDC/RestoreDC and the
// DC's attributes.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_state.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/slot_table.h"
#include "platform/gdi/surface.h"
#include "platform/win_gdi.h"

namespace gdi {
namespace {

// Hands out device contexts as tagged slot numbers from one process-wide table and keeps the
// drawing attributes behind each handle. Calls that work on an existing DC look it up with
// DCForUse, give a failure value when that returns null, and otherwise read or change its current
// state. Each state, current or saved, holds its own references to its pen, brush, font and
// bitmap, so creating, saving, restoring and freeing must keep those counts balanced. CanvasOf
// joins the pixels behind a DC with its clip box, and the clip calls report their result from it.
constexpr size_t kMaxSaveDepth = 4096;

struct DCTable {
  // Room for every slot is reserved at the start, so DCs never move; slot 0 is never a DC.
  DCTable() {
    slots.reserve(kMaxSlots);
    slots.emplace_back();
  }
  std::vector<DC> slots;
  uint32_t next = 1;
  int live = 0;
};

// The table is created on first use and is not deleted, so it stays usable while other static
// objects are being destroyed at exit.
DCTable& Table() {
  static DCTable* table = new DCTable;
  return *table;
}

// Takes one reference per handle. Call it once for each new copy of a state; DropState is its
// exact counterpart.
void HoldState(const DCState& s) {
  AddRef(s.pen);
  AddRef(s.brush);
  AddRef(s.font);
  AddRef(s.bitmap);
}

void DropState(const DCState& s) {
  Release(s.pen);
  Release(s.brush);
  Release(s.font);
  Release(s.bitmap);
}

// Takes no references itself, so the caller must pass the result to HoldState. Only memory DCs
// select a bitmap; the other kinds reach their pixels through target or owned.
DCState FreshState(DCKind kind) {
  DCState s;
  s.pen = StockHandle(BLACK_PEN);
  s.brush = StockHandle(WHITE_BRUSH);
  s.font = StockHandle(SYSTEM_FONT);
  s.bitmap = kind == DCKind::kMemory ? DefaultBitmapHandle() : 0;
  return s;
}

}  // namespace

// A published view of the table, null and 0 until NewDC first succeeds. The pointer stays good
// because the reserved vector does not reallocate.
DC* dcSlots = nullptr;
uint32_t dcSlotCount = 0;

uint32_t DCHandleValue(HDC dc) { return static_cast<uint32_t>(HandleValue(dc)); }

constexpr uint32_t kReuseAfter = 256;

// Returns the tagged slot number, or 0 when no slot can be had. The table starts with slot 0
// alone, so TakeSlot may lengthen the vector, and the pointer and count are therefore published
// again after each success.
uint32_t NewDC(DCKind kind) {
  DCTable& t = Table();
  const uint32_t slot = TakeSlot(t.slots, t.next, 1, kReuseAfter, kMaxSlots,
                                 [](const DC& d) { return d.kind == DCKind::kFree; });
  if (slot == 0) return 0;
  dcSlots = t.slots.data();
  dcSlotCount = static_cast<uint32_t>(t.slots.size());
  DC& d = t.slots[slot];
  d.kind = kind;
  d.state = FreshState(kind);
  HoldState(d.state);
  ++t.live;
  return kDCTag | slot;
}

// The handle must already have been checked, because only its slot bits are used here. References
// are dropped first, since the reset overwrites the handles; the reset also destroys an offscreen
// DC's own surface.
void FreeDC(uint32_t handle) {
  DC& d = Table().slots[handle & kSlotMask];
  for (const DCState& s : d.saved) DropState(s);
  DropState(d.state);
  d = DC{};
  --Table().live;
}

// Gives the pixels for reading only. Unlike SurfaceOf it leaves a shared bitmap shared.
const Surface* SourceOf(DC& dc) {
  switch (dc.kind) {
    case DCKind::kSurface:
      return dc.target;
    case DCKind::kOffscreen:
      return dc.owned.get();
    case DCKind::kMemory:
      return ObjectAt(dc.state.bitmap).bitmap.get();
    case DCKind::kFree:
      break;
  }
  return nullptr;
}

// Gives pixels that may be written. A memory DC's bitmap may share its surface with other holders,
// so with a use count of 2 or more it is first copied; the others keep the old pixels, and a
// pointer obtained earlier no longer refers to this bitmap.
Surface* SurfaceOf(DC& dc) {
  if (dc.kind == DCKind::kMemory) {
    std::shared_ptr<Surface>& bitmap = ObjectAt(dc.state.bitmap).bitmap;
    if (bitmap.use_count() > 1) bitmap = std::make_shared<Surface>(*bitmap);
    return bitmap.get();
  }
  return const_cast<Surface*>(SourceOf(dc));
}

Canvas CanvasOf(DC& dc) {
  Canvas c;
  c.surface = SurfaceOf(dc);
  // Without pixels the canvas keeps its default bounds, and the clip is not applied.
  if (c.surface == nullptr || c.surface->pixels.empty()) return c;
  c.x1 = c.surface->width;
  c.y1 = c.surface->height;
  if (dc.kind == DCKind::kSurface) c.drawn = &dc.drawn;
  // The clip can only shrink the area: on a surface 100 wide, a clip from 10 to 200 gives x1 =
  // 100. Bounds may end up crossed, with x0 above x1, when the clip misses the surface.
  if (dc.state.clipped) {
    c.x0 = std::max(c.x0, dc.state.clipX0);
    c.y0 = std::max(c.y0, dc.state.clipY0);
    c.x1 = std::min(c.x1, dc.state.clipX1);
    c.y1 = std::min(c.y1, dc.state.clipY1);
  }
  return c;
}

}  // namespace gdi

using namespace gdi;

// The argument is ignored; each memory DC starts with the default bitmap selected.
HDC CreateCompatibleDC(HDC) { return ToHandle<HDC>(NewDC(DCKind::kMemory)); }

// Surface DCs are refused here and must be ended with ReleaseSurfaceDC, which in turn refuses the
// other kinds.
BOOL DeleteDC(HDC dc) {
  DC* d = DCForUse(dc);
  if (d == nullptr || d->kind == DCKind::kSurface) return FALSE;
  FreeDC(DCHandleValue(dc));
  return TRUE;
}

// The surface is borrowed, not owned, so it must outlive the DC. The clip edges may come in either
// order: left 50 and right 10 are stored as 10 to 50. As the clip is part of the state, SaveDC and
// RestoreDC cover it as well.
HDC CreateSurfaceDC(Surface* surface, const RECT* clip) {
  if (surface == nullptr) return nullptr;
  const uint32_t h = NewDC(DCKind::kSurface);
  if (h == 0) return nullptr;
  DC& d = *DCForUse(ToHandle<HDC>(h));
  d.target = surface;
  if (clip != nullptr) {
    d.state.clipped = true;
    d.state.clipX0 = std::min(clip->left, clip->right);
    d.state.clipX1 = std::max(clip->left, clip->right);
    d.state.clipY0 = std::min(clip->top, clip->bottom);
    d.state.clipY1 = std::max(clip->top, clip->bottom);
  }
  return ToHandle<HDC>(h);
}

// Writes one rectangle per recorded box and returns how many. The capacity is not passed in, so
// the caller's array must have room for all of them.
int GetSurfaceDCDrawn(HDC dc, RECT* rects) {
  DC* d = DCForUse(dc);
  if (d == nullptr || d->kind != DCKind::kSurface || rects == nullptr) return 0;
  int n = 0;
  for (const DrawnBox& b : d->drawn.boxes) {
    rects[n++] = RECT{static_cast<int16_t>(b.x0), static_cast<int16_t>(b.y0),
                      static_cast<int16_t>(b.x1), static_cast<int16_t>(b.y1)};
  }
  return n;
}

BOOL ReleaseSurfaceDC(HDC dc) {
  DC* d = DCForUse(dc);
  if (d == nullptr || d->kind != DCKind::kSurface) return FALSE;
  FreeDC(DCHandleValue(dc));
  return TRUE;
}

HDC CreateOffscreenDC(int width, int height) {
  auto surface = std::make_unique<Surface>();
  if (!SurfaceSizeValid(width, height) || !InitSurface(surface.get(), width, height, 0xFFFFFF)) {
    return nullptr;
  }
  // The surface is made before the slot is taken, so a failure at either step leaves no DC behind,
  // and the unique_ptr frees the surface if the table is full.
  const uint32_t h = NewDC(DCKind::kOffscreen);
  if (h == 0) return nullptr;
  DCForUse(ToHandle<HDC>(h))->owned = std::move(surface);
  return ToHandle<HDC>(h);
}

int gdi::LiveDCCount() { return Table().live; }

// Goes through SurfaceOf, so even a caller that only reads may cause a shared bitmap to be copied.
Surface* GetDCSurface(HDC dc) {
  DC* d = DCForUse(dc);
  return d == nullptr ? nullptr : SurfaceOf(*d);
}

// Returns the new depth, which is also the level number RestoreDC accepts, counting from 1. The
// extra references belong to the saved copy.
int SaveDC(HDC dc) {
  DC* d = DCForUse(dc);
  if (d == nullptr || d->saved.size() >= kMaxSaveDepth) return 0;
  d->saved.push_back(d->state);
  HoldState(d->state);
  return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return FALSE;
  const int depth = static_cast<int>(d->saved.size());
  // Negative levels count back from the newest: at depth 3, -1 becomes 3 and -3 becomes 1. Level 0
  // is rejected.
  if (level < 0) level = depth + 1 + level;
  if (level < 1 || level > depth) return FALSE;
  // The level's references pass to the current state; later levels and the current
  // state let go of theirs.
  for (int i = level; i < depth; ++i) DropState(d->saved[i]);
  DropState(d->state);
  d->state = d->saved[level - 1];
  // The restored level goes too, because its references have moved. At depth 3, restoring level 2
  // drops the third entry, makes the second current and leaves one.
  d->saved.resize(level - 1);
  return TRUE;
}

// The old origin comes back with x in the low word and y in the high word. A result of 0 can mean
// either a bad DC or an origin of (0, 0).
DWORD SetViewportOrg(HDC dc, int x, int y) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return 0;
  const DWORD previous = static_cast<DWORD>(MAKELONG(d->state.viewportX, d->state.viewportY));
  d->state.viewportX = static_cast<int>(ClampCoord(x));
  d->state.viewportY = static_cast<int>(ClampCoord(y));
  return previous;
}

DWORD GetViewportOrg(HDC dc) {
  DC* d = DCForUse(dc);
  return d == nullptr ? 0 : static_cast<DWORD>(MAKELONG(d->state.viewportX, d->state.viewportY));
}

// Only MM_TEXT is accepted, so one logical unit is one pixel and conversions need only the
// viewport origin.
int SetMapMode(HDC dc, int mode) {
  DC* d = DCForUse(dc);
  if (d == nullptr || mode != MM_TEXT) return 0;
  const int previous = d->state.mapMode;
  d->state.mapMode = mode;
  return previous;
}

int GetMapMode(HDC dc) {
  DC* d = DCForUse(dc);
  return d == nullptr ? 0 : d->state.mapMode;
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
  DC* d = DCForUse(dc);
  if (d == nullptr || points == nullptr || count < 0) return FALSE;
  for (int i = 0; i < count; ++i) {
    // With an origin of 30, device x 100 becomes logical 70. Results are cut to 16 bits.
    points[i].x = static_cast<int16_t>(points[i].x - d->state.viewportX);
    points[i].y = static_cast<int16_t>(points[i].y - d->state.viewportY);
  }
  return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return CLR_INVALID;
  // The top byte is dropped, so 0x02FF0000 is stored as 0xFF0000. A colour set here therefore
  // cannot equal CLR_INVALID, the failure value.
  return std::exchange(d->state.textColor, color & 0xFFFFFF);
}

COLORREF GetTextColor(HDC dc) {
  DC* d = DCForUse(dc);
  return d == nullptr ? CLR_INVALID : d->state.textColor;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return CLR_INVALID;
  return std::exchange(d->state.bkColor, color & 0xFFFFFF);
}

COLORREF GetBkColor(HDC dc) {
  DC* d = DCForUse(dc);
  return d == nullptr ? CLR_INVALID : d->state.bkColor;
}

int SetBkMode(HDC dc, int mode) {
  DC* d = DCForUse(dc);
  if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(d->state.bkMode, mode);
}

int GetBkMode(HDC dc) {
  DC* d = DCForUse(dc);
  return d == nullptr ? 0 : d->state.bkMode;
}

UINT SetTextAlign(HDC dc, UINT align) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return 0;
  // TA_CENTER and TA_BASELINE include the bits of TA_RIGHT and TA_BOTTOM, so those pass the mask
  // too; other flags are silently dropped.
  return std::exchange(d->state.textAlign, align & (TA_UPDATECP | TA_CENTER | TA_BASELINE));
}

UINT GetTextAlign(HDC dc) {
  DC* d = DCForUse(dc);
  return d == nullptr ? 0 : d->state.textAlign;
}

int SetStretchBltMode(HDC dc, int mode) {
  DC* d = DCForUse(dc);
  // The range admits BLACKONWHITE, WHITEONBLACK and COLORONCOLOR; HALFTONE lies above it and is
  // refused.
  if (d == nullptr || mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
  return std::exchange(d->state.stretchMode, mode);
}

int GetStretchBltMode(HDC dc) {
  DC* d = DCForUse(dc);
  return d == nullptr ? 0 : d->state.stretchMode;
}

int SetPolyFillMode(HDC dc, int mode) {
  DC* d = DCForUse(dc);
  if (d == nullptr || (mode != ALTERNATE && mode != WINDING)) return 0;
  return std::exchange(d->state.polyFillMode, mode);
}

int GetPolyFillMode(HDC dc) {
  DC* d = DCForUse(dc);
  return d == nullptr ? 0 : d->state.polyFillMode;
}

// Reports the clipped canvas in logical coordinates by subtracting the viewport origin. An empty
// area gives all zeros, without that shift.
int GetClipBox(HDC dc, RECT* rect) {
  DC* d = DCForUse(dc);
  if (d == nullptr || rect == nullptr) return 0;
  const Canvas c = CanvasOf(*d);
  const bool empty = c.Empty();
  const int vx = d->state.viewportX;
  const int vy = d->state.viewportY;
  rect->left = static_cast<int16_t>(empty ? 0 : c.x0 - vx);
  rect->top = static_cast<int16_t>(empty ? 0 : c.y0 - vy);
  rect->right = static_cast<int16_t>(empty ? 0 : c.x1 - vx);
  rect->bottom = static_cast<int16_t>(empty ? 0 : c.y1 - vy);
  return empty ? NULLREGION : SIMPLEREGION;
}

// Corners are logical and may come in either order; the stored clip is in device units, so moving
// the viewport later does not move it.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DC* d = DCForUse(dc);
  if (d == nullptr) return 0;
  DCState& s = d->state;
  const int x0 = static_cast<int>(ClampCoord(std::min(left, right)) + s.viewportX);
  const int x1 = static_cast<int>(ClampCoord(std::max(left, right)) + s.viewportX);
  const int y0 = static_cast<int>(ClampCoord(std::min(top, bottom)) + s.viewportY);
  const int y1 = static_cast<int>(ClampCoord(std::max(top, bottom)) + s.viewportY);
  // Intersecting can only narrow the clip. A clip of 0 to 50 met by 60 to 80 becomes 60 to 50, and
  // further calls keep it crossed and thus empty.
  if (s.clipped) {
    s.clipX0 = std::max(s.clipX0, x0);
    s.clipY0 = std::max(s.clipY0, y0);
    s.clipX1 = std::min(s.clipX1, x1);
    s.clipY1 = std::min(s.clipY1, y1);
  } else {
    s.clipped = true;
    s.clipX0 = x0;
    s.clipY0 = y0;
    s.clipX1 = x1;
    s.clipY1 = y1;
  }
  // Judged on the canvas, so a clip lying wholly outside the surface also gives NULLREGION.
  return CanvasOf(*d).Empty() ? NULLREGION : SIMPLEREGION;
}
