// The time computation a tick does for every city clock, drawing left out: a clock on its
// own rule evaluates it twice and computes its time from the local clock; a bound clock
// looks its span up, which between two transitions asks the database nothing, and the tick
// looks at the stamps of the zone files in use; a clock by the sun adds its day-or-night from
// the solar day it keeps. Each iteration is one tick of 49 clocks, 30 seconds after the one
// before.
#include <benchmark/benchmark.h>

#include "clocks/clock_record.h"
#include "clocks/clock_sun.h"
#include "clocks/clock_zone.h"

namespace {

constexpr int kClocks = 49;
constexpr uint32_t kStart = 1798761600;  // 2027-01-01 00:00 UTC

const char* const kZones[] = {"Europe/London",    "America/New_York",   "Australia/Sydney",
                              "Asia/Tokyo",       "Africa/Casablanca",  "Pacific/Chatham",
                              "America/Santiago", "Australia/Lord_Howe"};

void BM_TickRuleClocks(benchmark::State& state) {
  ClockRecord local("London", 12, 0);
  local.dstStart = DstRule{3, 0, 5, 1, 1, 0};
  local.dstEnd = DstRule{10, 0, 5, 1, 2, 0};
  static ClockRecord clocks[kClocks];
  for (int i = 0; i < kClocks; ++i) {
    clocks[i] = ClockRecord("City", 2 + i % 24, 0);
    clocks[i].dstStart = DstRule{3, 0, 2, 1, 2, 0};
    clocks[i].dstEnd = DstRule{11, 0, 1, 1, 2, 0};
  }
  uint32_t now = kStart;
  for (auto _ : state) {
    local.timeValue = now;
    EvaluateDst(local);
    for (ClockRecord& c : clocks) {
      EvaluateDst(c);
      ComputeClockTime(c, local);
      EvaluateDst(c);
    }
    benchmark::DoNotOptimize(clocks);
    now += 30;
  }
  state.counters["per_clock_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kClocks,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickRuleClocks);

void BM_TickBoundClocks(benchmark::State& state) {
  static ClockRecord clocks[kClocks];
  static ClockZone zones[kClocks];
  for (int i = 0; i < kClocks; ++i) {
    SetMemberString(zones[i].name, sizeof zones[i].name, kZones[i % std::size(kZones)]);
  }
  int64_t now = kStart;
  for (auto _ : state) {
    BeginFileStampBatch();
    ReloadChangedZones();
    for (int i = 0; i < kClocks; ++i) ComputeZoneClockTime(clocks[i], zones[i], now);
    EndFileStampBatch();
    benchmark::DoNotOptimize(clocks);
    now += 30;
  }
  state.counters["per_clock_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kClocks,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickBoundClocks);

// Rule clocks by the sun at places from the equator to the poles: the sun is computed once
// per clock per solar day, and the other ticks compare the moment with the day it keeps.
void BM_TickSunClocks(benchmark::State& state) {
  ClockRecord local("London", 12, 0);
  static ClockRecord clocks[kClocks];
  static ClockSun suns[kClocks];
  for (int i = 0; i < kClocks; ++i) {
    clocks[i] = ClockRecord("City", 2 + i % 24, 0);
    suns[i].place =
        ClockPlace{1, 1, (i * 37 % 180 - 89) * kMicroDegrees, (i * 53 % 360 - 179) * kMicroDegrees};
  }
  uint32_t now = kStart;
  for (auto _ : state) {
    local.timeValue = now;
    for (int i = 0; i < kClocks; ++i) {
      ComputeClockTime(clocks[i], local);
      ApplySunDayNight(clocks[i], suns[i], now);
    }
    benchmark::DoNotOptimize(clocks);
    now += 30;
  }
  state.counters["per_clock_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kClocks,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickSunClocks);

}  // namespace

BENCHMARK_MAIN();
