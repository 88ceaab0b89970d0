// The program's menu bar on a real X screen under whatever desktop font is in force: at the
// default window size every title, in every catalogue's language, shows in the bar, File,
// Edit and Options at the left and Help at the right, none behind the overflow button; the
// client area, and every clock's cell, lie below the bar, whose height SM_CYMENU reports. The
// expectations are measured, not sized for one font.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/program_text.h"
#include "platform/translation.h"
#include "tests/app/app_fixture.h"

namespace {

class MenuBarX11Test : public AppTest {
 protected:
  // Serves the window until the bar has taken its titles' height and the program knows it.
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  AUTO_MENUBAR Bar() {
    AUTO_MENUBAR bar{};
    EXPECT_TRUE(AutoMenuBarLayout(mainWindow, &bar));
    return bar;
  }
};

TEST_F(MenuBarX11Test, TitlesShowWholeAndTheClientAreaStartsBelowTheBar) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG), MakeClock("Paris", 13, 0, 1),
                      MakeClock("Tokyo", 21, 0, STYLE_DIGITAL | STYLE_24H)},
                     RECT{40, 40, 840, 640});
  ASSERT_TRUE(Start());
  Settle();
  const AUTO_MENUBAR bar = Bar();
  EXPECT_FALSE(bar.overflow);
  // The titles in the language the test runs in (it runs once per catalogue as well), as
  // UTF-8: the bar reports program text.
  std::vector<std::string> titles, shownTitles;
  for (const char* english : {"&File", "&Edit", "&Options", "&Help"}) {
    std::string title = TranslateText(english);
    title.erase(std::remove(title.begin(), title.end(), '&'), title.end());
    titles.push_back(title);
  }
  for (const std::string& title : bar.titles) shownTitles.push_back(ProgramTextToUtf8(title));
  ASSERT_EQ(shownTitles, titles);
  const int barWidth = bar.bar.right - bar.bar.left;
  for (const RECT& r : bar.titleRects) {
    EXPECT_LT(r.left, r.right);
    EXPECT_LT(r.top, r.bottom);
    EXPECT_GE(r.left, bar.bar.left);
    EXPECT_LE(r.right, bar.bar.right);
    EXPECT_GE(r.top, bar.bar.top);
    EXPECT_LE(r.bottom, bar.bar.bottom);
  }
  // File, Edit and Options in a row from the left; Help alone at the right.
  EXPECT_LT(bar.titleRects[0].left - bar.bar.left, barWidth / 10);
  EXPECT_LE(bar.titleRects[0].right, bar.titleRects[1].left);
  EXPECT_LE(bar.titleRects[1].right, bar.titleRects[2].left);
  EXPECT_LT(bar.titleRects[2].right, bar.bar.left + barWidth / 2);
  EXPECT_GT(bar.titleRects[3].left, bar.bar.left + barWidth / 2);
  EXPECT_GT(bar.bar.right - bar.titleRects[3].right, -1);
  EXPECT_LT(bar.bar.right - bar.titleRects[3].right, barWidth / 10);

  // The bar's height is the one the program is told, and the client area lies below it.
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), bar.bar.bottom - bar.bar.top);
  EXPECT_EQ(bar.clientTop, bar.bar.bottom);
  RECT outer, client;
  GetWindowRect(mainWindow, &outer);
  GetClientRect(mainWindow, &client);
  const int clientUnits = outer.bottom - outer.top - 2 * GetSystemMetrics(SM_CYFRAME) -
                          GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYMENU);
  const double ratio = AutoDevicePixelRatio();
  EXPECT_NEAR(client.bottom, clientUnits * ratio, 1);
  std::vector<uint32_t> shown;
  int width = 0, height = 0;
  ASSERT_TRUE(AutoGetWindowPixels(mainWindow, &shown, &width, &height));
  EXPECT_EQ(height, client.bottom);
  // The grid fills the client area, its cells inside it.
  int bottom = 0;
  for (int i = 0; i < clockCount; ++i) {
    EXPECT_GE(clockTable[i].rect.top, 0);
    bottom = std::max<int>(bottom, clockTable[i].rect.bottom);
  }
  EXPECT_EQ(bottom, client.bottom);

  // Only a window too narrow for the titles puts some behind the overflow button.
  ASSERT_TRUE(AutoUserResize(mainWindow, 120, 300));
  Settle();
  EXPECT_TRUE(Bar().overflow);
  ASSERT_TRUE(AutoUserResize(mainWindow, 800, 600));
  Settle();
  EXPECT_FALSE(Bar().overflow);
}

}  // namespace
