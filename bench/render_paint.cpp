// A full paint of 50 clocks (analog, solid digital, star field and user picture, all with
// date lines) on a 1280 x 960 surface, and one timer refresh in which only the minute
// changed, each beside a plain fill and a memset of the same surface, and the same paint on
// a 3840 x 2160 surface. The parts of a paint are measured one by one to show where its time
// goes. Prints the ratios at the end:
//   paint / fill     (aim: at most 3)
//   paint / memset   (aim: at most 4), at both sizes
//   refresh / paint  (aim: at most 0.03)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "app/app_state.h"
#include "bench/ratio_reporter.h"
#include "clocks/clock_record.h"
#include "config/search_path.h"
#include "display/cell_drawing.h"
#include "display/refresh_cycle.h"
#include "platform/gdi/surface.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "platform/win_toolkit.h"
#include "render/analog_face.h"
#include "render/clock_drawing.h"
#include "render/digital_face.h"
#include "render/labels.h"
#include "render/picture_face.h"
#include "resources/resources.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr RECT kClient = {0, 0, kWidth, kHeight};
constexpr int kLargeWidth = 3840;
constexpr int kLargeHeight = 2160;
constexpr RECT kLargeClient = {0, 0, kLargeWidth, kLargeHeight};

void SetUpTable() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterResources(&worldBitmapResources);
  SetMessageBoxHook(AutoMessageBoxToStderr);
  const uint16_t styles[] = {STYLE_ANALOG, STYLE_DIGITAL | STYLE_24H, STYLE_WORLD | STYLE_12H,
                             STYLE_BITMAP | STYLE_24H};
  clockCount = 50;
  for (int i = 0; i < 50; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "City %d", i);
    clockTable[i] = ClockRecord(name, (i * 7) % 25, (i % 4) * 15);
    clockTable[i].style = styles[i % 4];
    clockTable[i].dateStyle = i % 2 ? DATE_MDY : DATE_WMDY;
    SetMemberString(clockTable[i].bitmapPath, BITMAP_PATH_SIZE, HORIV_DATA_DIR "/stars.bmp");
  }
  SetLocalTimeOverride(MakeTimeValue(2026, 6, 21, 10, 15, 12));
}

void SetTime(int minute, int second) {
  SetLocalTimeOverride(MakeTimeValue(2026, 6, 21, 10, minute, second));
}

void BM_PlainFill(benchmark::State& state) {
  HDC dc = CreateOffscreenDC(kWidth, kHeight);
  Surface* surface = GetDCSurface(dc);
  uint32_t colour = 0;
  for (auto _ : state) {
    std::fill(surface->pixels.begin(), surface->pixels.end(), ++colour);
    benchmark::DoNotOptimize(surface->pixels.data());
    benchmark::ClobberMemory();
  }
  DeleteDC(dc);
}
BENCHMARK(BM_PlainFill);

