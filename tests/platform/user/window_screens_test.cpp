// The screens as the layer tells them: the primary screen's work area, the screen a
// rectangle lies on, and its description.
#include <gtest/gtest.h>

#include "platform/win.h"

namespace {

RECT PrimaryWorkArea() {
  RECT work{};
  EXPECT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  return work;
}

TEST(WindowScreens, WorkAreaLiesOnThePrimaryScreen) {
  const RECT work = PrimaryWorkArea();
  EXPECT_LT(work.left, work.right);
  EXPECT_LT(work.top, work.bottom);
  EXPECT_GE(work.left, 0);
  EXPECT_GE(work.top, 0);
  EXPECT_LE(work.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(work.bottom, GetSystemMetrics(SM_CYSCREEN));
  RECT untouched{1, 2, 3, 4};
  EXPECT_FALSE(SystemParametersInfo(0x0029, 0, &untouched, 0));
  EXPECT_EQ(untouched.right, 3);
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
}

TEST(WindowScreens, MonitorOfARectangleAndWhatItTells) {
  const RECT work = PrimaryWorkArea();
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    RECT rect;
    DWORD flags;
    bool found;
  };
  const RECT inside{10, 10, 110, 90};
  const RECT overlapping{static_cast<int16_t>(width - 50), 10, static_cast<int16_t>(width + 300),
                         200};
  const RECT beyond{static_cast<int16_t>(width + 1000), static_cast<int16_t>(height + 1000),
                    static_cast<int16_t>(width + 1200), static_cast<int16_t>(height + 1100)};
  const RECT touching{static_cast<int16_t>(width), 0, static_cast<int16_t>(width + 100), 100};
  for (const Case& c :
       {Case{inside, MONITOR_DEFAULTTONULL, true}, Case{overlapping, MONITOR_DEFAULTTONULL, true},
        Case{beyond, MONITOR_DEFAULTTONULL, false}, Case{touching, MONITOR_DEFAULTTONULL, false},
        Case{beyond, MONITOR_DEFAULTTOPRIMARY, true}}) {
    const HMONITOR monitor = MonitorFromRect(&c.rect, c.flags);
    EXPECT_EQ(monitor != nullptr, c.found) << c.rect.left << "," << c.rect.top;
    if (!monitor) continue;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfo(monitor, &info));
    EXPECT_EQ(info.rcMonitor.right - info.rcMonitor.left, width);
    EXPECT_EQ(info.rcMonitor.bottom - info.rcMonitor.top, height);
    EXPECT_EQ(info.rcWork.left, work.left);
    EXPECT_EQ(info.rcWork.bottom, work.bottom);
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
  }
  MONITORINFO info{};
  info.cbSize = sizeof info - 1;
  EXPECT_FALSE(GetMonitorInfo(MonitorFromRect(&inside, MONITOR_DEFAULTTONULL), &info));
  info.cbSize = sizeof info;
  EXPECT_FALSE(GetMonitorInfo(nullptr, &info));
  EXPECT_EQ(MonitorFromRect(nullptr, MONITOR_DEFAULTTOPRIMARY), nullptr);
}

}  // namespace
