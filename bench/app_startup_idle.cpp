// Start-up to the first painted frame of horiv with 50 clocks (within a running process, and
// of a new process), a step of a frame drag, the resident memory and the CPU time horiv uses
// over 60 s of idling (it must sleep between its 30-second ticks), each reported against a
// minimal window of the same layer on the same Qt platform (a menu bar and a line of text),
// measured in the same run.
//
// Runs on the display, or with no display on the offscreen platform with a 1920 x 1200 screen
// (the default offscreen screen, 800 x 600, would shrink horiv's 1280 x 980 window to fit it
// while the minimal window keeps its size). `bench_app --minimal-window` is the minimal window
// the idle and memory measurements compare against.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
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
#include "platform/gdi/surface.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "platform/win_toolkit.h"
#include "resources/resources.h"

extern char** environ;

namespace {

constexpr int kClocks = 50;

constexpr int kIdleSeconds = 60;

// A 320 x 240 24-bit picture for the user-picture faces: a dark blue gradient.
void WritePicture(const std::string& path) {
  const int width = 320, height = 240, row = width * 3;
  std::vector<uint8_t> bmp(54 + static_cast<size_t>(row) * height, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  bmp[26] = 1;
  bmp[28] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &bmp[54 + static_cast<size_t>(y) * row + x * 3];
      p[0] = static_cast<uint8_t>(80 + y * 100 / height);  // blue
      p[1] = static_cast<uint8_t>(y * 40 / height);
      p[2] = static_cast<uint8_t>(x * 30 / width);
    }
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
}

std::string BenchDirectory() {
  static std::string dir;
  if (!dir.empty()) return dir;
  char pattern[] = "/tmp/horiv-bench-XXXXXX";
  dir = mkdtemp(pattern) ? pattern : "/tmp";
  // 50 clocks of every face kind, dates on.
  std::vector<uint8_t> file(308 + 228 * kClocks, 0);
  memcpy(file.data(), "CLOCKSV201", 10);
  const int16_t rect[4] = {20, 20, 1300, 1000};
  memcpy(&file[26], rect, 8);
  const int16_t count = kClocks;
  memcpy(&file[306], &count, 2);
  const uint16_t styles[] = {0x0001, 0x0280, 0x0181, 0x0182};
  // The local clock (the first) keeps the zone of the computer, TZ=UTC below, so that
  // horiv does not stop at start-up to ask which of the two zones to use.
  for (int i = 0; i < kClocks; ++i) {
    ClockRecord r("City", (i + 12) % 24, 0);
    r.style = styles[i % 4];
    r.dateStyle = i % 2 ? DATE_MDY : DATE_WMDY;
    memcpy(&file[308 + 228 * i], &r, 228);
  }
  std::ofstream(dir + "/clocks.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  WritePicture(dir + "/stars.bmp");
  std::ofstream(dir + "/win.ini") << "[HORIVAN]\nUser Configuration Directory=" << dir << "\n";
  setenv("HORIVAN_WININI", (dir + "/win.ini").c_str(), 1);
  setenv("TZ", "UTC", 1);
  if (chdir(dir.c_str()) != 0) perror("chdir");
  return dir;
}

// The minimal window shows what every window of a program shows: a menu bar of two titles
// and a line of text, so that the toolkit's menus, fonts and text layout are in both figures.
const RES_MENUITEM kMinimalMenuItems[] = {
    {MF_POPUP, 0, "&File"},
    {MF_END, 100, "E&xit"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_END, 101, "&About"},
};
const RES_MENU kMinimalMenus[] = {{"BenchMinimal", kMinimalMenuItems, 4}};
const RESOURCE_TABLE kMinimalResources = {kMinimalMenus, 1, nullptr, 0, nullptr, 0,
                                          nullptr,       0, nullptr, 0};

LRESULT MinimalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      static const char kLine[] = "A minimal window with a menu bar and a line of text";
      TextOut(dc, 10, 10, kLine, static_cast<int>(sizeof kLine - 1));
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
    RegisterResources(&kMinimalResources);
    WNDCLASS wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MinimalProc;
    wc.hInstance = HandleFromValue<HINSTANCE>(1);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "BenchMinimal";
    wc.lpszMenuName = "BenchMinimal";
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

// One step of a drag of the frame's corner: the window grows or shrinks by a few pixels and
// everything the step asks for (sizing, erasing, painting, showing) is dispatched. Both
// windows take the same steps; the reported time is horiv's.
void BM_ResizeStep(benchmark::State& state) {
  BenchDirectory();
  RegisterProgramResources();
  SetMessageBoxHook(AutoMessageBoxToStderr);
  if (!StartApplication(HandleFromValue<HINSTANCE>(1), nullptr, "", SW_SHOWNORMAL)) {
    state.SkipWithError("start-up failed");
    return;
  }
  const HWND horiv = mainWindow;
  const HWND minimal = OpenMinimalWindow();
  AutoPumpMessages();
  auto step = [](HWND hwnd, int i) {
    AutoUserResize(hwnd, 1280 + (i % 2) * 16, 980 + (i % 2) * 12);
    AutoPumpMessages();
  };
  double horivTotal = 0, minimalTotal = 0;
  int i = 0;
  for (auto _ : state) {
    ++i;
    auto start = std::chrono::steady_clock::now();
    step(minimal, i);
    minimalTotal += SecondsSince(start);
    start = std::chrono::steady_clock::now();
    step(horiv, i);
    const double seconds = SecondsSince(start);
    horivTotal += seconds;
    state.SetIterationTime(seconds);
  }
  CloseWindowAndDrain(minimal);
  CloseWindowAndDrain(horiv);
  const double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["horiv_us"] = horivTotal / n * 1e6;
    state.counters["minimal_us"] = minimalTotal / n * 1e6;
    state.counters["ratio_to_minimal"] = horivTotal / minimalTotal;
  }
}
BENCHMARK(BM_ResizeStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Six photos of 12 megapixels (4000 x 3000, written here as PNG), shared by the wall's
// picture cells in turn, against the same wall with its small picture: the same step of a
// frame drag, alternated between the two, after first paints that read each file.
void BM_ResizeStepSixPhotos(benchmark::State& state) {
  const std::string dir = BenchDirectory();
  RegisterProgramResources();
  SetMessageBoxHook(AutoMessageBoxToStderr);
  std::vector<std::string> photos;
  Surface photo;
  if (!InitSurface(&photo, 4000, 3000, 0)) {
    state.SkipWithError("no memory for the photo");
    return;
  }
  for (int i = 0; i < 6; ++i) {
    for (int y = 0; y < 3000; ++y) {
      for (int x = 0; x < 4000; ++x) {
        photo.pixels[static_cast<size_t>(y) * 4000 + x] =
            static_cast<uint32_t>((x * 255 / 4000) << 16 | (y * 255 / 3000) << 8 | (i * 40));
      }
    }
    photos.push_back(dir + "/photo" + std::to_string(i) + ".png");
    if (WriteSurfacePng(&photo, photos.back().c_str()) != PNG_OK) {
      state.SkipWithError("the photo was not written");
      return;
    }
  }
  photo.pixels = {};
  if (!StartApplication(HandleFromValue<HINSTANCE>(1), nullptr, "", SW_SHOWNORMAL)) {
    state.SkipWithError("start-up failed");
    return;
  }
  auto show = [&](bool withPhotos) {
    int n = 0;
    for (int i = 0; i < clockCount; ++i) {
      ClockRecord& r = clockTable[i];
      if ((r.style & STYLE_FACE_MASK) != STYLE_BITMAP) continue;
      const std::string path = withPhotos ? photos[n++ % photos.size()] : dir + "/stars.bmp";
      SetMemberString(r.bitmapPath, BITMAP_PATH_SIZE, path.c_str());
    }
  };
  const HWND horiv = mainWindow;
  // The first paint at each size the steps take reads the files (a grown cell reads again).
  show(true);
  for (const int grow : {0, 12, 16}) {
    AutoUserResize(horiv, 1280 + grow, 980 + grow);
    AutoPumpMessages();
  }
  double photosTotal = 0, plainTotal = 0;
  int i = 0;
  for (auto _ : state) {
    ++i;
    show(false);
    auto start = std::chrono::steady_clock::now();
    AutoUserResize(horiv, 1280 + (i % 2) * 16, 980 + (i % 2) * 12);
    AutoPumpMessages();
    plainTotal += SecondsSince(start);
    show(true);
    start = std::chrono::steady_clock::now();
    AutoUserResize(horiv, 1280 + (i % 2) * 12, 980 + (i % 2) * 16);
    AutoPumpMessages();
    const double seconds = SecondsSince(start);
    photosTotal += seconds;
    state.SetIterationTime(seconds);
  }
  CloseWindowAndDrain(horiv);
  for (const std::string& p : photos) std::filesystem::remove(p);
  const double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["photos_us"] = photosTotal / n * 1e6;
    state.counters["plain_us"] = plainTotal / n * 1e6;
    state.counters["ratio_to_plain"] = photosTotal / plainTotal;
  }
}
BENCHMARK(BM_ResizeStepSixPhotos)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The process's CPU time in seconds, the toolkit's share of a frame included.
double OwnCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A 30-second tick of horiv with 50 clocks that moves the minute hands and digits and nothing
// else, through to the frame on the screen; run on a display to include the X traffic. The
// tick in memory is its drawing into the window's surface, before the toolkit shows it.
void TickToScreen(benchmark::State& state, bool oneBox) {
  BenchDirectory();
  RegisterProgramResources();
  SetMessageBoxHook(AutoMessageBoxToStderr);
  SetLocalTimeOverride(MakeTimeValue(2026, 6, 21, 10, 15, 12));
  if (!StartApplication(HandleFromValue<HINSTANCE>(1), nullptr, "", SW_SHOWNORMAL)) {
    state.SkipWithError("start-up failed");
    return;
  }
  AutoPumpMessages();
  AutoSendDrawnAsOneBox(oneBox ? TRUE : FALSE);
  AutoRecordRefreshes(TRUE);
  SetLocalTimeOverride(MakeTimeValue(2026, 6, 21, 10, 16, 12));
  SendMessage(mainWindow, WM_TIMER, REFRESH_TIMER_ID, 0);
  AutoPumpMessages();
  const size_t boxes = AutoRefreshes().size();
  AutoRecordRefreshes(FALSE);
  double cpu = 0, memory = 0;
  bool later = false;
  for (auto _ : state) {
    SetLocalTimeOverride(MakeTimeValue(2026, 6, 21, 10, later ? 16 : 15, 12));
    later = !later;
    const double start = OwnCpuSeconds();
    SendMessage(mainWindow, WM_TIMER, REFRESH_TIMER_ID, 0);
    const double drawn = OwnCpuSeconds();
    AutoPumpMessages();
    const double shown = OwnCpuSeconds();
    memory += drawn - start;
    cpu += shown - start;
  }
  AutoSendDrawnAsOneBox(FALSE);
  CloseWindowAndDrain(mainWindow);
  ClearLocalTimeOverride();
  const double n = static_cast<double>(state.iterations());
  if (n > 0 && memory > 0) {
    state.counters["tick_cpu_us"] = cpu / n * 1e6;
    state.counters["in_memory_us"] = memory / n * 1e6;
    state.counters["per_clock_us"] = memory / n * 1e6 / kClocks;
    state.counters["ratio_to_memory"] = cpu / memory;
    state.counters["boxes_sent"] = static_cast<double>(boxes);
  }
}

void BM_TickToScreen(benchmark::State& state) { TickToScreen(state, false); }
BENCHMARK(BM_TickToScreen)->Unit(benchmark::kMicrosecond);

// The same tick sent as the one box around all it drew, as it was before.
void BM_TickToScreenOneBox(benchmark::State& state) { TickToScreen(state, true); }
BENCHMARK(BM_TickToScreenOneBox)->Unit(benchmark::kMicrosecond);

// CPU time of every thread of a process in seconds, from the scheduler's nanosecond counts;
// -1 when the process is gone.
double ProcessCpuSeconds(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  double total = 0;
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    unsigned long long runNs = 0;
    if (schedstat >> runNs) {
      total += static_cast<double>(runNs) / 1e9;
      any = true;
    }
  }
  return any ? total : -1;
}

