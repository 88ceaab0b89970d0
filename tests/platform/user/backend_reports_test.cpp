// What the back end reports of the user's actions reaches the window procedure through the
// queue, and only while the window takes input: an action made while a modal dialog or box
// disabled the window is not delivered once it is enabled again.
#include <gtest/gtest.h>

#include <functional>

#include "platform/user/toolkit_host.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "tests/platform/user/test_window.h"

namespace {

const RES_MENUITEM kMenuItems[] = {{MF_POPUP | MF_END, 0, "&File"}, {MF_END, 10, "&New"}};
const RES_MENU kMenus[] = {{"TESTMENU", kMenuItems, 2}};
const RESOURCE_TABLE kTable = {kMenus, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

struct Report {
  const char* name;
  std::function<void(HWND)> report;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

const Report kReports[] = {
    {"mouse",
     [](HWND h) { user::WindowLayerHost().MouseInput(h, WM_LBUTTONDOWN, MK_LBUTTON, 5, 7); },
     WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7)},
    {"key", [](HWND h) { user::WindowLayerHost().KeyInput(h, VK_HOME, false); }, WM_KEYDOWN,
     VK_HOME, 1},
    {"close button", [](HWND h) { user::WindowLayerHost().CloseRequested(h); }, WM_SYSCOMMAND,
     SC_CLOSE, 0},
    {"menu item", [](HWND h) { user::WindowLayerHost().MenuItemChosen(h, 10); }, WM_COMMAND, 10, 0},
};

class BackendReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterResources(&kTable);
    RegisterTestClass();
    DrainQueue();
    Log().clear();
    hwnd = CreateWindow("testwindow", "Test", WS_OVERLAPPEDWINDOW, 30, 30, 300, 200, nullptr,
                        nullptr, nullptr, nullptr);
    ASSERT_TRUE(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    AutoPumpMessages();
    Log().clear();
  }
  void TearDown() override {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    DrainQueue();
    AutomationReset();
  }
  int Received(const Report& r) {
    int n = 0;
    for (const Recorded& m : Log()) {
      n += m.message == r.message && m.wParam == r.wParam && m.lParam == r.lParam;
    }
    return n;
  }
  HWND hwnd = nullptr;
};

TEST_F(BackendReportsTest, ReportsReachAnEnabledWindowOnce) {
  for (const Report& r : kReports) {
    SCOPED_TRACE(r.name);
    if (!IsWindow(hwnd)) SetUp();
    Log().clear();
    r.report(hwnd);
    AutoPumpMessages();
    EXPECT_EQ(Received(r), 1);
  }
}

TEST_F(BackendReportsTest, ReportsWhileDisabledAreDroppedNotDeferred) {
  for (const Report& r : kReports) {
    SCOPED_TRACE(r.name);
    Log().clear();
    EnableWindow(hwnd, FALSE);
    r.report(hwnd);
    EnableWindow(hwnd, TRUE);
    AutoPumpMessages();
    EXPECT_EQ(Received(r), 0);
    EXPECT_TRUE(IsWindow(hwnd));
  }
}

}  // namespace
