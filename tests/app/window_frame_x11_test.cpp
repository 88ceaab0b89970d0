// The program under a window manager (openbox, started by the test on its own X server) on a
// 1920x1200 screen at the ratio QT_SCALE_FACTOR gives: a saved rectangle larger than the
// screen opens with the whole frame, the window manager's decorations included, on the work
// area, at start-up and when File Open moves the window.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "config/config_file.h"
#include "tests/app/app_fixture.h"
#include "tests/app/x11_frame.h"

namespace {

class WindowFrameX11Test : public AppTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(StartWindowManager()); }
  static void TearDownTestSuite() { StopWindowManager(); }

  // Serves the program until the window manager has framed and placed its window.
  void Settle() {
    for (int i = 0; i < 50; ++i) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  void ExpectFrameOnTheWorkArea() {
    ScreenBox frame;
    const ScreenBox work = WindowManagerWorkArea();
    ASSERT_TRUE(FramedWindow(&frame));
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    // Fitted, not merely put somewhere small: the frame takes most of the work area.
    EXPECT_GT(frame.bottom - frame.top, (work.bottom - work.top) * 9 / 10);
    RECT outer, logicalWork;
    GetWindowRect(mainWindow, &outer);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &logicalWork, 0));
    EXPECT_GE(outer.top, logicalWork.top);
    EXPECT_LE(outer.bottom, logicalWork.bottom);
  }
};

TEST_F(WindowFrameX11Test, FrameFitsTheWorkAreaAtStartAndAfterOpen) {
  const char* scale = std::getenv("QT_SCALE_FACTOR");
  ASSERT_EQ(AutoDevicePixelRatio(), scale ? std::atof(scale) : 1.0);
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, RECT{-40, 100, 2500, 2600});
  ASSERT_TRUE(Start());
  Settle();
  ExpectFrameOnTheWorkArea();
  // The fitted rectangle is the one the program keeps: a window only fitted is no change.
  RECT outer;
  GetWindowRect(mainWindow, &outer);
  EXPECT_EQ(outer.top, windowRect.top);
  EXPECT_EQ(outer.bottom, windowRect.bottom);

  WriteBytes(PathIn("tall.dat"),
             ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("Oslo", 13, 0, 1)},
                         RECT{100, 300, 500, 2600}));
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("tall.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  ASSERT_EQ(clockCount, 2);
  Settle();
  ExpectFrameOnTheWorkArea();
}

}  // namespace
