// A saved window rectangle is placed on the screen: moved onto its work area and shrunk to
// it where larger, at start-up and when Open moves the window. The tests read the screen
// they run on, so they hold on a scaled screen too.
#include "app/window_fit.h"

#include <gtest/gtest.h>

#include "tests/app/app_fixture.h"

namespace {

// One row of the table below: FitRectToArea(rect, area) must return fitted. The name becomes the
// end of the test's name, so it has to be unique and made of letters, digits or underscores.
struct FitCase {
  const char* name;
  RECT rect, area, fitted;
};

// Calls the fitting function directly, without a window, so its numbers don't depend on the real
// screen.
class FitRectTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitRectTest, MovesOntoTheAreaAndShrinksToIt) {
  const FitCase& c = GetParam();
  const RECT r = FitRectToArea(c.rect, c.area);
  EXPECT_EQ(r.left, c.fitted.left);
  EXPECT_EQ(r.top, c.fitted.top);
  EXPECT_EQ(r.right, c.fitted.right);
  EXPECT_EQ(r.bottom, c.fitted.bottom);
}

constexpr RECT kScreen{0, 0, 1600, 1200};
// The work area starts 28 rows down, which leaves a height of 1172.
constexpr RECT kBelowPanel{0, 28, 1600, 1200};
constexpr RECT kRightScreen{1600, 0, 3520, 1080};

// Each axis is fitted by itself. WiderOnly is 2000 wide and shrinks to 1600, but keeps its top of
// 100 and height of 400. OffTheRightEdge is 800 wide and ends at 2000, so it moves left by 400 to
// 800..1600. A negative size counts as zero at the left top corner, and an empty area returns the
// rectangle unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRectTest,
    ::testing::Values(
        FitCase{"Fits", {100, 100, 900, 700}, kScreen, {100, 100, 900, 700}},
        FitCase{"FillsTheScreenExactly", {0, 0, 1600, 1200}, kScreen, {0, 0, 1600, 1200}},
        FitCase{"OffTheRightEdge", {1200, 100, 2000, 700}, kScreen, {800, 100, 1600, 700}},
        FitCase{"OffTheBottomEdge", {100, 900, 900, 1500}, kScreen, {100, 600, 900, 1200}},
        FitCase{"FarOffBothEdges", {5000, 4000, 5400, 4300}, kScreen, {1200, 900, 1600, 1200}},
        FitCase{"LargerThanTheScreen", {-100, -50, 2100, 1650}, kScreen, {0, 0, 1600, 1200}},
        FitCase{"WiderOnly", {500, 100, 2500, 500}, kScreen, {0, 100, 1600, 500}},
        FitCase{"NegativeOrigin", {-300, -200, 500, 400}, kScreen, {0, 0, 800, 600}},
        FitCase{"UnderATopPanel", {10, 0, 410, 400}, kBelowPanel, {10, 28, 410, 428}},
        FitCase{"TallerThanTheWorkArea", {10, 0, 410, 1200}, kBelowPanel, {10, 28, 410, 1200}},
        FitCase{"OnAScreenRightOfThePrimary",
                {1700, 100, 2100, 500},
                kRightScreen,
                {1700, 100, 2100, 500}},
        FitCase{"LeftOfAScreenRightOfThePrimary",
                {1500, 100, 1900, 500},
                kRightScreen,
                {1600, 100, 2000, 500}},
        FitCase{"UpsideDownKeepsItsCorner", {300, 300, 200, 200}, kScreen, {300, 300, 300, 300}},
        FitCase{
            "NoAreaLeavesItAlone", {-300, -200, 500, 400}, {0, 0, 0, 0}, {-300, -200, 500, 400}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

class WindowFitTest : public AppTest {
 protected:
  // A failed assertion here keeps the test body from running. More than 300 pixels each way leaves
  // room for the windows of 250x200 and 300x250 that the tests place.
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work_, 0));
    ASSERT_GT(work_.right - work_.left, 300);
    ASSERT_GT(work_.bottom - work_.top, 300);
  }
  // The sums are int and are cut back to int16_t, so an edge beyond 32767 would wrap round.
  static RECT Shifted(const RECT& r, int dx, int dy) {
    return RECT{static_cast<int16_t>(r.left + dx), static_cast<int16_t>(r.top + dy),
                static_cast<int16_t>(r.right + dx), static_cast<int16_t>(r.bottom + dy)};
  }
  void ExpectWindowAt(const RECT& expected) {
    RECT r;
    GetWindowRect(mainWindow, &r);
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right, expected.right);
    EXPECT_EQ(r.bottom, expected.bottom);
  }
  RECT work_{};
};

TEST_F(WindowFitTest, RectangleLargerThanTheScreenOpensOnItWhole) {
  // Both sides end up longer than the work area's, by 900 and 700. On a work area of {0, 0, 1600,
  // 1200} the saved rectangle is {-50, 40, 2450, 1940}, so the result has to be the work area
  // itself, whatever the offset.
  const RECT saved = Shifted(work_, -50, 40);
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)},
                     RECT{saved.left, saved.top, static_cast<int16_t>(saved.right + 900),
                          static_cast<int16_t>(saved.bottom + 700)});
  ASSERT_TRUE(Start());
  ExpectWindowAt(work_);
  // The program moved the window, not the user: Exit has nothing to ask.
  Command(CMD_FILE_EXIT);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_FALSE(WindowOpen());
}

TEST_F(WindowFitTest, RectangleOffTheRightEdgeMovesOnKeepingItsSize) {
  // 300 wide with only its first 100 columns on the work area, so a move of 200 to the left brings
  // its right edge onto the area's edge.
  const RECT saved{static_cast<int16_t>(work_.right - 100), static_cast<int16_t>(work_.top + 20),
                   static_cast<int16_t>(work_.right + 200), static_cast<int16_t>(work_.top + 270)};
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, saved);
  ASSERT_TRUE(Start());
  ExpectWindowAt(Shifted(saved, -200, 0));
}

TEST_F(WindowFitTest, RectangleOnTheScreenStaysWhereItWas) {
  // Ends 260 and 210 pixels into the work area, inside the minimum that SetUp demands, so nothing
  // may move it.
  const RECT saved = Shifted(RECT{0, 0, 250, 200}, work_.left + 10, work_.top + 10);
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, saved);
  ASSERT_TRUE(Start());
  ExpectWindowAt(saved);
}

TEST_F(WindowFitTest, OpenMovesTheWindowOntoTheScreen) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)},
                     Shifted(RECT{0, 0, 250, 200}, work_.left + 10, work_.top + 10));
  ASSERT_TRUE(Start());
  // Wholly past both edges and 300x250, unlike the 250x200 window already open. The fit moves it
  // back by 500 + 300 and 500 + 250, which puts its right bottom corner on the work area's.
  const RECT beyond{
      static_cast<int16_t>(work_.right + 500), static_cast<int16_t>(work_.bottom + 500),
      static_cast<int16_t>(work_.right + 800), static_cast<int16_t>(work_.bottom + 750)};
  WriteBytes(PathIn("away.dat"),
             ConfigBytes({MakeClock("Local", 12, 0, 1), MakeClock("Oslo", 13, 0, 1)}, beyond));
  // The dialog's answers are set up before the command that opens it.
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("away.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  // Two clocks show that away.dat was loaded, since the starting configuration has one.
  ASSERT_EQ(clockCount, 2);
  ExpectWindowAt(Shifted(beyond, -800, -750));
}

}  // namespace
