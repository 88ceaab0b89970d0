// Start-up to the first painted frame of horiv with 50 clocks, and the CPU time horiv uses
// over 60 s of idling (it must sleep between its 30-second ticks), each reported as a ratio
// to a minimal window of the same layer on the same Qt platform, measured in the same run.
//
// Run with QT_QPA_PLATFORM=offscreen (or on a display). `bench_app --minimal-window` is the
// minimal window the idle measurement compares against.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/win_main.h"
#include "clocks/clock_record.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "resources/resources.h"

extern char** environ;

namespace {

constexpr int kIdleSeconds = 60;

std::string BenchDirectory() {
  static std::string dir;
  if (!dir.empty()) return dir;
  char pattern[] = "/tmp/horiv-bench-XXXXXX";
  dir = mkdtemp(pattern) ? pattern : "/tmp";
  // 50 clocks of every face kind, dates on.
  std::vector<uint8_t> file(308 + 228 * 50, 0);
  memcpy(file.data(), "CLOCKSV201", 10);
  const int16_t rect[4] = {20, 20, 1300, 1000};
  memcpy(&file[26], rect, 8);
  const int16_t count = 50;
  memcpy(&file[306], &count, 2);
  const uint16_t styles[] = {0x0001, 0x0280, 0x0181, 0x0182};
  for (int i = 0; i < 50; ++i) {
    ClockRecord r("City", i % 24, 0);
    r.style = styles[i % 4];
    r.dateStyle = i % 2 ? DATE_MDY : DATE_WMDY;
    memcpy(&file[308 + 228 * i], &r, 228);
  }
  std::ofstream(dir + "/clocks.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  std::ofstream(dir + "/win.ini") << "[HORIVAN]\nUser Configuration Directory=" << dir << "\n";
  setenv("HORIVAN_WININI", (dir + "/win.ini").c_str(), 1);
  if (chdir(dir.c_str()) != 0) perror("chdir");
  return dir;
}

LRESULT MinimalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

HWND OpenMinimalWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MinimalProc;
    wc.hInstance = HandleFromValue<HINSTANCE>(1);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "BenchMinimal";
    RegisterClass(&wc);
    registered = true;
  }
  HWND hwnd = CreateWindow("BenchMinimal", "minimal", WS_OVERLAPPEDWINDOW, 20, 20, 1280, 980,
                           nullptr, nullptr, HandleFromValue<HINSTANCE>(1), nullptr);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  return hwnd;
}

void CloseWindowAndDrain(HWND hwnd) {
  DestroyWindow(hwnd);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration opens the minimal window and then horiv with 50 clocks, both to their first
// paint, and closes them again; the reported time is horiv's.
void BM_StartToFirstPaint(benchmark::State& state) {
  BenchDirectory();
  RegisterProgramResources();
  SetMessageBoxHook(AutoMessageBoxToStderr);
  double horivTotal = 0, minimalTotal = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    CloseWindowAndDrain(OpenMinimalWindow());
    minimalTotal += SecondsSince(start);

    start = std::chrono::steady_clock::now();
    if (!StartApplication(HandleFromValue<HINSTANCE>(1), nullptr, "", SW_SHOWNORMAL)) {
      state.SkipWithError("start-up failed");
      break;
    }
    const double horiv = SecondsSince(start);
    horivTotal += horiv;
    state.SetIterationTime(horiv);
    CloseWindowAndDrain(mainWindow);
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["horiv_ms"] = horivTotal / n * 1000;
    state.counters["minimal_ms"] = minimalTotal / n * 1000;
    state.counters["ratio_to_minimal"] = horivTotal / minimalTotal;
  }
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  char state;
  long skip, utime, stime;
  if (sscanf(text.c_str() + close + 2, "%c %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld", &state,
             &skip, &skip, &skip, &skip, &skip, &skip, &skip, &skip, &skip, &skip, &utime,
             &stime) != 13) {
    return -1;
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Both programs idle side by side for the same minute; the CPU each used after its start-up
// settled is compared.
void BM_IdleCpuOverOneMinute(benchmark::State& state) {
  BenchDirectory();
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  self[n > 0 ? n : 0] = '\0';
  for (auto _ : state) {
    const pid_t horiv = Spawn({HORIV_PATH});
    const pid_t minimal = Spawn({self, "--minimal-window"});
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double horivStart = ProcessCpuSeconds(horiv), minimalStart = ProcessCpuSeconds(minimal);
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    const double horivCpu = ProcessCpuSeconds(horiv) - horivStart;
    const double minimalCpu = ProcessCpuSeconds(minimal) - minimalStart;
    for (pid_t pid : {horiv, minimal}) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    state.counters["horiv_cpu_s"] = horivCpu;
    state.counters["minimal_cpu_s"] = minimalCpu;
    // One clock tick of CPU as the floor, so an idle minimal window does not divide by zero.
    const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    state.counters["ratio_to_minimal"] = (horivCpu + tick) / (minimalCpu + tick);
  }
}
BENCHMARK(BM_IdleCpuOverOneMinute)->Iterations(1)->Unit(benchmark::kSecond);

int RunMinimalWindow() {
  OpenMinimalWindow();
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "--minimal-window") == 0) return RunMinimalWindow();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!BenchDirectory().empty() && BenchDirectory() != "/tmp") {
    std::filesystem::remove_all(BenchDirectory());
  }
  return 0;
}
