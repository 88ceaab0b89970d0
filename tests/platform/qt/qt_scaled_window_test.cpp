// A window on a scaled screen (run with QT_SCALE_FACTOR=2 and 1.5): its geometry stays in
// logical units, its surface and client coordinates are device pixels, the widget shows the
// surface unscaled, and text keeps its logical size.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/qt/qt_views.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "tests/platform/qt/shown_pixels.h"
#include "tests/platform/user/test_window.h"

namespace {

// What a font makes before any window exists, when text is made at ratio 1.
struct TextSample {
  int cellHeight = 0;
  int extent = 0;
  int inkRows = 0;
};

HFONT MakeFont(int height) {
  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWeight = 700;
  std::strcpy(lf.lfFaceName, "Times New Roman");
  return CreateFontIndirect(&lf);
}

// Rows of the surface with a black pixel inside r.
int InkRows(const std::vector<uint32_t>& pixels, int width, const RECT& r) {
  int rows = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    bool ink = false;
    for (int x = r.left; x < r.right; ++x) ink |= pixels[static_cast<size_t>(y) * width + x] == 0;
    rows += ink;
  }
  return rows;
}

// "Hg" drawn and measured with a font of that height on dc, whose pixels are read by read.
template <typename Read>
TextSample SampleText(HDC dc, int height, Read read) {
  HFONT font = MakeFont(height);
  HGDIOBJ old = SelectObject(dc, font);
  TextSample s;
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  s.cellHeight = tm.tmHeight;
  s.extent = LOWORD(GetTextExtent(dc, "Hg", 2));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOut(dc, 4, 4, "Hg", 2);
  SelectObject(dc, old);
  DeleteObject(font);
  std::vector<uint32_t> pixels;
  int width = 0;
  read(&pixels, &width);
  s.inkRows = InkRows(pixels, width, RECT{0, 0, 150, 120});
  return s;
}

// Device pixels of a length in logical units.
int Device(double units) { return static_cast<int>(std::lround(units * AutoDevicePixelRatio())); }

TextSample reference12, referenceScaled;

// Text made before the first window: the references of ratio 1, for the 12-pixel font and
// the font of 12 pixels times the ratio.
class RatioOneText : public ::testing::Environment {
 public:
  void SetUp() override {
    for (auto [height, sample] :
         {std::pair{-12, &reference12}, std::pair{-Device(12), &referenceScaled}}) {
      HDC dc = CreateOffscreenDC(160, 120);
      ASSERT_NE(dc, nullptr);
      *sample = SampleText(dc, height, [dc](std::vector<uint32_t>* pixels, int* width) {
        *width = 160;
        pixels->resize(160 * 120);
        for (int y = 0; y < 120; ++y)
          for (int x = 0; x < 160; ++x)
            (*pixels)[static_cast<size_t>(y) * 160 + x] = GetPixel(dc, x, y) == 0 ? 0 : 0xFFFFFF;
      });
      DeleteDC(dc);
    }
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RatioOneText);

class ScaledWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(AutoDevicePixelRatio(), 1.0);
    RegisterTestClass();
    Log().clear();
    hwnd_ = CreateWindow("TestWindow", "Scaled", WS_OVERLAPPEDWINDOW, 40, 40, 320, 240, nullptr,
                         nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd_, nullptr);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    AutoPumpMessages();
  }
  void TearDown() override {
    DestroyWindow(hwnd_);
    DrainQueue();
  }
  HWND hwnd_ = nullptr;
};

TEST_F(ScaledWindow, GeometryIsLogicalAndTheClientAreaDevicePixels) {
  RECT outer, client;
  GetWindowRect(hwnd_, &outer);
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 40);
  EXPECT_EQ(outer.right, 360);
  EXPECT_EQ(outer.bottom, 280);
  // The client area inside the 4-pixel frame and the 20-pixel caption, in device pixels.
  EXPECT_EQ(client.right, Device(320 - 8));
  EXPECT_EQ(client.bottom, Device(240 - 28));
  const QWidget* view = QtClientWidget(hwnd_);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->width(), 312);
  EXPECT_EQ(view->height(), 212);
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(AutoGetWindowPixels(hwnd_, &pixels, &w, &h));
  EXPECT_EQ(w, client.right);
  EXPECT_EQ(h, client.bottom);
  ASSERT_GE(CountOf(WM_SIZE), 1);
  LPARAM size = 0;
  for (const Recorded& r : Log())
    if (r.message == WM_SIZE) size = r.lParam;
  EXPECT_EQ(LOWORD(size), client.right);
  EXPECT_EQ(HIWORD(size), client.bottom);

  // A move and a resize by the program keep the logical outer rectangle.
  MoveWindow(hwnd_, 10, 20, 200, 150, TRUE);
  GetWindowRect(hwnd_, &outer);
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(outer.right, 210);
  EXPECT_EQ(outer.bottom, 170);
  EXPECT_EQ(client.right, Device(192));
  EXPECT_EQ(client.bottom, Device(122));
  EXPECT_EQ(view->width(), 192);
  EXPECT_EQ(view->height(), 122);

  // The user sizes the native window in logical units: the outer rectangle follows them,
  // the client area is the device pixels of the new size.
  QtWindowWidget(hwnd_)->resize(300, 250);
  AutoPumpMessages();
  GetWindowRect(hwnd_, &outer);
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(outer.right - outer.left, 308);
  EXPECT_EQ(outer.bottom - outer.top, 278);
  EXPECT_EQ(client.right, Device(300));
  EXPECT_EQ(client.bottom, Device(250));
  ASSERT_TRUE(AutoUserResize(hwnd_, 250, 200));
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(client.right, Device(242));
  EXPECT_EQ(client.bottom, Device(172));
}

