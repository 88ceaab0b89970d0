#include "render/label_ink.h"

#include <array>
#include <cstring>

#include "render/geometry.h"
#include "render/labels.h"

namespace {

// What DrawLabels reads, but the colour and the cell's place. Filled from a zeroed block so
// that the bytes compare.
struct InkKey {
  int16_t width;
  int16_t height;
  int16_t fontHeight;
  int16_t fontWeight;
  uint8_t fontItalic;
  uint8_t dateStyle;
  uint8_t dateBelow;
  char name[CITY_NAME_SIZE];
  char face[FONT_FACE_SIZE];
  char date[DATE_TEXT_SIZE];
};

struct Found {
  InkKey key;
  bool known;
  RECT box;
};

// One entry for each clock of a full grid, and some left for the looks of a day change.
constexpr size_t kEntries = 64;
std::array<Found, kEntries> found;
size_t used = 0;
size_t next = 0;  // the entry replaced next once all are used

// Room around the cell in which the labels are drawn aside: a drawing that reaches its edge
// may reach further. Larger cells are not measured.
constexpr int kMargin = 128;
constexpr int kMeasuredSide = 1024;

InkKey KeyOf(const ClockRecord& record) {
  InkKey key;
  std::memset(&key, 0, sizeof key);
  key.width = static_cast<int16_t>(record.rect.right - record.rect.left);
  key.height = static_cast<int16_t>(record.rect.bottom - record.rect.top);
  key.fontHeight = record.fontHeight;
  key.fontWeight = record.fontWeight;
  key.fontItalic = record.fontItalic;
  key.dateStyle = record.dateStyle;
  key.dateBelow = FaceKind(record) >= 0x80;
  std::memcpy(key.name, record.cityName, CITY_NAME_SIZE);
  std::memcpy(key.face, record.fontFace, FONT_FACE_SIZE);
  if (record.dateStyle != DATE_NONE) FormatDate(record, key.date);
  return key;
}

// A box being grown pixel by pixel; empty while x0 >= x1.
struct Ink {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Grows ink by the pixels inside area that are not white.
void AddInk(HDC dc, const RECT& area, Ink* ink) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (GetPixel(dc, x, y) == 0x00FFFFFF) continue;
      if (ink->x0 >= ink->x1) {
        *ink = {x, y, x + 1, y + 1};
        continue;
      }
      ink->x0 = x < ink->x0 ? x : ink->x0;
      ink->x1 = x + 1 > ink->x1 ? x + 1 : ink->x1;
      ink->y0 = y < ink->y0 ? y : ink->y0;
      ink->y1 = y + 1 > ink->y1 ? y + 1 : ink->y1;
    }
  }
}

// Draws the labels in black on a white surface, through a surface DC that tells where the
// drawing may have reached, and takes the box of the pixels that changed there.
Found Measure(const ClockRecord& record, const InkKey& key) {
  Found result{key, false, {0, 0, 0, 0}};
  const int width = key.width + 2 * kMargin;
  const int height = key.height + 2 * kMargin;
  HDC offscreen = CreateOffscreenDC(width, height);
  HDC dc = offscreen ? CreateSurfaceDC(GetDCSurface(offscreen), nullptr) : nullptr;
  if (dc == nullptr) {
    if (offscreen) DeleteDC(offscreen);
    return result;
  }
  ClockRecord aside = record;
  aside.rect = {kMargin, kMargin, static_cast<int16_t>(kMargin + key.width),
                static_cast<int16_t>(kMargin + key.height)};
  aside.textColor = 0x00000000;
  DrawLabels(aside, dc);
  RECT reached[SURFACE_DC_MAX_DRAWN];
  const int count = GetSurfaceDCDrawn(dc, reached);
  Ink ink;
  result.known = true;
  for (int i = 0; i < count && result.known; ++i) {
    const RECT& r = reached[i];
    result.known = r.left > 0 && r.top > 0 && r.right < width && r.bottom < height;
    AddInk(dc, r, &ink);
  }
  ReleaseSurfaceDC(dc);
  DeleteDC(offscreen);
  if (!result.known || ink.x0 >= ink.x1) return result;
  const CellGeometry cell = ComputeCellGeometry(aside);
  result.box = {static_cast<int16_t>(ink.x0 - 1 - cell.centerX),
                static_cast<int16_t>(ink.y0 - 1 - cell.centerY),
                static_cast<int16_t>(ink.x1 + 1 - cell.centerX),
                static_cast<int16_t>(ink.y1 + 1 - cell.centerY)};
  return result;
}

}  // namespace

bool FindLabelInk(const ClockRecord& record, RECT* box) {
  const int width = record.rect.right - record.rect.left;
  const int height = record.rect.bottom - record.rect.top;
  if (width < 1 || height < 1 || width > kMeasuredSide || height > kMeasuredSide) return false;
  const InkKey key = KeyOf(record);
  for (size_t i = 0; i < used; ++i) {
    if (std::memcmp(&found[i].key, &key, sizeof key) != 0) continue;
    *box = found[i].box;
    return found[i].known;
  }
  const Found measured = Measure(record, key);
  size_t slot = used;
  if (used < kEntries) {
    ++used;
  } else {
    slot = next;
    next = (next + 1) % kEntries;
  }
  found[slot] = measured;
  *box = measured.box;
  return measured.known;
}

void DropLabelInk() {
  used = 0;
  next = 0;
}
