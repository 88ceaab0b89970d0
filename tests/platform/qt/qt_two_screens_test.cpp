// Two screens side by side, the primary one at ratio 2 and one at ratio 1 to its right (the
// offscreen platform set up by two_screens.json): the layer tells each screen, and a window
// takes the ratio of the screen it is on, its text too.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstring>
#include <vector>

#include "platform/qt/qt_views.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "tests/platform/qt/shown_pixels.h"
#include "tests/platform/user/test_window.h"

namespace {

int CellHeight(HDC dc, int height) {
  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(height);
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  DeleteObject(font);
  return tm.tmHeight;
}

MONITORINFO InfoOf(const RECT& r) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetMonitorInfo(MonitorFromRect(&r, MONITOR_DEFAULTTONULL), &info));
  return info;
}

TEST(TwoScreens, EachScreenIsToldWithItsWorkArea) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.left, 0);
  EXPECT_EQ(work.right, 1600);
  const MONITORINFO laptop = InfoOf(RECT{100, 100, 500, 400});
  EXPECT_EQ(laptop.rcMonitor.right, 1600);
  EXPECT_EQ(laptop.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
  // Mostly on the monitor: the monitor's.
  const MONITORINFO monitor = InfoOf(RECT{1500, 100, 1900, 400});
  EXPECT_EQ(monitor.rcMonitor.left, 1600);
  EXPECT_EQ(monitor.rcMonitor.right, 2624);
  EXPECT_EQ(monitor.rcWork.bottom, 768);
  EXPECT_EQ(monitor.dwFlags, 0u);
}

// The window's client size in device pixels, and whether the widget shows its surface as it
// is.
void ExpectClient(HWND hwnd, int width, int height) {
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, width);
  EXPECT_EQ(client.bottom, height);
  std::vector<uint32_t> surface;
  int w = 0, h = 0;
  ASSERT_TRUE(AutoGetWindowPixels(hwnd, &surface, &w, &h));
  const QImage shown = QtClientWidget(hwnd)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.width(), w);
  ASSERT_EQ(shown.height(), h);
  EXPECT_EQ(PixelsDifferingFromSurface(shown, surface, w, h), 0);
}

TEST(TwoScreens, WindowTakesTheRatioOfTheScreenItIsOn) {
  // Text made before any window, at ratio 1.
  HDC memory = CreateOffscreenDC(8, 8);
  const int cell12 = CellHeight(memory, -12);
  const int cell24 = CellHeight(memory, -24);
  DeleteDC(memory);
  ASSERT_LT(cell12, cell24);

  RegisterTestClass();
  HWND hwnd = CreateWindow("TestWindow", "Two", WS_OVERLAPPEDWINDOW, 100, 100, 320, 240, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  AutoPumpMessages();
  ExpectClient(hwnd, 624, 424);

  struct Step {
    const char* how;
    int x;
    int width, height, cell;
  };
  for (const Step& step : {Step{"dragged to the monitor", 1700, 312, 212, cell12},
                           Step{"moved back by the program", 200, 624, 424, cell24},
                           Step{"moved to the monitor by the program", 1800, 312, 212, cell12}}) {
    SCOPED_TRACE(step.how);
    Log().clear();
    if (step.x == 1700) {
      QtWindowWidget(hwnd)->move(step.x + 4, 100 + 24);
    } else {
      MoveWindow(hwnd, step.x, 100, 320, 240, TRUE);
    }
    for (int i = 0; i < 3; ++i) AutoPumpMessages();
    RECT outer;
    GetWindowRect(hwnd, &outer);
    EXPECT_EQ(outer.left, step.x);
    EXPECT_EQ(outer.right - outer.left, 320);
    EXPECT_EQ(outer.bottom - outer.top, 240);
    ASSERT_GE(CountOf(WM_SIZE), 1);
    ExpectClient(hwnd, step.width, step.height);
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(CellHeight(dc, -12), step.cell);
    ReleaseDC(hwnd, dc);
  }
  DestroyWindow(hwnd);
  DrainQueue();
}

}  // namespace