TEST_F(ScaledWindow, WidgetShowsTheSurfaceUnscaled) {
  HDC dc = GetDC(hwnd_);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT block{11, 11, 61, 41};
  FillRect(dc, &block, red);
  MoveTo(dc, 101, 51);
  LineTo(dc, 201, 51);
  MoveTo(dc, 301, 21);
  LineTo(dc, 301, 121);
  ReleaseDC(hwnd_, dc);
  DeleteObject(red);

  std::vector<uint32_t> surface;
  int w = 0, h = 0;
  ASSERT_TRUE(AutoGetWindowPixels(hwnd_, &surface, &w, &h));
  const QPixmap shown = QtClientWidget(hwnd_)->grab();
  EXPECT_EQ(shown.devicePixelRatio(), AutoDevicePixelRatio());
  const QImage image = shown.toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.width(), w);
  ASSERT_EQ(image.height(), h);
  EXPECT_EQ(PixelsDifferingFromSurface(image, surface, w, h), 0);
  // Odd coordinates: a line drawn at one device pixel stays one device pixel wide, and the
  // block starts on the pixel it was drawn at, not on a logical pixel's boundary.
  const auto at = [&image](int x, int y) {
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x] & 0xFFFFFF;
  };
  EXPECT_EQ(at(150, 50), 0xFFFFFFu);
  EXPECT_EQ(at(150, 51), 0x000000u);
  EXPECT_EQ(at(150, 52), 0xFFFFFFu);
  EXPECT_EQ(at(300, 60), 0xFFFFFFu);
  EXPECT_EQ(at(301, 60), 0x000000u);
  EXPECT_EQ(at(302, 60), 0xFFFFFFu);
  EXPECT_EQ(at(10, 20), 0xFFFFFFu);
  EXPECT_EQ(at(11, 20), 0xFF0000u);
  EXPECT_EQ(at(60, 40), 0xFF0000u);
  EXPECT_EQ(at(61, 40), 0xFFFFFFu);
}

TEST_F(ScaledWindow, MouseCoordinatesAreDevicePixels) {
  QWidget* view = QtClientWidget(hwnd_);
  ASSERT_NE(view, nullptr);
  struct Case {
    QPointF at;
    int x, y;
  };
  const double ratio = AutoDevicePixelRatio();
  for (const QPointF at : {QPointF(50.0, 20.0), QPointF(50.5, 20.25), QPointF(311.75, 211.5)}) {
    // The device pixel under the point.
    const Case c{at, static_cast<int>(std::floor(at.x() * ratio)),
                 static_cast<int>(std::floor(at.y() * ratio))};
    Log().clear();
    QMouseEvent press(QEvent::MouseButtonPress, c.at, view->mapToGlobal(c.at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    AutoPumpMessages();
    ASSERT_EQ(CountOf(WM_LBUTTONDOWN), 1);
    for (const Recorded& r : Log()) {
      if (r.message != WM_LBUTTONDOWN) continue;
      EXPECT_EQ(static_cast<int16_t>(LOWORD(r.lParam)), c.x) << c.at.x();
      EXPECT_EQ(static_cast<int16_t>(HIWORD(r.lParam)), c.y) << c.at.y();
    }
  }
}

TEST_F(ScaledWindow, TextKeepsItsLogicalSize) {
  HDC dc = GetDC(hwnd_);
  const TextSample scaled = SampleText(dc, -12, [this](std::vector<uint32_t>* pixels, int* width) {
    int height = 0;
    AutoGetWindowPixels(hwnd_, pixels, width, &height);
  });
  ReleaseDC(hwnd_, dc);
  // A 12-pixel font on the window is the font of 12 pixels times the ratio at ratio 1, its
  // metrics and advances in device pixels as the window's drawing measures them.
  EXPECT_EQ(scaled.cellHeight, referenceScaled.cellHeight);
  EXPECT_EQ(scaled.extent, referenceScaled.extent);
  EXPECT_EQ(scaled.inkRows, referenceScaled.inkRows);
  EXPECT_GT(reference12.inkRows, 8);
  EXPECT_GT(scaled.inkRows, reference12.inkRows * 5 / 4);
  EXPECT_GT(scaled.extent, reference12.extent * 5 / 4);
}

}  // namespace
