// The program on a real 1600x1200 X screen of device pixel ratio 2 (its own Xvfb, with
// QT_SCALE_FACTOR=2): a saved rectangle larger than the screen opens fitted to it, and the
// screen shows the window's device pixels as they are.
#include <chrono>
#include <thread>

#include "tests/app/app_fixture.h"

namespace {

using ScaledScreenX11Test = AppTest;

TEST_F(ScaledScreenX11Test, WindowFitsTheScreenAndShowsItsSurfaceUnscaled) {
  ASSERT_EQ(AutoDevicePixelRatio(), 2.0);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right - work.left, 800);
  EXPECT_EQ(work.bottom - work.top, 600);
  startRect_ = {-40, 100, 1500, 1100};
  StartOnFourClocks();
  RECT r;
  GetWindowRect(mainWindow, &r);
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.top, work.top);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.bottom, work.bottom);

  std::vector<uint32_t> surface, screen;
  int sw = 0, sh = 0, gw = 0, gh = 0;
  ASSERT_TRUE(AutoGetWindowPixels(mainWindow, &surface, &sw, &sh));
  EXPECT_EQ(sw, 2 * (work.right - work.left - 2 * GetSystemMetrics(SM_CXFRAME)));
  // Served until the X server has mapped and painted the window.
  bool same = false;
  for (int attempt = 0; attempt < 100 && !same; ++attempt) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    same = AutoGrabScreenPixels(mainWindow, &screen, &gw, &gh) && gw == sw && gh == sh &&
           screen == surface;
  }
  EXPECT_EQ(gw, sw);
  EXPECT_EQ(gh, sh);
  EXPECT_TRUE(same);
}

}  // namespace
