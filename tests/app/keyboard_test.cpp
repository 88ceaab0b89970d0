// The clock wall by keyboard: the arrows move the selection to the cell beside it, Home and
// End go to the first and last clock, Enter and Delete act as Change City and Delete.
#include <vector>

#include "display/grid_layout.h"
#include "tests/app/app_fixture.h"

namespace {

struct Move {
  int from;  // the clock clicked first (GMT_SLOT in cell 0); -1 for no selection
  WPARAM key;
  int selected;  // selectedClock afterwards
};

class KeyboardTest : public AppTest {
 protected:
  // Starts on clocks in a window of rect, whose grid must be rows x cols, and makes each
  // move from no selection.
  template <size_t N>
  void CheckMoves(int clocks, RECT rect, int rows, int cols, const Move (&moves)[N]);
};

void PressKey(WPARAM virtualKey) {
  PostMessage(mainWindow, WM_KEYDOWN, virtualKey, 1);
  AutoPumpMessages();
}

bool Greyed(UINT id) {
  return (GetMenuState(GetMenu(mainWindow), id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

// A pixel of the selection mark's left bar, in the clock's pointer colour when marked.
bool Marked(int slot) {
  const ClockRecord& clock = clockTable[slot];
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  AutoGetWindowPixels(mainWindow, &pixels, &w, &h);
  const int x = clock.rect.left + 1, y = (clock.rect.top + clock.rect.bottom) / 2;
  const COLORREF c = clock.pointerColor;
  const uint32_t rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  return (pixels[static_cast<size_t>(y) * w + x] & 0xFFFFFF) == rgb;
}

// Nine clocks in a wide window fill a 3 x 3 grid row by row:
//
//   0 1 2
//   3 4 5
//   6 7 8
const Move kWideMoves[] = {
    // Without a selection an arrow or Home starts at the first clock, End at the last.
    {-1, VK_RIGHT, GMT_SLOT},
    {-1, VK_UP, GMT_SLOT},
    {-1, VK_HOME, GMT_SLOT},
    {-1, VK_END, 8},
    // Each way from the middle.
    {4, VK_LEFT, 3},
    {4, VK_RIGHT, 5},
    {4, VK_UP, 1},
    {4, VK_DOWN, 7},
    // Into and out of cell 0, which is the GMT clock.
    {1, VK_LEFT, GMT_SLOT},
    {3, VK_UP, GMT_SLOT},
    {GMT_SLOT, VK_RIGHT, 1},
    // Rows do not wrap, and the edges stop.
    {2, VK_RIGHT, 2},
    {3, VK_LEFT, 3},
    {7, VK_DOWN, 7},
    {GMT_SLOT, VK_UP, GMT_SLOT},
    {5, VK_HOME, GMT_SLOT},
    {5, VK_END, 8},
};

// Seven clocks in a tall window fill a 4 x 2 grid column by column, leaving the last cell
// of the second column empty:
//
//   0 4
//   1 5
//   2 6
//   3 .
const Move kTallMoves[] = {
    // Up and down run along a column, left and right between the columns.
    {GMT_SLOT, VK_DOWN, 1},
    {1, VK_RIGHT, 5},
    {5, VK_LEFT, 1},
    {4, VK_UP, 4},
    {2, VK_DOWN, 3},
    // Towards the empty cell the selection stays.
    {3, VK_RIGHT, 3},
    {6, VK_DOWN, 6},
    {-1, VK_END, 6},
};

template <size_t N>
void KeyboardTest::CheckMoves(int clocks, RECT rect, int rows, int cols, const Move (&moves)[N]) {
  std::vector<ClockRecord> records;
  for (int i = 0; i < clocks; ++i)
    records.push_back(MakeClock("City", 12 + i % 5, 0, STYLE_ANALOG));
  WriteDefaultConfig(records, rect);
  ASSERT_TRUE(Start());
  RECT client;
  GetClientRect(mainWindow, &client);
  int16_t shownRows = 0, shownCols = 0;
  ComputeGrid(static_cast<int16_t>(clocks), client, &shownRows, &shownCols);
  ASSERT_EQ(shownRows, rows);
  ASSERT_EQ(shownCols, cols);
  for (const Move& m : moves) {
    SCOPED_TRACE(testing::Message() << "from " << m.from << ", key " << m.key);
    if (selectionOn == 1) ClickCell(selectedClock == GMT_SLOT ? 0 : selectedClock);
    ASSERT_EQ(selectionOn, 0);
    if (m.from >= 0) ClickCell(m.from == GMT_SLOT ? 0 : m.from);
    PressKey(m.key);
    EXPECT_EQ(selectedClock, m.selected);
    EXPECT_EQ(selectionOn, 1);
  }
}

TEST_F(KeyboardTest, ArrowsHomeAndEndInAGridFilledRowByRow) {
  CheckMoves(9, {30, 30, 630, 430}, 3, 3, kWideMoves);
}

TEST_F(KeyboardTest, ArrowsHomeAndEndInAGridFilledColumnByColumn) {
  CheckMoves(7, {30, 30, 330, 630}, 4, 2, kTallMoves);
}

TEST_F(KeyboardTest, AnArrowMovesTheMarkAndTheMenuStateAsAClickDoes) {
  StartOnFourClocks();  // 2 x 2: Local (GMT), Paris / Tokyo (digital), Lima
  ASSERT_TRUE(Greyed(CMD_EDIT_DELETE));
  PressKey(VK_DOWN);
  EXPECT_EQ(selectedClock, GMT_SLOT);
  EXPECT_TRUE(Marked(GMT_SLOT));
  EXPECT_FALSE(Greyed(CMD_EDIT_DELETE));
  PressKey(VK_DOWN);
  EXPECT_EQ(selectedClock, 2);
  EXPECT_TRUE(Marked(2));
  EXPECT_FALSE(Marked(GMT_SLOT));
  // The colour items follow the newly selected clock, a digital one.
  char text[64] = {};
  GetMenuString(GetMenu(mainWindow), CMD_COLOR_DAY, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Face Color - &Day");
  // The mark survives a repaint, and a click on the clock the keys selected deselects it.
  AutoPaint(mainWindow);
  EXPECT_TRUE(Marked(2));
  ClickCell(2);
  EXPECT_EQ(selectionOn, 0);
  EXPECT_FALSE(Marked(2));
  EXPECT_TRUE(Greyed(CMD_EDIT_DELETE));
}

TEST_F(KeyboardTest, EnterChangesTheSelectedClocksCity) {
  StartOnFourClocks();
  PressKey(VK_RETURN);  // nothing selected: no dialog
  ClickCell(0);
  PressKey(VK_RETURN);  // the GMT clock keeps its city
  EXPECT_TRUE(AutoOpenedDialogs().empty());
  PressKey(VK_RIGHT);
  AutoScriptDialog("Cities", {AutoType(264, "Quito"), AutoType(257, "-5:00"), AutoClick(IDOK)});
  PressKey(VK_RETURN);
  ASSERT_EQ(AutoOpenedDialogs().size(), 1u);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  EXPECT_STREQ(clockTable[1].cityName, "Quito");
  EXPECT_EQ(clockTable[1].gmtOffsetHours, 7);
  EXPECT_EQ(configModified, 1);
}

TEST_F(KeyboardTest, DeleteDeletesTheSelectedClockButNeverTheGmtClock) {
  StartOnFourClocks();
  PressKey(VK_DELETE);  // nothing selected
  PressKey(VK_HOME);
  PressKey(VK_DELETE);  // the GMT clock
  EXPECT_EQ(clockCount, 4);
  EXPECT_EQ(configModified, 0);
  EXPECT_EQ(selectionOn, 1);
  PressKey(VK_END);
  PressKey(VK_DELETE);
  EXPECT_EQ(clockCount, 3);
  EXPECT_STREQ(clockTable[2].cityName, "Tokyo");
  EXPECT_EQ(selectionOn, 0);
  EXPECT_TRUE(Greyed(CMD_EDIT_DELETE));
  EXPECT_EQ(configModified, 1);
  // With the selection gone, the next arrow starts again at the first clock.
  PressKey(VK_LEFT);
  EXPECT_EQ(selectedClock, GMT_SLOT);
}

TEST_F(KeyboardTest, KeysWithoutClocksDoNothing) {
  StartOnFourClocks();
  WriteBytes(PathIn("none.dat"), ConfigBytes({}, startRect_));
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("none.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  ASSERT_EQ(clockCount, 0);
  for (WPARAM key : {VK_RIGHT, VK_HOME, VK_END, VK_RETURN, VK_DELETE}) PressKey(key);
  EXPECT_EQ(selectionOn, 0);
  EXPECT_EQ(AutoOpenedDialogs().size(), 1u);  // the file dialog only
}

}  // namespace