// What the memory allows: the C library's widest stores over the surface's bytes.
void Memset(benchmark::State& state, int width, int height) {
  HDC dc = CreateOffscreenDC(width, height);
  Surface* surface = GetDCSurface(dc);
  int value = 0;
  for (auto _ : state) {
    std::memset(surface->pixels.data(), ++value & 0xFF, surface->pixels.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(surface->pixels.data());
    benchmark::ClobberMemory();
  }
  DeleteDC(dc);
}

void Paint(benchmark::State& state, int width, int height, const RECT& client) {
  SetUpTable();
  HDC dc = CreateOffscreenDC(width, height);
  SetTime(15, 12);
  for (auto _ : state) PaintClocks(ProgramWall(), dc, client, nullptr);
  DeleteDC(dc);
}

void BM_Memset(benchmark::State& state) { Memset(state, kWidth, kHeight); }
BENCHMARK(BM_Memset);

void BM_Paint50Clocks(benchmark::State& state) { Paint(state, kWidth, kHeight, kClient); }
BENCHMARK(BM_Paint50Clocks);

void BM_MemsetLarge(benchmark::State& state) { Memset(state, kLargeWidth, kLargeHeight); }
BENCHMARK(BM_MemsetLarge);

void BM_Paint50ClocksLarge(benchmark::State& state) {
  Paint(state, kLargeWidth, kLargeHeight, kLargeClient);
}
BENCHMARK(BM_Paint50ClocksLarge);

// Ticks between 10:15:12 and 10:16:12, back and forth: each changes the minute and nothing
// else (no day/night or date change), as most of the program's ticks do.
void BM_RefreshMinute(benchmark::State& state) {
  SetUpTable();
  HDC dc = CreateOffscreenDC(kWidth, kHeight);
  SetTime(15, 12);
  PaintClocks(ProgramWall(), dc, kClient, nullptr);
  bool later = true;
  for (auto _ : state) {
    SetTime(later ? 16 : 15, 12);
    later = !later;
    RefreshClocks(ProgramWall(), dc, nullptr);
  }
  DeleteDC(dc);
}
BENCHMARK(BM_RefreshMinute);

// The parts of one paint, each over all 50 cells laid out by a first paint.
template <typename Draw>
void PerCell(benchmark::State& state, Draw draw) {
  SetUpTable();
  HDC dc = CreateOffscreenDC(kWidth, kHeight);
  SetTime(15, 12);
  PaintClocks(ProgramWall(), dc, kClient, nullptr);
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      ClockRecord& record = clockTable[i == 0 ? GMT_SLOT : i];
      draw(record, dc);
    }
  }
  DeleteDC(dc);
}

void BM_PartFaces(benchmark::State& state) {
  PerCell(state, [](ClockRecord& r, HDC dc) {
    switch (r.style & 0xFF) {
      case STYLE_ANALOG:
        DrawAnalogFace(r, dc);
        break;
      case STYLE_DIGITAL:
        DrawSolidDigitalFace(r, dc);
        break;
      case STYLE_WORLD:
        DrawPictureFace(r, dc, nullptr, "WORLD");
        break;
      default:
        break;
    }
  });
}
BENCHMARK(BM_PartFaces);

void BM_PartUserPictures(benchmark::State& state) {
  PerCell(state, [](ClockRecord& r, HDC dc) {
    if ((r.style & 0xFF) == STYLE_BITMAP) DrawUserPictureFace(r, dc, nullptr, r.bitmapPath);
  });
}
BENCHMARK(BM_PartUserPictures);

void BM_PartLabels(benchmark::State& state) {
  PerCell(state, [](ClockRecord& r, HDC dc) { DrawLabels(r, dc); });
}
BENCHMARK(BM_PartLabels);

void BM_PartTimes(benchmark::State& state) {
  PerCell(state, [](ClockRecord& r, HDC dc) { DrawClockTime(r, dc, nullptr); });
}
BENCHMARK(BM_PartTimes);

// One user-picture cell against the same cell on the star field, and the part of the user
// picture that is only finding and reading its file (what every drawing of it repeats).
ClockRecord OneCell(uint16_t style) {
  ClockRecord record("Picture");
  record.rect = {0, 0, 256, 192};
  record.style = style;
  SetMemberString(record.bitmapPath, BITMAP_PATH_SIZE, HORIV_DATA_DIR "/stars.bmp");
  return record;
}

void BM_OneUserPicture(benchmark::State& state) {
  SetUpTable();
  HDC dc = CreateOffscreenDC(256, 192);
  ClockRecord record = OneCell(STYLE_BITMAP | STYLE_24H);
  for (auto _ : state) DrawUserPictureFace(record, dc, nullptr, record.bitmapPath);
  DeleteDC(dc);
}
BENCHMARK(BM_OneUserPicture);

// One cell of the style as the display draws every cell, labels included.
void DrawnAsACell(benchmark::State& state, uint16_t style) {
  SetUpTable();
  HDC dc = CreateOffscreenDC(256, 192);
  ClockRecord record = OneCell(style);
  for (auto _ : state) DrawCellBackground(clockTable, record, dc, nullptr);
  DeleteDC(dc);
}

// The same cell as the display draws it: the picture found through the search first.
void BM_OneUserPictureCell(benchmark::State& state) {
  DrawnAsACell(state, STYLE_BITMAP | STYLE_24H);
}
BENCHMARK(BM_OneUserPictureCell);

void BM_OneStarField(benchmark::State& state) {
  SetUpTable();
  HDC dc = CreateOffscreenDC(256, 192);
  const ClockRecord record = OneCell(STYLE_WORLD | STYLE_24H);
  for (auto _ : state) DrawPictureFace(record, dc, nullptr, "WORLD");
  DeleteDC(dc);
}
BENCHMARK(BM_OneStarField);

// The star-field cell drawn the same way: the fair partner of BM_OneUserPictureCell.
void BM_OneStarFieldCell(benchmark::State& state) { DrawnAsACell(state, STYLE_WORLD | STYLE_24H); }
BENCHMARK(BM_OneStarFieldCell);

void BM_OneUserPictureFileRead(benchmark::State& state) {
  static char buffer[1 << 17];
  for (auto _ : state) {
    HFILE file = OpenConfigHandle(HORIV_DATA_DIR "/stars.bmp", OF_READ);
    benchmark::DoNotOptimize(_hread(file, buffer, sizeof buffer));
    _lclose(file);
  }
}
BENCHMARK(BM_OneUserPictureFileRead);

}  // namespace

int main(int argc, char** argv) {
  RegisterDesktopToolkit();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double fill = reporter.Time("BM_PlainFill");
  const double paint = reporter.Time("BM_Paint50Clocks");
  const double refresh = reporter.Time("BM_RefreshMinute");
  if (fill > 0 && paint > 0) std::printf("paint / fill     = %.2f (aim <= 3)\n", paint / fill);
  const double memset = reporter.Time("BM_Memset");
  if (memset > 0 && paint > 0) {
    std::printf("paint / memset   = %.2f (aim <= 4)\n", paint / memset);
  }
  const double memsetLarge = reporter.Time("BM_MemsetLarge");
  const double paintLarge = reporter.Time("BM_Paint50ClocksLarge");
  if (memsetLarge > 0 && paintLarge > 0) {
    std::printf("paint / memset at %dx%d = %.2f (%.0f us; aim <= 4)\n", kLargeWidth, kLargeHeight,
                paintLarge / memsetLarge, paintLarge * 1e6);
  }
  if (paint > 0 && refresh > 0) {
    std::printf("refresh / paint  = %.4f (aim <= 0.03)\n", refresh / paint);
  }
  const double user = reporter.Time("BM_OneUserPicture");
  const double star = reporter.Time("BM_OneStarField");
  const double read = reporter.Time("BM_OneUserPictureFileRead");
  if (user > 0 && star > 0) {
    std::printf("user picture / star field = %.2f; reading the file alone takes %.0f%% of it\n",
                user / star, 100.0 * read / user);
  }
  const double cell = reporter.Time("BM_OneUserPictureCell");
  if (cell > 0 && star > 0) {
    std::printf("user picture cell, found and drawn / star field face = %.2f\n", cell / star);
  }
  const double starCell = reporter.Time("BM_OneStarFieldCell");
  if (cell > 0 && starCell > 0) {
    std::printf("user picture cell / star field cell, both found and drawn = %.2f (aim <= 1.3)\n",
                cell / starCell);
  }
  if (paint > 0) {
    for (const char* part :
         {"BM_PartFaces", "BM_PartUserPictures", "BM_PartLabels", "BM_PartTimes"}) {
      std::printf("%-20s = %5.1f%% of a paint\n", part, 100.0 * reporter.Time(part) / paint);
    }
  }
  benchmark::Shutdown();
  return 0;
}
