// The program on two screens side by side (tests/platform/qt/two_screens.json): the primary
// one of 1600x1200 at ratio 2 and a 1024x768 monitor at ratio 1 to its right. A saved
// rectangle is fitted to the screen that holds most of it, or to the primary screen when it
// lies on none, and the window draws at the ratio of the screen it opens on.
#include <gtest/gtest.h>

#include "tests/app/app_fixture.h"

namespace {

struct TwoScreenCase {
  const char* name;
  RECT saved, fitted;
  int ratio;  // of the screen the window opens on
};

class TwoScreensTest : public AppTest, public ::testing::WithParamInterface<TwoScreenCase> {};

TEST_P(TwoScreensTest, WindowOpensFittedToItsScreen) {
  const TwoScreenCase& c = GetParam();
  startRect_ = c.saved;
  StartOnFourClocks();
  for (int i = 0; i < 3; ++i) Pump();
  RECT r, client;
  GetWindowRect(mainWindow, &r);
  EXPECT_EQ(r.left, c.fitted.left);
  EXPECT_EQ(r.top, c.fitted.top);
  EXPECT_EQ(r.right, c.fitted.right);
  EXPECT_EQ(r.bottom, c.fitted.bottom);
  GetClientRect(mainWindow, &client);
  EXPECT_EQ(client.right, c.ratio * (r.right - r.left - 2 * GetSystemMetrics(SM_CXFRAME)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoScreensTest,
    ::testing::Values(
        TwoScreenCase{"OnTheMonitor", {1700, 100, 2100, 500}, {1700, 100, 2100, 500}, 1},
        TwoScreenCase{"OffTheMonitorsBottom", {1800, 600, 2200, 1000}, {1800, 368, 2200, 768}, 1},
        TwoScreenCase{"LargerThanTheMonitor", {1650, 0, 3650, 1100}, {1600, 0, 2624, 768}, 1},
        TwoScreenCase{"MostlyOnTheLaptop", {1400, 100, 1800, 500}, {1200, 100, 1600, 500}, 2},
        // Below the monitor, where the laptop reaches but no screen is.
        TwoScreenCase{"OnNoScreen", {1700, 900, 2100, 1300}, {1200, 800, 1600, 1200}, 2}),
    [](const ::testing::TestParamInfo<TwoScreenCase>& info) { return info.param.name; });

}  // namespace
