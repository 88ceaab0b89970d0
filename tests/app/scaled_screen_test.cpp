// The program on a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): the window
// opens at its saved rectangle in logical units, and the clocks are laid out over the client
// area's device pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/app_fixture.h"

namespace {

using ScaledScreenTest = AppTest;

TEST_F(ScaledScreenTest, ClocksTileTheDevicePixelsOfTheClientArea) {
  ASSERT_EQ(AutoDevicePixelRatio(), 2.0);
  startRect_ = {20, 20, 320, 300};
  StartOnFourClocks();
  RECT outer, client;
  GetWindowRect(mainWindow, &outer);
  GetClientRect(mainWindow, &client);
  EXPECT_EQ(outer.left, 20);
  EXPECT_EQ(outer.right, 320);
  EXPECT_EQ(outer.bottom, 300);
  const int chromeHeight = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
                           2 * GetSystemMetrics(SM_CYFRAME);
  EXPECT_EQ(client.right, 2 * (300 - 2 * GetSystemMetrics(SM_CXFRAME)));
  EXPECT_EQ(client.bottom, 2 * (280 - chromeHeight));
  int right = 0, bottom = 0;
  for (int i = 0; i < clockCount; ++i) {
    right = std::max<int>(right, clockTable[i].rect.right);
    bottom = std::max<int>(bottom, clockTable[i].rect.bottom);
  }
  EXPECT_EQ(right, client.right);
  EXPECT_EQ(bottom, client.bottom);
  // A click at the centre of a cell, in client coordinates, selects that cell.
  ClickCell(3);
  EXPECT_EQ(selectedClock, 3);
}

}  // namespace
