// The tables behind GDI handles: objects (pens, brushes, fonts, bitmaps) and DCs.
// Internal to platform/gdi.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/drawn_area.h"
#include "platform/gdi/surface.h"
#include "platform/win_gdi.h"

struct TextFont;

namespace gdi {

// Handle values: objects are 0x4000 | slot, DCs 0x8000 | slot, so neither is ever taken
// for the other and both fit in 16 bits.
constexpr uint32_t kObjectTag = 0x4000;
constexpr uint32_t kDCTag = 0x8000;
constexpr uint32_t kSlotMask = 0x3FFF;
constexpr uint32_t kMaxSlots = 0x4000;

enum class Kind : uint8_t { kFree, kPen, kBrush, kFont, kBitmap };

struct Pen {
  int style = PS_SOLID;  // PS_NULL, PS_INSIDEFRAME or solid
  int width = 1;
  uint32_t pixel = 0;
};

struct Brush {
  bool null = false;
  uint32_t pixel = 0xFFFFFF;
};

struct Object {
  Kind kind = Kind::kFree;
  bool stock = false;
  bool doomed = false;   // deleted while in use: freed when the last reference goes
  int refs = 0;          // DC selections and SaveDC levels holding it
  uint32_t ownerDC = 0;  // bitmaps: the DC that holds it (0 = none)
  Pen pen;
  Brush brush;
  LOGFONT logFont{};
  std::shared_ptr<const TextFont> font;  // resolved on first use
  // Bitmaps loaded from the same resource share their pixels until one is drawn into.
  std::shared_ptr<Surface> bitmap;
};

struct DCState {
  uint32_t pen = 0;
  uint32_t brush = 0;
  uint32_t font = 0;
  uint32_t bitmap = 0;  // memory DCs only
  int viewportX = 0;
  int viewportY = 0;
  int mapMode = MM_TEXT;
  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  int curX = 0;
  int curY = 0;
  // The clip in device pixels (right/bottom exclusive): a surface DC's own, narrowed by
  // IntersectClipRect; part of the state, so that RestoreDC takes it back.
  bool clipped = false;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

enum class DCKind : uint8_t { kFree, kSurface, kMemory, kOffscreen };

struct DC {
  DCKind kind = DCKind::kFree;
  Surface* target = nullptr;       // surface DCs
  std::unique_ptr<Surface> owned;  // offscreen DCs
  DCState state;
  std::vector<DCState> saved;
  DrawnArea drawn;  // surface DCs
};

// Where a DC draws now: the surface and the clip (device pixels, right/bottom exclusive,
// already inside the surface; empty when x0 >= x1 or y0 >= y1).
// A surface DC's canvas also keeps what is drawn on it (drawn; null for other DCs).
struct Canvas {
  Surface* surface = nullptr;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  DrawnArea* drawn = nullptr;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Notes that a drawing may have changed pixels inside the box (right and bottom exclusive),
// as far as it lies inside the clip. Every primitive calls it once with the box it reaches.
inline void MarkDrawn(const Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  if (canvas.drawn == nullptr) return;
  x0 = x0 < canvas.x0 ? canvas.x0 : x0;
  y0 = y0 < canvas.y0 ? canvas.y0 : y0;
  x1 = x1 > canvas.x1 ? canvas.x1 : x1;
  y1 = y1 > canvas.y1 ? canvas.y1 : y1;
  if (x0 >= x1 || y0 >= y1) return;
  AddDrawnBox(canvas.drawn, {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                             static_cast<int>(y1)});
}

// Object table. Every drawing call looks its DC and objects up, so the lookups, AddRef and
// Release are inline: the slots and how many there are (0 until the table is set up; the
// slots never move, room for all is reserved at the start).
extern Object* objectSlots;
extern uint32_t objectSlotCount;
// Refuses free, deleted and doomed handles and, with a kind other than kFree, handles of
// another kind. Slot 0 is never an object.
inline Object* ObjectForUse(const void* handle, Kind kind) {
  const uintptr_t v = HandleValue(handle);
  if ((v & ~uintptr_t{kSlotMask}) != kObjectTag) return nullptr;
  const uint32_t slot = static_cast<uint32_t>(v & kSlotMask);
  if (slot >= objectSlotCount) return nullptr;
  Object& o = objectSlots[slot];
  if (o.kind == Kind::kFree || o.doomed) return nullptr;
  if (kind != Kind::kFree && o.kind != kind) return nullptr;
  return &o;
}
// A handle a DC holds (always alive, so the table exists).
inline Object& ObjectAt(uint32_t handle) { return objectSlots[handle & kSlotMask]; }
uint32_t NewObject(Kind kind);  // 0 when the table is full
void FreeObject(Object& o);
// Slots below this hold the stock objects (which count no references) or nothing; a DC's
// null bitmap handle 0 is among them. Told from the handle, without a look at the object.
constexpr uint32_t kFirstDynamicSlot = 32;
inline void AddRef(uint32_t handle) {
  if ((handle & kSlotMask) < kFirstDynamicSlot) return;
  ++ObjectAt(handle).refs;
}
// The last reference to a doomed object frees it.
inline void Release(uint32_t handle) {
  if ((handle & kSlotMask) < kFirstDynamicSlot) return;
  Object& o = ObjectAt(handle);
  if (--o.refs > 0) return;
  o.ownerDC = 0;
  if (o.doomed) FreeObject(o);
}
uint32_t StockHandle(int object);  // 0 for an unknown stock number
uint32_t DefaultBitmapHandle();    // the 1x1 bitmap of a fresh memory DC

// DC table: its slots and their count as for objects; slot 0 is never a DC.
extern DC* dcSlots;
extern uint32_t dcSlotCount;
inline DC* DCForUse(HDC dc) {
  const uintptr_t v = HandleValue(dc);
  if ((v & ~uintptr_t{kSlotMask}) != kDCTag) return nullptr;
  const uint32_t slot = static_cast<uint32_t>(v & kSlotMask);
  if (slot >= dcSlotCount || dcSlots[slot].kind == DCKind::kFree) return nullptr;
  return &dcSlots[slot];
}
// Live non-stock objects (those marked for deletion too) and live DCs of every kind, for the
// test instruments of horiv_win_automation.
int LiveObjectCount();
int LiveDCCount();

uint32_t NewDC(DCKind kind);  // a fresh DC with default state; 0 when full
void FreeDC(uint32_t handle);
uint32_t DCHandleValue(HDC dc);

// CanvasOf and SurfaceOf are for drawing: a memory DC's bitmap gets pixels of its own first.
// SourceOf only reads.
Canvas CanvasOf(DC& dc);
Surface* SurfaceOf(DC& dc);
const Surface* SourceOf(DC& dc);

// The font object's text font, resolved through the back end on first use; null when the
// back end cannot start.
const TextFont* FontOf(uint32_t fontHandle);

template <typename H>
H ToHandle(uint32_t value) {
  return HandleFromValue<H>(value);
}

}  // namespace gdi