std::string SelfPath() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  return std::string(self, n > 0 ? static_cast<size_t>(n) : 0);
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
  const std::string self = SelfPath();
  for (auto _ : state) {
    const pid_t horiv = Spawn({HORIV_PATH});
    const pid_t minimal = Spawn({self, "--minimal-window"});
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double horivStart = ProcessCpuSeconds(horiv), minimalStart = ProcessCpuSeconds(minimal);
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    const double horivEnd = ProcessCpuSeconds(horiv), minimalEnd = ProcessCpuSeconds(minimal);
    for (pid_t pid : {horiv, minimal}) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (horivStart < 0 || minimalStart < 0 || horivEnd < 0 || minimalEnd < 0) {
      state.SkipWithError("a program ended before the minute was over");
      break;
    }
    const double horivCpu = horivEnd - horivStart, minimalCpu = minimalEnd - minimalStart;
    state.counters["horiv_cpu_ms"] = horivCpu * 1000;
    state.counters["minimal_cpu_ms"] = minimalCpu * 1000;
    state.counters["horiv_percent_of_a_core"] = horivCpu / kIdleSeconds * 100;
    // One microsecond as the floor, so an idle minimal window does not divide by zero.
    state.counters["ratio_to_minimal"] = (horivCpu + 1e-6) / (minimalCpu + 1e-6);
  }
}
BENCHMARK(BM_IdleCpuOverOneMinute)->Iterations(1)->Unit(benchmark::kSecond);

