#include "render/label_ink.h"

#include <array>
#include <cstring>
#include <vector>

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
  uint32_t day;  // of the date line, which is the day's alone
  char dateLine[DATE_TEXT_SIZE];

  bool operator==(const InkKey&) const = default;
};

struct Found {
  InkKey key;
  int count;  // -1: not known
  RECT boxes[LABEL_INK_BOXES];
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
  if (record.dateStyle != DATE_NONE) {
    key.day = record.timeValue / 86400;
    FormatDateLine(record, key.dateLine);
  }
  return key;
}

// The ink of one band of rows: x0 >= x1 while it has none.
struct Band {
  int y0, y1, x0, x1;
};

// The columns of ink in each row of area that are not white, added to rows (indexed by y).
void AddInk(HDC dc, const RECT& area, std::vector<Band>& rows) {
  for (int y = area.top; y < area.bottom; ++y) {
    Band& row = rows[static_cast<size_t>(y)];
    for (int x = area.left; x < area.right; ++x) {
      if (GetPixel(dc, x, y) == 0x00FFFFFF) continue;
      if (row.x0 >= row.x1) {
        row.x0 = x;
        row.x1 = x + 1;
      }
      row.x0 = x < row.x0 ? x : row.x0;
      row.x1 = x + 1 > row.x1 ? x + 1 : row.x1;
    }
  }
}

// Runs of rows with ink, joined where an empty row or more parts them, then the two closest
// joined until LABEL_INK_BOXES remain.
std::vector<Band> Bands(const std::vector<Band>& rows) {
  std::vector<Band> bands;
  for (const Band& row : rows) {
    if (row.x0 >= row.x1) continue;
    if (!bands.empty() && bands.back().y1 == row.y0) {
      Band& band = bands.back();
      band.y1 = row.y1;
      band.x0 = row.x0 < band.x0 ? row.x0 : band.x0;
      band.x1 = row.x1 > band.x1 ? row.x1 : band.x1;
    } else {
      bands.push_back(row);
    }
  }
  while (bands.size() > LABEL_INK_BOXES) {
    size_t closest = 0;
    for (size_t i = 1; i + 1 < bands.size(); ++i) {
      if (bands[i + 1].y0 - bands[i].y1 < bands[closest + 1].y0 - bands[closest].y1) closest = i;
    }
    Band& band = bands[closest];
    const Band& after = bands[closest + 1];
    band.y1 = after.y1;
    band.x0 = after.x0 < band.x0 ? after.x0 : band.x0;
    band.x1 = after.x1 > band.x1 ? after.x1 : band.x1;
    bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
  }
  return bands;
}

// Draws the labels in black on a white surface, through a surface DC that tells where the
// drawing may have reached, and takes the bands of pixels that changed there.
Found Measure(const ClockRecord& record, const InkKey& key) {
  Found result{key, -1, {}};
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
  DrawLabelsWithDate(aside, dc, key.dateLine);
  RECT reached[SURFACE_DC_MAX_DRAWN];
  const int count = GetSurfaceDCDrawn(dc, reached);
  std::vector<Band> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = {y, y + 1, 0, 0};
  bool known = true;
  for (int i = 0; i < count && known; ++i) {
    const RECT& r = reached[i];
    known = r.left > 0 && r.top > 0 && r.right < width && r.bottom < height;
    AddInk(dc, r, rows);
  }
  ReleaseSurfaceDC(dc);
  DeleteDC(offscreen);
  if (!known) return result;
  const std::vector<Band> bands = Bands(rows);
  const CellGeometry cell = ComputeCellGeometry(aside);
  result.count = static_cast<int>(bands.size());
  for (size_t i = 0; i < bands.size(); ++i) {
    result.boxes[i] = {static_cast<int16_t>(bands[i].x0 - 1 - cell.centerX),
                       static_cast<int16_t>(bands[i].y0 - 1 - cell.centerY),
                       static_cast<int16_t>(bands[i].x1 + 1 - cell.centerX),
                       static_cast<int16_t>(bands[i].y1 + 1 - cell.centerY)};
  }
  return result;
}

}  // namespace

int FindLabelInk(const ClockRecord& record, RECT boxes[LABEL_INK_BOXES]) {
  const int width = record.rect.right - record.rect.left;
  const int height = record.rect.bottom - record.rect.top;
  if (width < 1 || height < 1 || width > kMeasuredSide || height > kMeasuredSide) return -1;
  const InkKey key = KeyOf(record);
  const Found* look = nullptr;
  for (size_t i = 0; i < used && look == nullptr; ++i) {
    if (found[i].key == key) look = &found[i];
  }
  if (look == nullptr) {
    size_t slot = used;
    if (used < kEntries) {
      ++used;
    } else {
      slot = next;
      next = (next + 1) % kEntries;
    }
    found[slot] = Measure(record, key);
    look = &found[slot];
  }
  for (int i = 0; i < look->count; ++i) boxes[i] = look->boxes[i];
  return look->count;
}

void DropLabelInk() {
  used = 0;
  next = 0;
}
