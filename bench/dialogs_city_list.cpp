// The city dialogs on the bundled city list: opening Add clock (the file read, the city box
// and the eight lists filled, then cancelled), the same with eight steps of typing a name, and
// one lookup of the last city of the text, each beside a plain read of the same file into
// memory. Prints the ratios at the end.
// HORIV_BENCH_DATA_DIR names another folder whose cityname.txt is used instead, so that two
// lists can be compared on the same machine (the goal: the full list opens in at most 1.5
// times the time of a 372-city list).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "bench/ratio_reporter.h"
#include "clocks/clock_record.h"
#include "dialogs/city_dialogs.h"
#include "dialogs/city_list.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "platform/win_toolkit.h"
#include "resources/resources.h"

namespace {

std::string DataDir() {
  const char* dir = getenv("HORIV_BENCH_DATA_DIR");
  return dir && *dir ? dir : HORIV_DATA_DIR;
}

const std::string kCityFile = DataDir() + "/cityname.txt";

void SetUpSearchPath() {
  static bool done = false;
  if (done) return;
  done = true;
  // A profile of our own whose user directory is the source data folder.
  std::string ini = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/bench-dialogs-" +
                    std::to_string(getpid()) + ".ini";
  FILE* f = fopen(ini.c_str(), "w");
  if (f) {
    fprintf(f, "[HORIVAN]\nUser Configuration Directory=%s\n", DataDir().c_str());
    fclose(f);
  }
  setenv("HORIVAN_WININI", ini.c_str(), 1);
  RegisterResources(&cityDialogResources);
  SetCityAndOffset(clockTable[GMT_SLOT], "GMT", 12, 0);
  clockCount = 1;
}

void BM_ReadCityFile(benchmark::State& state) {
  std::vector<char> buffer(CITY_TEXT_LIMIT);
  for (auto _ : state) {
    FILE* file = fopen(kCityFile.c_str(), "rt");
    if (!file) {
      state.SkipWithError("no data/cityname.txt");
      break;
    }
    size_t n = fread(buffer.data(), 1, buffer.size(), file);
    fclose(file);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ReadCityFile);

void BM_OpenAddClock(benchmark::State& state) {
  SetUpSearchPath();
  for (auto _ : state) {
    AutoScriptDialog("Cities", {AutoClick(IDCANCEL)});
    int result = DialogBox(nullptr, "Cities", nullptr, CITYDLGBOXPROC3);
    benchmark::DoNotOptimize(result);
  }
  AutomationReset();
}
BENCHMARK(BM_OpenAddClock)->Unit(benchmark::kMicrosecond);

// Typing a name into Add clock's city box on the full list, a key at a time and back to an
// empty box: each step filters the list and lists what it found.
void BM_TypeInCityBox(benchmark::State& state) {
  SetUpSearchPath();
  const char* const steps[] = {"s", "sa", "sao", "sao ", "sao p", "sao", "s", ""};
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<AUTO_ACTION> script;
    for (const char* step : steps) {
      script.push_back(AutoType(264, step));
      script.push_back(AutoCall([](HWND) { AutoPumpMessages(); }));
    }
    script.push_back(AutoClick(IDCANCEL));
    AutoScriptDialog("Cities", script);
    state.ResumeTiming();
    int result = DialogBox(nullptr, "Cities", nullptr, CITYDLGBOXPROC3);
    benchmark::DoNotOptimize(result);
  }
  AutomationReset();
}
BENCHMARK(BM_TypeInCityBox)->Unit(benchmark::kMillisecond);

void BM_LookUpLastCity(benchmark::State& state) {
  auto text = std::make_unique<CityText>();
  FILE* file = fopen(kCityFile.c_str(), "rt");
  if (!file) {
    state.SkipWithError("no data/cityname.txt");
    return;
  }
  ReadCityText(file, text.get());
  fclose(file);
  std::string last;
  ForEachCityName(
      text.get(),
      [](void* context, const char* name) { *static_cast<std::string*>(context) = name; }, &last);
  char offset[CITY_OFFSET_SIZE];
  int16_t numbers[CITY_RULE_NUMBERS];
  for (auto _ : state) {
    char name[CITY_LINE_PIECE + 1];
    snprintf(name, sizeof name, "%s", last.c_str());
    benchmark::DoNotOptimize(LookUpCityText(text.get(), name, offset, numbers));
  }
}
BENCHMARK(BM_LookUpLastCity);

}  // namespace

int main(int argc, char** argv) {
  RegisterDesktopToolkit();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double read = reporter.Time("BM_ReadCityFile");
  if (read > 0) {
    std::printf("open Add clock / read file = %.1f\n", reporter.Time("BM_OpenAddClock") / read);
    std::printf("open Add clock and type 8 steps / open Add clock = %.1f\n",
                reporter.Time("BM_TypeInCityBox") / reporter.Time("BM_OpenAddClock"));
    std::printf("look up last city / read file = %.3f\n",
                reporter.Time("BM_LookUpLastCity") / read);
  }
  benchmark::Shutdown();
  return 0;
}