// The resident set of a process in MB, from its status; -1 when the process is gone.
double ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kilobytes = -1;
      status >> kilobytes;
      return kilobytes < 0 ? -1 : kilobytes / 1024;
    }
    status.ignore(4096, '\n');
  }
  return -1;
}

// Both programs settle side by side after their first paint; their resident memory is
// compared.
void BM_ResidentMemoryWith50Clocks(benchmark::State& state) {
  BenchDirectory();
  const std::string self = SelfPath();
  for (auto _ : state) {
    const pid_t horiv = Spawn({HORIV_PATH});
    const pid_t minimal = Spawn({self, "--minimal-window"});
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double horivMb = ResidentMegabytes(horiv), minimalMb = ResidentMegabytes(minimal);
    for (pid_t pid : {horiv, minimal}) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (horivMb < 0 || minimalMb < 0) {
      state.SkipWithError("a program ended before its memory was read");
      break;
    }
    state.counters["horiv_mb"] = horivMb;
    state.counters["minimal_mb"] = minimalMb;
    state.counters["mb_over_minimal"] = horivMb - minimalMb;
  }
}
BENCHMARK(BM_ResidentMemoryWith50Clocks)->Iterations(1)->Unit(benchmark::kSecond);

// A child of the process start-up benchmark: opens horiv or the minimal window in a new
// process, lets the toolkit send the first frame, writes a byte to descriptor 3 and waits to
// be killed (its exit is not part of its start-up).
int RunFirstFrame(const char* which) {
  if (strcmp(which, "horiv") == 0) {
    RegisterProgramResources();
    SetMessageBoxHook(AutoMessageBoxToStderr);
    if (!StartApplication(HandleFromValue<HINSTANCE>(1), nullptr, "", SW_SHOWNORMAL)) return 1;
  } else {
    OpenMinimalWindow();
  }
  AutoPumpMessages();
  const char done = 1;
  if (write(3, &done, 1) != 1) return 1;
  pause();
  return 0;
}

