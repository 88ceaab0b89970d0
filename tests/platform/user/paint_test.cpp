#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/win.h"
#include "platform/win_automation.h"
#include "tests/platform/user/test_window.h"

namespace {

struct Size {
  int width, height;
};

COLORREF Pattern(int x, int y) { return RGB(x, y, 7); }

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc{};
      wc.style = CS_HREDRAW | CS_VREDRAW;
      wc.lpfnWndProc = TestProc;
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      wc.lpszClassName = "PaintTestWindow";
      RegisterClass(&wc);
      registered = true;
    }
    DrainQueue();
    hwnd = CreateWindow("PaintTestWindow", "Paint", WS_OVERLAPPEDWINDOW, 30, 30, 200, 150, nullptr,
                        nullptr, nullptr, nullptr);
    ASSERT_TRUE(hwnd);
  }
  void TearDown() override {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    DrainQueue();
    AutomationReset();
  }
  // Sizes the client area as a drag of the frame would, without letting the repaint run.
  void ResizeClient(Size s) {
    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    AutoUserResize(hwnd, s.width + (outer.right - outer.left) - client.right,
                   s.height + (outer.bottom - outer.top) - client.bottom);
    GetClientRect(hwnd, &client);
    ASSERT_EQ(client.right, s.width);
    ASSERT_EQ(client.bottom, s.height);
  }
  HWND hwnd = nullptr;
};

// Every pixel of a sized window keeps its place while it stays inside the window, whichever
// way the rows had to move, and what the window gains is white until it is painted.
TEST_F(PaintTest, ResizeKeepsTheCommonPartInPlaceAndWhitensTheRest) {
  const Size kStart{60, 40};
  const struct {
    const char* name;
    std::vector<Size> steps;
  } cases[] = {
      {"narrower", {{41, 40}}},
      {"wider", {{93, 40}}},
      {"taller", {{60, 71}}},
      {"shorter", {{60, 17}}},
      {"narrower and taller", {{35, 66}}},
      {"wider and shorter", {{101, 13}}},
      {"narrower then wider", {{33, 40}, {90, 55}}},
      {"shorter then wider", {{60, 9}, {120, 40}}},
      {"two rows then back", {{60, 2}, {60, 40}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResizeClient(kStart);
    HDC dc = GetDC(hwnd);
    ASSERT_TRUE(dc);
    for (int y = 0; y < kStart.height; ++y) {
      for (int x = 0; x < kStart.width; ++x) SetPixel(dc, x, y, Pattern(x, y));
    }
    ReleaseDC(hwnd, dc);
    Size kept = kStart;
    for (const Size& s : c.steps) {
      ResizeClient(s);
      kept = {std::min(kept.width, s.width), std::min(kept.height, s.height)};
    }
    const Size end = c.steps.back();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(AutoGetWindowPixels(hwnd, &px, &w, &h));
    ASSERT_EQ(w, end.width);
    ASSERT_EQ(h, end.height);
    ASSERT_EQ(px.size(), static_cast<size_t>(w) * h);
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool keeps = x < kept.width && y < kept.height;
        const uint32_t want = keeps ? static_cast<uint32_t>((x << 16) | (y << 8) | 7) : 0xFFFFFFu;
        wrong += px[static_cast<size_t>(y) * w + x] != want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A drawing through GetDC goes to the screen as the boxes it drew, clipped to the client area:
// boxes apart stay apart, so the pixels between them are not sent again; boxes that overlap
// or nearly touch go as the one box around them; nothing goes when it drew nothing.
TEST_F(PaintTest, ReleaseDCSendsOnlyWhatTheDCDrew) {
  const struct {
    const char* name;
    std::vector<RECT> fills;
    std::vector<RECT> sent;
  } cases[] = {
      {"nothing", {}, {}},
      {"a small box", {{10, 12, 17, 20}}, {{10, 12, 17, 20}}},
      {"two apart", {{30, 10, 40, 20}, {5, 50, 20, 60}}, {{30, 10, 40, 20}, {5, 50, 20, 60}}},
      {"overlapping", {{10, 10, 30, 20}, {25, 15, 40, 25}}, {{10, 10, 40, 25}}},
      {"four pixels apart", {{10, 10, 20, 20}, {24, 12, 30, 18}}, {{10, 10, 30, 20}}},
      {"five pixels apart",
       {{10, 10, 20, 20}, {25, 12, 30, 18}},
       {{10, 10, 20, 20}, {25, 12, 30, 18}}},
      {"a join that reaches a third",
       {{10, 10, 20, 20}, {60, 10, 70, 20}, {22, 10, 58, 14}},
       {{10, 10, 70, 20}}},
      {"one inside the client area, one past it",
       {{10, 10, 20, 20}, {210, 10, 230, 20}},
       {{10, 10, 20, 20}}},
      {"out past the client area", {{190, 140, 260, 200}}, {{190, 140, 200, 150}}},
  };
  ResizeClient({200, 150});
  AutoPumpMessages();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutoRecordRefreshes(TRUE);
    HDC dc = GetDC(hwnd);
    ASSERT_TRUE(dc);
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const RECT& r : c.fills) FillRect(dc, &r, black);
    ReleaseDC(hwnd, dc);
    // A copy: stopping the recording clears the list.
    const std::vector<AUTO_REFRESH> sent = AutoRefreshes();  // NOLINT(performance-*)
    AutoRecordRefreshes(FALSE);
    ASSERT_EQ(sent.size(), c.sent.size());
    for (const RECT& want : c.sent) {
      int found = 0;
      for (const AUTO_REFRESH& r : sent) {
        found += r.hwnd == hwnd && r.area.left == want.left && r.area.top == want.top &&
                 r.area.right == want.right && r.area.bottom == want.bottom;
      }
      EXPECT_EQ(found, 1) << want.left << "," << want.top << "," << want.right << ","
                          << want.bottom;
    }
  }
}

}  // namespace
