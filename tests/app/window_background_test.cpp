// The window's white background under the clocks: painted where the clocks leave the client
// area bare, never left showing what was drawn there before.
#include "display/grid_layout.h"
#include "tests/app/app_fixture.h"

namespace {

using WindowBackgroundTest = AppTest;

// Pixels of r in the window that are not white.
int NonWhitePixels(RECT r) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  AutoGetWindowPixels(mainWindow, &pixels, &w, &h);
  int n = 0;
  for (int y = r.top; y < r.bottom && y < h; ++y) {
    for (int x = r.left; x < r.right && x < w; ++x)
      n += (pixels[static_cast<size_t>(y) * w + x] & 0xFFFFFF) != 0xFFFFFF;
  }
  return n;
}

// Four clocks tile a square window; after a delete three leave the last cell of the grid
// bare, where the last clock was drawn. (Its neighbours' frames take the cell's first row
// and column.)
TEST_F(WindowBackgroundTest, ACellTheClocksNoLongerCoverTurnsWhite) {
  StartOnFourClocks();
  RECT client;
  GetClientRect(mainWindow, &client);
  int16_t rows = 0, cols = 0;
  ComputeGrid(3, client, &rows, &cols);
  ASSERT_EQ(rows * cols, 4);
  RECT bare = ComputeCellRect(client, rows, cols, 3);
  ++bare.left;
  ++bare.top;
  ASSERT_GT(NonWhitePixels(bare), 0);
  ClickCell(1);
  Command(CMD_EDIT_DELETE);
  ASSERT_EQ(clockCount, 3);
  EXPECT_EQ(NonWhitePixels(bare), 0);
}

}  // namespace