// Seconds from spawning a RunFirstFrame child to its byte; -1 when none came.
double ProcessToFirstFrame(const std::string& self, const char* which) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  std::string program = self, option = "--first-frame", window = which;
  char* argv[] = {program.data(), option.data(), window.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  char byte = 0;
  const bool arrived = spawned && read(fds[0], &byte, 1) == 1;
  const double seconds = SecondsSince(start);
  close(fds[0]);
  if (spawned) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return arrived ? seconds : -1;
}

// What a user waits for: from starting the program to its first frame, the loading of the
// libraries, the toolkit's start and the fonts included. Each iteration starts the minimal
// window and horiv as new processes, one after the other, the first of the two taking turns:
// the display server is still taking down the windows of the one just killed while the next
// one connects. The reported time is horiv's.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  BenchDirectory();
  const std::string self = SelfPath();
  double horivTotal = 0, minimalTotal = 0;
  bool minimalFirst = true;
  for (auto _ : state) {
    double minimal = minimalFirst ? ProcessToFirstFrame(self, "minimal") : 0;
    const double horiv = ProcessToFirstFrame(self, "horiv");
    if (!minimalFirst) minimal = ProcessToFirstFrame(self, "minimal");
    minimalFirst = !minimalFirst;
    if (minimal < 0 || horiv < 0) {
      state.SkipWithError("a program sent no first frame");
      break;
    }
    minimalTotal += minimal;
    horivTotal += horiv;
    state.SetIterationTime(horiv);
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0 && minimalTotal > 0) {
    state.counters["horiv_ms"] = horivTotal / n * 1000;
    state.counters["minimal_ms"] = minimalTotal / n * 1000;
    state.counters["ratio_to_minimal"] = horivTotal / minimalTotal;
  }
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

int RunMinimalWindow() {
  OpenMinimalWindow();
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
  return 0;
}

// Without a display, both programs (and the ones spawned) get the offscreen platform with a
// screen that holds both windows at their size.
void UseLargeOffscreenScreen() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool display =
      std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  if ((platform == nullptr && !display) ||
      (platform != nullptr && strcmp(platform, "offscreen") == 0)) {
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" HORIV_BENCH_SCREEN, 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterDesktopToolkit();
  if (argc > 1 && strcmp(argv[1], "--minimal-window") == 0) return RunMinimalWindow();
  if (argc > 2 && strcmp(argv[1], "--first-frame") == 0) return RunFirstFrame(argv[2]);
  UseLargeOffscreenScreen();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!BenchDirectory().empty() && BenchDirectory() != "/tmp") {
    std::filesystem::remove_all(BenchDirectory());
  }
  return 0;
}
