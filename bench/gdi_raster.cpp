// Drawing calls on a 1024 x 768 surface against a plain std::fill of the same pixels,
// measured in the same run. Prints each call's time over the fill's at the end; the aim for
// the full-surface solid Rectangle is at most 1.5.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "platform/gdi/surface.h"
#include "platform/win.h"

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

// Keeps every run's time per iteration so the ratios come from this one run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double fill = reporter.Time("BM_PlainFill");
  if (fill > 0) {
    std::printf("Rectangle fill / plain fill = %.2f (aim <= 1.5)\n",
                reporter.Time("BM_RectangleFill") / fill);
    for (const char* name :
         {"BM_PolygonFill", "BM_EllipseFill", "BM_TextOut", "BM_FontCreateAndMeasure"}) {
      std::printf("%-16s / plain fill = %.3f\n", name, reporter.Time(name) / fill);
    }
  }
  benchmark::Shutdown();
  return 0;
}
