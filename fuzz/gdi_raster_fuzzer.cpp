// Arbitrary drawing calls with arbitrary coordinates, pens and modes on a small clipped
// surface: whatever the numbers, nothing may be written outside the pixels.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Int() {
    // Mostly small coordinates around the surface, sometimes extreme ones.
    const uint8_t kind = Byte();
    int32_t v = 0;
    if (kind < 200) return static_cast<int>(Byte()) - 64;
    for (int i = 0; i < 4; ++i) v = static_cast<int32_t>(static_cast<uint32_t>(v) << 8 | Byte());
    return v;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  Surface surface;
  InitSurface(&surface, 13, 9, 0xFFFFFF);
  const RECT clip{static_cast<int16_t>(in.Byte() % 16 - 2),
                  static_cast<int16_t>(in.Byte() % 12 - 2), static_cast<int16_t>(in.Byte() % 16),
                  static_cast<int16_t>(in.Byte() % 12)};
  HDC dc = CreateSurfaceDC(&surface, &clip);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 5, 4);
  HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
  std::vector<HGDIOBJ> made;
  int steps = 0;
  while (in.More() && ++steps < 64) {
    switch (in.Byte() % 14) {
      case 0:
        Rectangle(dc, in.Int(), in.Int(), in.Int(), in.Int());
        break;
      case 1:
        Ellipse(dc, in.Int(), in.Int(), in.Int(), in.Int());
        break;
      case 2:
      case 3: {
        POINT points[8];
        const int n = in.Byte() % 9;
        for (int i = 0; i < n; ++i) {
          points[i] = {static_cast<int16_t>(in.Int()), static_cast<int16_t>(in.Int())};
        }
        if (in.Byte() & 1) {
          Polygon(dc, points, n);
        } else {
          Polyline(dc, points, n);
        }
        break;
      }
      case 4:
        MoveTo(dc, in.Int(), in.Int());
        LineTo(dc, in.Int(), in.Int());
        break;
      case 5: {
        const uint8_t b = in.Byte();
        HGDIOBJ pen = CreatePen(b % 7, b & 0x40 ? in.Int() : b % 9, in.Int());
        made.push_back(pen);
        SelectObject(dc, pen);
        break;
      }
      case 6: {
        HGDIOBJ brush = CreateSolidBrush(in.Int());
        made.push_back(brush);
        SelectObject(dc, in.Byte() & 1 ? brush : GetStockObject(NULL_BRUSH));
        break;
      }
      case 7:
        SetViewportOrg(dc, in.Int(), in.Int());
        break;
      case 8:
        SetPolyFillMode(dc, 1 + in.Byte() % 2);
        SetStretchBltMode(dc, 1 + in.Byte() % 3);
        break;
      case 9:
        StretchBlt(dc, in.Int(), in.Int(), in.Int(), in.Int(), in.Byte() & 1 ? mem : dc, in.Int(),
                   in.Int(), in.Int(), in.Int(), SRCCOPY);
        break;
      case 10:
        PatBlt(dc, in.Int(), in.Int(), in.Int(), in.Int(), in.Byte() & 1 ? PATCOPY : DSTINVERT);
        break;
      case 11: {
        const RECT r{static_cast<int16_t>(in.Int()), static_cast<int16_t>(in.Int()),
                     static_cast<int16_t>(in.Int()), static_cast<int16_t>(in.Int())};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        break;
      }
      case 12:
        SetPixel(dc, in.Int(), in.Int(), in.Int());
        GetPixel(mem, in.Int(), in.Int());
        break;
      default:
        if (in.Byte() & 1) {
          SaveDC(dc);
        } else {
          RestoreDC(dc, in.Int());
        }
        if (!made.empty()) DeleteObject(made[in.Byte() % made.size()]);
        break;
    }
  }
  // Every pixel the calls changed lies in what the DC reports as drawn (what the window
  // layer sends to the screen).
  RECT drawn[SURFACE_DC_MAX_DRAWN];
  const int count = GetSurfaceDCDrawn(dc, drawn);
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      if (SurfacePixel(surface, x, y) == 0xFFFFFF) continue;
      bool inside = false;
      for (int i = 0; i < count; ++i) {
        inside = inside || (x >= drawn[i].left && x < drawn[i].right && y >= drawn[i].top &&
                            y < drawn[i].bottom);
      }
      if (!inside) __builtin_trap();
    }
  }
  SelectObject(mem, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseSurfaceDC(dc);
  for (HGDIOBJ o : made) DeleteObject(o);
  if (GetGdiObjectCount() != 0) __builtin_trap();  // every object was given back
  return 0;
}
