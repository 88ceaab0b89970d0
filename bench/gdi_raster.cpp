// Drawing calls on a 1024 x 768 surface against a plain std::fill of the same pixels,
// measured in the same run: whole-surface fills, and the small shapes, text and stretched
// pictures a clock cell is drawn with. Prints each call's time over the fill's at the end; the aim
// for the full-surface solid Rectangle is at most 1.5. The solid fills are also set against a
// memset of the surface, what the memory allows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/gdi/surface.h"
#include "platform/win.h"
#include "platform/win_toolkit.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A DC on a white offscreen surface with a null pen and a solid brush selected.
class Canvas {
 public:
  Canvas() : dc_(CreateOffscreenDC(kWidth, kHeight)) {
    old_pen_ = SelectObject(dc_, GetStockObject(NULL_PEN));
    brush_ = CreateSolidBrush(RGB(10, 20, 30));
    old_brush_ = SelectObject(dc_, brush_);
  }
  ~Canvas() {
    SelectObject(dc_, old_pen_);
    SelectObject(dc_, old_brush_);
    DeleteObject(brush_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_pen_;
  HGDIOBJ old_brush_;
  HBRUSH brush_;
};

void BM_PlainFill(benchmark::State& state) {
  Canvas canvas;
  Surface* surface = GetDCSurface(canvas.dc());
  uint32_t colour = 0;
  for (auto _ : state) {
    std::fill(surface->pixels.begin(), surface->pixels.end(), ++colour & 0xFFFFFF);
    benchmark::DoNotOptimize(surface->pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainFill);

void BM_Memset(benchmark::State& state) {
  Canvas canvas;
  Surface* surface = GetDCSurface(canvas.dc());
  int value = 0;
  for (auto _ : state) {
    std::memset(surface->pixels.data(), ++value & 0xFF, surface->pixels.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(surface->pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memset);

void BM_RectangleFill(benchmark::State& state) {
  Canvas canvas;
  for (auto _ : state) {
    // The null pen leaves out the last column and row: one more covers the whole surface.
    Rectangle(canvas.dc(), 0, 0, kWidth + 1, kHeight + 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RectangleFill);

void BM_PolygonFill(benchmark::State& state) {
  Canvas canvas;
  // A diamond touching the four edges (half the surface) and a full-surface quadrilateral.
  const POINT diamond[] = {
      {kWidth / 2, 0}, {kWidth, kHeight / 2}, {kWidth / 2, kHeight}, {0, kHeight / 2}};
  const POINT full[] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
  for (auto _ : state) {
    Polygon(canvas.dc(), full, 4);
    Polygon(canvas.dc(), diamond, 4);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PolygonFill);

void BM_EllipseFill(benchmark::State& state) {
  Canvas canvas;
  for (auto _ : state) {
    Ellipse(canvas.dc(), 0, 0, kWidth + 1, kHeight + 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EllipseFill);

void BM_TextOut(benchmark::State& state) {
  Canvas canvas;
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_BOLD;
  lf.lfQuality = PROOF_QUALITY;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Times New Roman");
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextAlign(canvas.dc(), TA_CENTER | TA_TOP);
  const char text[] = "Buenos Aires";
  for (auto _ : state) {
    TextOut(canvas.dc(), kWidth / 2, kHeight / 2, text, sizeof text - 1);
    benchmark::ClobberMemory();
  }
  SelectObject(canvas.dc(), old);
  DeleteObject(font);
}
BENCHMARK(BM_TextOut);

// The clock faces' many small shapes: seven-segment bars and slanted tick marks, 64 each,
// where the cost per polygon rather than per pixel shows.
void BM_SmallPolygons(benchmark::State& state) {
  Canvas canvas;
  auto at = [](int x, int y) { return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; };
  for (auto _ : state) {
    for (int i = 0; i < 64; ++i) {
      const int x = (i % 16) * 60, y = (i / 16) * 150;
      const POINT bar[] = {at(x + 4, y + 70), at(x + 12, y + 62), at(x + 12, y + 8),
                           at(x + 4, y + 2),  at(x, y + 8),       at(x, y + 62),
                           at(x + 4, y + 70)};
      Polygon(canvas.dc(), bar, 7);
      const POINT tick[] = {at(x + 30, y + 100), at(x + 41, y + 104), at(x + 38, y + 113),
                            at(x + 27, y + 109), at(x + 30, y + 100)};
      Polygon(canvas.dc(), tick, 5);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SmallPolygons);

// One step of a clock's drawing as the clock code makes it: the DC's state saved, a brush
// made and selected with the null pen, a small shape, the state restored and the brush
// deleted. What shows is the cost of the calls around the shape.
void BM_ShapeStep(benchmark::State& state) {
  Canvas canvas;
  const POINT tick[] = {{30, 100}, {41, 104}, {38, 113}, {27, 109}, {30, 100}};
  int colour = 0;
  for (auto _ : state) {
    SaveDC(canvas.dc());
    HBRUSH brush = CreateSolidBrush(RGB(colour & 0xFF, 20, 30));
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    SelectObject(canvas.dc(), brush);
    SetViewportOrg(canvas.dc(), colour & 0x3FF, 0);
    Polygon(canvas.dc(), tick, 5);
    RestoreDC(canvas.dc(), -1);
    DeleteObject(brush);
    ++colour;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ShapeStep);

// A picture stretched onto a clock cell: a 200 x 200 bitmap from a memory DC (the star
// field), and an 8-bit or 24-bit 320 x 200 DIB (a user picture), each onto 182 x 120 pixels.
void BM_StretchBltCell(benchmark::State& state) {
  Canvas canvas;
  HDC memory = CreateCompatibleDC(canvas.dc());
  HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 200, 200);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SetStretchBltMode(canvas.dc(), COLORONCOLOR);
  for (auto _ : state) {
    StretchBlt(canvas.dc(), 100, 100, 182, 120, memory, 0, 0, 200, 200, SRCCOPY);
    benchmark::ClobberMemory();
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}
BENCHMARK(BM_StretchBltCell);

void BM_StretchDIBitsCell(benchmark::State& state) {
  Canvas canvas;
  constexpr int kPictureWidth = 320, kPictureHeight = 200;
  const int depth = static_cast<int>(state.range(0));
  const size_t colours = depth == 8 ? 256 : 0;
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = kPictureWidth;
  header.biHeight = kPictureHeight;
  header.biPlanes = 1;
  header.biBitCount = static_cast<uint16_t>(depth);
  std::memcpy(info.data(), &header, sizeof header);
  for (size_t i = sizeof header; i < info.size(); ++i) info[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> bits(static_cast<size_t>(kPictureWidth * depth / 8) * kPictureHeight);
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 13 + i / 320);
  SetStretchBltMode(canvas.dc(), COLORONCOLOR);
  for (auto _ : state) {
    StretchDIBits(canvas.dc(), 100, 100, 182, 120, 0, 0, kPictureWidth, kPictureHeight, bits.data(),
                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchDIBitsCell)->Arg(8)->Arg(24);

// What a label costs before it draws: a font made from a LOGFONT, selected and measured.
void BM_FontCreateAndMeasure(benchmark::State& state) {
  Canvas canvas;
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_BOLD;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Times New Roman");
  for (auto _ : state) {
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    benchmark::DoNotOptimize(GetTextExtent(canvas.dc(), "Buenos Aires", 12));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
  }
}
BENCHMARK(BM_FontCreateAndMeasure);

// A font the program has not made before, as at start-up or in a font list: resolved,
// selected and measured. Precisions nothing draws differently make each LOGFONT new.
void BM_NewFontMeasure(benchmark::State& state) {
  Canvas canvas;
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_BOLD;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Times New Roman");
  unsigned serial = 0;
  for (auto _ : state) {
    lf.lfOutPrecision = static_cast<BYTE>(serial);
    lf.lfClipPrecision = static_cast<BYTE>(serial >> 8);
    ++serial;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    benchmark::DoNotOptimize(GetTextExtent(canvas.dc(), "Buenos Aires", 12));
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
  }
}
BENCHMARK(BM_NewFontMeasure);

}  // namespace

int main(int argc, char** argv) {
  RegisterDesktopToolkit();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double fill = reporter.Time("BM_PlainFill");
  if (fill > 0) {
    std::printf("Rectangle fill / plain fill = %.2f (aim <= 1.5)\n",
                reporter.Time("BM_RectangleFill") / fill);
    for (const char* name : {"BM_PolygonFill", "BM_EllipseFill", "BM_TextOut", "BM_SmallPolygons",
                             "BM_ShapeStep", "BM_StretchBltCell", "BM_StretchDIBitsCell",
                             "BM_FontCreateAndMeasure", "BM_NewFontMeasure"}) {
      std::printf("%-23s / plain fill = %.3f\n", name, reporter.Time(name) / fill);
    }
  }
  const double memset = reporter.Time("BM_Memset");
  if (memset > 0) {
    for (const char* name : {"BM_RectangleFill", "BM_PolygonFill", "BM_EllipseFill"}) {
      std::printf("%-23s / memset     = %.3f\n", name, reporter.Time(name) / memset);
    }
  }
  benchmark::Shutdown();
  return 0;
}
