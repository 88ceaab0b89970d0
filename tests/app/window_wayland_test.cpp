// The program in a real window of a Wayland compositor (a headless weston, started by
// wayland_session.sh): the compositor's own screenshot shows the client area exactly as
// horiv-render draws the same configuration, time and size. The compositor's output keeps no
// alpha: a pixel the window sends see-through shows mixed with what lies beneath it (the
// window's frame, the desktop), which turns every colour but white into another. The clocks
// fill the client area, white only in their bevels' light edges and a few stars.
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/gdi/surface.h"
#include "platform/win_automation.h"
#include "tests/app/app_fixture.h"
#include "tests/app/run_program.h"

namespace {

constexpr const char* kAt = "2026-06-21 10:15:42";

// Serves the queue for a while, so the compositor gets and shows the window's frames.
void Settle(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    AutoPumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The whole output as weston's screenshooter writes it into the current directory, renamed
// to path; false when it wrote none.
bool TakeScreenshot(const std::string& dir, const std::string& path, Surface* shot) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind("wayland-screenshot", 0) == 0)
      std::filesystem::remove(entry.path());
  }
  if (RunProgram({"weston-screenshooter"}) != 0) return false;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind("wayland-screenshot", 0) != 0) continue;
    std::filesystem::rename(entry.path(), path);
    return ReadSurfacePng(path.c_str(), shot) == PNG_OK;
  }
  return false;
}

struct Placement {
  int x = 0, y = 0;
  long differing = -1;  // -1: the picture fits nowhere on the screen
};

long Differing(const Surface& screen, const Surface& picture, int x0, int y0, int step,
               long stopAbove) {
  long differing = 0;
  for (int y = 0; y < picture.height; y += step) {
    const uint32_t* shown = &screen.pixels[static_cast<size_t>(y0 + y) * screen.width + x0];
    const uint32_t* drawn = &picture.pixels[static_cast<size_t>(y) * picture.width];
    for (int x = 0; x < picture.width; x += step) {
      differing += shown[x] != drawn[x];
    }
    if (differing > stopAbove) return differing;
  }
  return differing;
}

// The compositor places the window: the place on the screen where the picture's pixels are
// shown best, found on every eighth pixel first, and how many of its pixels differ there.
Placement FindPicture(const Surface& screen, const Surface& picture) {
  Placement best;
  long bestSampled = -1;
  for (int y = 0; y + picture.height <= screen.height; ++y) {
    for (int x = 0; x + picture.width <= screen.width; ++x) {
      const long sampled =
          Differing(screen, picture, x, y, 8, bestSampled < 0 ? LONG_MAX : bestSampled);
      if (bestSampled < 0 || sampled < bestSampled) {
        bestSampled = sampled;
        best.x = x;
        best.y = y;
      }
    }
  }
  if (bestSampled >= 0) best.differing = Differing(screen, picture, best.x, best.y, 1, LONG_MAX);
  return best;
}

using WindowWaylandTest = AppTest;

TEST_F(WindowWaylandTest, ScreenShowsTheRenderOpaque) {
  ASSERT_STREQ(getenv("QT_QPA_PLATFORM"), "wayland");
  ClockRecord berlin = MakeClock("Berlin", 13, 0, STYLE_ANALOG);
  berlin.dstStart = {3, 0, 5, 1, 0, 0};
  berlin.dstEnd = {10, 0, 5, 1, 0, 0};
  ClockRecord tokyo = MakeClock("Tokyo", 21, 0, STYLE_DIGITAL | STYLE_24H);
  tokyo.dateStyle = DATE_MDY;
  WriteDefaultConfig(
      {MakeClock("Local", 12, 0, STYLE_ANALOG), berlin, tokyo,
       MakeClock("New York", 7, 0, STYLE_WORLD | STYLE_12H), MakeClock("Lima", 7, 0, STYLE_ANALOG),
       MakeClock("Sydney", 10, 0, STYLE_DIGITAL | STYLE_12H)},
      {60, 60, 700, 540});
  ASSERT_TRUE(Start());
  Settle(1500);
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(AutoGetWindowPixels(mainWindow, &pixels, &width, &height));
  ASSERT_GT(width, 0);

  const std::string rendered = PathIn("render.png");
  ASSERT_EQ(RunProgram({HORIV_RENDER_PATH, "--at", kAt, "--size",
                        std::to_string(width) + "x" + std::to_string(height), "--png", rendered}),
            0);
  Surface expected;
  ASSERT_EQ(ReadSurfacePng(rendered.c_str(), &expected), PNG_OK);
  ASSERT_EQ(expected.width, width);
  ASSERT_EQ(expected.height, height);

  const std::string shotPath = PathIn("screen.png");
  // A compositor slow to show the window's frame gets a second and a third look.
  Surface screen;
  Placement found;
  for (int attempt = 0; attempt < 3 && found.differing != 0; ++attempt) {
    if (attempt > 0) Settle(1000);
    ASSERT_TRUE(TakeScreenshot(Dir(), shotPath, &screen));
    found = FindPicture(screen, expected);
  }
  if (found.differing != 0) {
    // Kept in the build tree, as this test's folder is not.
    std::filesystem::create_directories(HORIV_FAILURE_DIR);
    for (const std::string& p : {shotPath, rendered}) {
      std::filesystem::copy_file(
          p, HORIV_FAILURE_DIR "/" + std::filesystem::path(p).filename().string(),
          std::filesystem::copy_options::overwrite_existing);
    }
  }
  ASSERT_GE(found.differing, 0) << "the window does not fit on the screen: see "
                                << HORIV_FAILURE_DIR;
  EXPECT_EQ(found.differing, 0) << "best at " << found.x << "," << found.y << ": see "
                                << HORIV_FAILURE_DIR "/screen.png and render.png";
}

}  // namespace

// Qt's platform plugins connect to the session bus through libdbus, which keeps a buffer for
// the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }
