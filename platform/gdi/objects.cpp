// Pens, brushes, fonts and bitmaps: the object table, stock objects, creation, selection and
// deletion.
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/slot_table.h"
#include "platform/gdi/surface.h"
#include "platform/win_gdi.h"
#include "platform/win_resource.h"

namespace gdi {
namespace {

// Stock object n lives in slot n + 1; the 1x1 bitmap of fresh memory DCs in kDefaultBitmap.
constexpr uint32_t kStockCount = 17;
constexpr uint32_t kDefaultBitmapSlot = kStockCount + 1;
static_assert(kDefaultBitmapSlot < kFirstDynamicSlot);

struct ObjectTable {
  // Room for every slot is reserved at the start: references stay valid as it grows.
  std::vector<Object> slots;
  uint32_t next = kFirstDynamicSlot;
  int live = 0;
};

void MakeStockFont(Object& o, int height, int weight, BYTE pitchAndFamily, const char* face) {
  o.kind = Kind::kFont;
  o.logFont.lfHeight = static_cast<int16_t>(height);
  o.logFont.lfWeight = static_cast<int16_t>(weight);
  o.logFont.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(o.logFont.lfFaceName, face, LF_FACESIZE - 1);
}

void MakeStockObjects(ObjectTable& t) {
  t.slots.reserve(kMaxSlots);
  t.slots.resize(kFirstDynamicSlot);
  auto brush = [&](int n, uint32_t pixel, bool null) {
    Object& o = t.slots[n + 1];
    o.kind = Kind::kBrush;
    o.brush = {null, pixel};
  };
  auto pen = [&](int n, uint32_t pixel, int style) {
    Object& o = t.slots[n + 1];
    o.kind = Kind::kPen;
    o.pen = {style, 1, pixel};
  };
  brush(WHITE_BRUSH, 0xFFFFFF, false);
  brush(LTGRAY_BRUSH, 0xC0C0C0, false);
  brush(GRAY_BRUSH, 0x808080, false);
  brush(DKGRAY_BRUSH, 0x404040, false);
  brush(BLACK_BRUSH, 0x000000, false);
  brush(NULL_BRUSH, 0, true);
  pen(WHITE_PEN, 0xFFFFFF, PS_SOLID);
  pen(BLACK_PEN, 0x000000, PS_SOLID);
  pen(NULL_PEN, 0, PS_NULL);
  // The Windows 3.1 system font is a bold 16-pixel cell; the others are its plain and fixed
  // companions.
  MakeStockFont(t.slots[SYSTEM_FONT + 1], 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
  MakeStockFont(t.slots[ANSI_VAR_FONT + 1], 16, FW_NORMAL, VARIABLE_PITCH | FF_SWISS,
                "MS Sans Serif");
  MakeStockFont(t.slots[DEVICE_DEFAULT_FONT + 1], 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
  for (int n : {OEM_FIXED_FONT, ANSI_FIXED_FONT, SYSTEM_FIXED_FONT}) {
    MakeStockFont(t.slots[n + 1], 16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
  }
  Object& bm = t.slots[kDefaultBitmapSlot];
  bm.kind = Kind::kBitmap;
  bm.bitmap = std::make_shared<Surface>();
  InitSurface(bm.bitmap.get(), 1, 1, 0x000000);
  for (uint32_t i = 1; i <= kDefaultBitmapSlot; ++i) t.slots[i].stock = true;
}

// The pixels of the last bitmap resources loaded, kept with a copy of their bytes: a
// resource drawn at every paint is decoded once, and one whose bytes change is decoded again.
struct DecodedPicture {
  std::vector<uint8_t> dib;
  std::shared_ptr<Surface> pixels;
};
constexpr size_t kDecodedPictures = 8;

std::shared_ptr<Surface> DecodedResource(const RES_BITMAP& res) {
  static auto* cache = new std::deque<DecodedPicture>;
  const auto* bytes = static_cast<const uint8_t*>(res.dib);
  for (const DecodedPicture& p : *cache) {
    if (p.dib.size() == res.size && std::memcmp(p.dib.data(), bytes, res.size) == 0) {
      return p.pixels;
    }
  }
  auto surface = std::make_shared<Surface>();
  if (DecodePackedDIB(res.dib, res.size, surface.get()) != DIB_OK) return nullptr;
  if (cache->size() >= kDecodedPictures) cache->pop_front();
  cache->push_back({std::vector<uint8_t>(bytes, bytes + res.size), surface});
  return surface;
}

ObjectTable& Table() {
  static ObjectTable* table = [] {
    auto* t = new ObjectTable;
    MakeStockObjects(*t);
    objectSlots = t->slots.data();
    objectSlotCount = static_cast<uint32_t>(t->slots.size());
    return t;
  }();
  return *table;
}

}  // namespace

Object* objectSlots = nullptr;
uint32_t objectSlotCount = 0;

// What a slot's next object does not set itself: its pen, brush and LOGFONT are written by
// the call that makes it.
void FreeObject(Object& o) {
  o.kind = Kind::kFree;
  o.stock = false;
  o.doomed = false;
  o.refs = 0;
  o.ownerDC = 0;
  o.font.reset();
  o.bitmap.reset();
  --Table().live;
}

// Reused from this many slots on, the table stays a few hundred kilobytes.
constexpr uint32_t kReuseAfter = 1024;

uint32_t NewObject(Kind kind) {
  ObjectTable& t = Table();
  const uint32_t slot = TakeSlot(t.slots, t.next, kFirstDynamicSlot, kReuseAfter, kMaxSlots,
                                 [](const Object& o) { return o.kind == Kind::kFree; });
  if (slot == 0) return 0;
  objectSlotCount = static_cast<uint32_t>(t.slots.size());
  t.slots[slot].kind = kind;
  ++t.live;
  return kObjectTag | slot;
}

uint32_t StockHandle(int object) {
  if (object < 0 || static_cast<uint32_t>(object) >= kStockCount) return 0;
  const uint32_t slot = static_cast<uint32_t>(object) + 1;
  if (Table().slots[slot].kind == Kind::kFree) return 0;
  return kObjectTag | slot;
}

uint32_t DefaultBitmapHandle() {
  Table();
  return kObjectTag | kDefaultBitmapSlot;
}

namespace {

// The labels make the same few fonts at every paint and tick: the last ones resolved are
// found here by their bytes, before the back end hashes them.
struct ResolvedFont {
  LOGFONT logFont{};
  double scale = 1.0;
  std::shared_ptr<const TextFont> font;
};
constexpr size_t kResolvedFonts = 8;

std::shared_ptr<const TextFont> Resolve(const LOGFONT& logFont) {
  static auto* recent = new std::deque<ResolvedFont>;
  const double scale = Toolkit().TextFontScale();
  for (const ResolvedFont& r : *recent) {
    if (r.scale == scale && std::memcmp(&r.logFont, &logFont, sizeof logFont) == 0) return r.font;
  }
  std::shared_ptr<const TextFont> font = Toolkit().TextFontResolve(logFont);
  if (font == nullptr) return nullptr;
  if (recent->size() >= kResolvedFonts) recent->pop_back();
  recent->push_front({logFont, scale, font});
  return font;
}

}  // namespace

const TextFont* FontOf(uint32_t fontHandle) {
  Object& o = ObjectAt(fontHandle);
  if (!o.font) o.font = Resolve(o.logFont);
  return o.font.get();
}

}  // namespace gdi

using namespace gdi;

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  const uint32_t h = NewObject(Kind::kPen);
  if (h == 0) return nullptr;
  Pen& p = ObjectAt(h).pen;
  p.style = style == PS_NULL || style == PS_INSIDEFRAME ? style : PS_SOLID;
  p.width = width < 1 ? 1 : (width > 32767 ? 32767 : width);
  p.pixel = PixelFromColorRef(color);
  return ToHandle<HPEN>(h);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  const uint32_t h = NewObject(Kind::kBrush);
  if (h == 0) return nullptr;
  ObjectAt(h).brush = {false, PixelFromColorRef(color)};
  return ToHandle<HBRUSH>(h);
}

HGDIOBJ GetStockObject(int object) { return ToHandle<HGDIOBJ>(StockHandle(object)); }

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (font == nullptr) return nullptr;
  const uint32_t h = NewObject(Kind::kFont);
  if (h == 0) return nullptr;
  LOGFONT& lf = ObjectAt(h).logFont;
  lf = *font;
  lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  return ToHandle<HFONT>(h);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWidth = static_cast<int16_t>(width);
  lf.lfEscapement = static_cast<int16_t>(escapement);
  lf.lfOrientation = static_cast<int16_t>(orientation);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  if (face != nullptr) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

BOOL DeleteObject(HGDIOBJ object) {
  Object* o = ObjectForUse(object, Kind::kFree);
  if (o == nullptr) return FALSE;
  if (o->stock) return TRUE;
  if (o->refs > 0) {
    o->doomed = true;
  } else {
    FreeObject(*o);
  }
  return TRUE;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
  Object* o = ObjectForUse(object, Kind::kFree);
  if (o == nullptr || size < 0) return 0;
  if (o->kind == Kind::kBitmap) {
    if (buffer == nullptr) return static_cast<int>(sizeof(BITMAP));
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = static_cast<int16_t>(o->bitmap->width);
    bm.bmHeight = static_cast<int16_t>(o->bitmap->height);
    bm.bmWidthBytes = static_cast<int16_t>(o->bitmap->width * 4);
    bm.bmPlanes = 1;
    bm.bmBitsPixel = 32;
    const int n = size < static_cast<int>(sizeof bm) ? size : static_cast<int>(sizeof bm);
    std::memcpy(buffer, &bm, n);
    return n;
  }
  if (o->kind == Kind::kFont) {
    if (buffer == nullptr) return static_cast<int>(sizeof(LOGFONT));
    const int n =
        size < static_cast<int>(sizeof(LOGFONT)) ? size : static_cast<int>(sizeof(LOGFONT));
    std::memcpy(buffer, &o->logFont, n);
    return n;
  }
  return 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DC* d = DCForUse(dc);
  Object* o = ObjectForUse(object, Kind::kFree);
  if (d == nullptr || o == nullptr) return nullptr;
  const uint32_t h = static_cast<uint32_t>(HandleValue(object));
  uint32_t* field = nullptr;
  switch (o->kind) {
    case Kind::kPen:
      field = &d->state.pen;
      break;
    case Kind::kBrush:
      field = &d->state.brush;
      break;
    case Kind::kFont:
      field = &d->state.font;
      break;
    case Kind::kBitmap: {
      if (d->kind != DCKind::kMemory) return nullptr;
      const uint32_t self = DCHandleValue(dc);
      if (!o->stock && o->ownerDC != 0 && o->ownerDC != self) return nullptr;
      if (!o->stock) o->ownerDC = self;
      field = &d->state.bitmap;
      break;
    }
    case Kind::kFree:
      return nullptr;
  }
  const uint32_t previous = *field;
  AddRef(h);
  *field = h;
  Release(previous);
  return ToHandle<HGDIOBJ>(previous);
}

int gdi::LiveObjectCount() { return Table().live; }

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (!SurfaceSizeValid(width, height)) return nullptr;
  auto surface = std::make_shared<Surface>();
  if (!InitSurface(surface.get(), width, height, 0x000000)) return nullptr;
  const uint32_t h = NewObject(Kind::kBitmap);
  if (h == 0) return nullptr;
  ObjectAt(h).bitmap = std::move(surface);
  return ToHandle<HBITMAP>(h);
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  if (name == nullptr) return nullptr;
  const RES_BITMAP* res = FindBitmapResource(name);
  if (res == nullptr || res->dib == nullptr) return nullptr;
  std::shared_ptr<Surface> surface = DecodedResource(*res);
  if (!surface) return nullptr;
  const uint32_t h = NewObject(Kind::kBitmap);
  if (h == 0) return nullptr;
  ObjectAt(h).bitmap = std::move(surface);
  return ToHandle<HBITMAP>(h);
}
