// A copy started by File New opens offset from the window that started it: the place it is
// handed, how the new copy reads it, and where its window then opens.
#include "app/new_window_place.h"

#include <cstdlib>
#include <fstream>

#include "config/config_file.h"
#include "tests/app/app_fixture.h"

namespace {

TEST(NewWindowPlace, ReadsTwoCoordinatesAndNothingElse) {
  struct Case {
    const char* text;
    BOOL ok;
    int16_t x, y;
  };
  const Case cases[] = {
      {"62,94", TRUE, 62, 94},  {"-40,0", TRUE, -40, 0},   {"32767,-32768", TRUE, 32767, -32768},
      {"32768,0", FALSE, 0, 0}, {"0,-32769", FALSE, 0, 0}, {"99999999999999999999,1", FALSE, 0, 0},
      {"", FALSE, 0, 0},        {"12", FALSE, 0, 0},       {"12,", FALSE, 0, 0},
      {",12", FALSE, 0, 0},     {"1,2,3", FALSE, 0, 0},    {"1,2 ", FALSE, 0, 0},
      {" 1,2", FALSE, 0, 0},    {"1, 2", FALSE, 0, 0},     {"+1,2", FALSE, 0, 0},
      {"0x10,2", FALSE, 0, 0},  {"-,2", FALSE, 0, 0},
  };
  for (const Case& c : cases) {
    POINT at = {7, 7};
    EXPECT_EQ(ParseNewWindowPlace(c.text, &at), c.ok) << c.text;
    EXPECT_EQ(at.x, c.ok ? c.x : 7) << c.text;
    EXPECT_EQ(at.y, c.ok ? c.y : 7) << c.text;
  }
  POINT at = {7, 7};
  EXPECT_FALSE(ParseNewWindowPlace(nullptr, &at));
}

TEST(NewWindowPlace, TheNewWindowIsOffsetFromTheOpenersCorner) {
  char text[16];
  FormatNewWindowPlace({100, 50, 500, 450}, text, sizeof text);
  EXPECT_STREQ(text, "132,82");
  FormatNewWindowPlace({-200, -10, 0, 300}, text, sizeof text);
  EXPECT_STREQ(text, "-168,22");
  // What one copy writes, the next reads.
  FormatNewWindowPlace({-32768, 32767, 0, 0}, text, sizeof text);
  POINT at = {};
  ASSERT_TRUE(ParseNewWindowPlace(text, &at));
  EXPECT_EQ(at.x, -32736);
  EXPECT_EQ(at.y, 32767);
}

class NewWindowPlaceStartTest : public AppTest {
 protected:
  void TearDown() override {
    unsetenv(NEW_WINDOW_PLACE_VARIABLE);
    TakeNewWindowPlace();  // forgets the place for the tests after this one
    AppTest::TearDown();
  }
  // Starts as the program's main does, with the variable set to place (unset for null), on
  // a file of two clocks at fileRect; the window's rectangle afterwards.
  RECT StartWith(const char* place, RECT fileRect) {
    WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, startRect_);
    WriteBytes(PathIn("asia.dat"), ConfigBytes({MakeClock("Local", 12, 0, STYLE_ANALOG),
                                                MakeClock("Seoul", 21, 0, STYLE_ANALOG)},
                                               fileRect));
    if (place) setenv(NEW_WINDOW_PLACE_VARIABLE, place, 1);
    TakeNewWindowPlace();
    EXPECT_EQ(getenv(NEW_WINDOW_PLACE_VARIABLE), nullptr) << "the variable outlives start-up";
    RECT r = {};
    EXPECT_TRUE(Start(PathIn("asia.dat").c_str()));
    if (WindowOpen()) GetWindowRect(mainWindow, &r);
    return r;
  }
};

struct StartCase {
  const char* place;
  RECT expected;
};

TEST_F(NewWindowPlaceStartTest, TheCopyOpensAtTheHandedPlaceWithTheSizeOfItsFile) {
  const RECT file = {300, 100, 700, 400};  // on the 800x600 test screen
  const StartCase cases[] = {
      {"62,94", {62, 94, 462, 394}},
      {"-20,-30", {0, 0, 400, 300}},  // a place off the screen is fitted onto it
      {nullptr, file},                // started from a command line: the file's own rectangle
      {"62;94", file},                // not a place
      {"32500,0", file},              // the window would end past the coordinate range
  };
  for (const StartCase& c : cases) {
    const RECT r = StartWith(c.place, file);
    const char* name = c.place ? c.place : "(none)";
    EXPECT_EQ(r.left, c.expected.left) << name;
    EXPECT_EQ(r.top, c.expected.top) << name;
    EXPECT_EQ(r.right, c.expected.right) << name;
    EXPECT_EQ(r.bottom, c.expected.bottom) << name;
    // The window is where the clocks say it is: nothing to save before leaving.
    EXPECT_EQ(windowRect.left, r.left) << name;
    EXPECT_EQ(windowRect.top, r.top) << name;
    AutoClearMessageBoxes();
    Command(CMD_FILE_EXIT);
    EXPECT_TRUE(AutoMessageBoxes().empty()) << name;
    Pump();
  }
}

// A stand-in for horiv beside this test program records the place it was handed.
TEST_F(NewWindowPlaceStartTest, NewHandsTheCopyAPlaceOffsetFromThisWindowAndKeepsNone) {
  WriteDefaultConfig({MakeClock("Local", 12, 0, STYLE_ANALOG)}, {120, 80, 520, 380});
  ASSERT_TRUE(Start());
  if (!PutStandInHoriv("printf '%s|%s' \"${" NEW_WINDOW_PLACE_VARIABLE "-unset}\" \"$1\"")) {
    GTEST_SKIP() << "another test has a horiv beside us";
  }
  std::ofstream(PathIn("other.dat")) << "x";
  MoveWindow(mainWindow, 200, 150, 400, 300, TRUE);
  const std::string recorded = NewThroughStandIn(PathIn("other.dat"));
  RECT r;
  GetWindowRect(mainWindow, &r);
  EXPECT_EQ(recorded, std::to_string(r.left + 32) + "," + std::to_string(r.top + 32) + "|" +
                          PathIn("other.dat"));
  EXPECT_EQ(getenv(NEW_WINDOW_PLACE_VARIABLE), nullptr);
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

}  // namespace
