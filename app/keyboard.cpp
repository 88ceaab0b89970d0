// The clock wall by keyboard. The arrows move to the clock in the cell beside the selected
// one, found by the cells' rectangles as the last paint laid them out (neighbouring cells
// share an edge), so they follow the grid whichever way it is filled; at the grid's edge,
// or towards an empty cell, the selection stays.
#include "app/app_state.h"
#include "app/commands.h"
#include "clocks/clock_record.h"

namespace {

int SelectedCell() { return CellOfSlot(selectedClock); }

// The clock in the cell beside cell in the arrow's direction; -1 when there is none.
int Neighbour(int cell, WPARAM arrow) {
  const RECT& from = clockTable[cell].rect;
  for (int i = 0; i < clockCount; ++i) {
    if (i == cell) continue;
    const RECT& r = clockTable[i].rect;
    const bool sameRow = r.top == from.top && r.bottom == from.bottom;
    const bool sameColumn = r.left == from.left && r.right == from.right;
    const bool beside = (arrow == VK_LEFT && sameRow && r.right == from.left) ||
                        (arrow == VK_RIGHT && sameRow && r.left == from.right) ||
                        (arrow == VK_UP && sameColumn && r.bottom == from.top) ||
                        (arrow == VK_DOWN && sameColumn && r.top == from.bottom);
    if (beside) return i;
  }
  return -1;
}

// Selects the clock of cell, unless it is selected already or the cell holds no clock.
void MoveSelectionTo(int cell) {
  if (cell < 0 || cell >= clockCount) return;
  if (selectionOn == 1 && cell == SelectedCell()) return;
  SelectClock(cell);
}

}  // namespace

BOOL ClockKeyDown(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      // With nothing selected an arrow starts at the first clock.
      if (selectionOn != 1) {
        MoveSelectionTo(LOCAL_SLOT);
      } else if (SelectedCell() < clockCount) {
        MoveSelectionTo(Neighbour(SelectedCell(), virtualKey));
      }
      return TRUE;
    case VK_HOME:
      MoveSelectionTo(LOCAL_SLOT);
      return TRUE;
    case VK_END:
      MoveSelectionTo(clockCount - 1);
      return TRUE;
    // Enter and Delete act as their menu items, which are greyed without a selection.
    case VK_RETURN:
      if (selectionOn == 1) RunCommand(CMD_CHANGE_CITY);
      return TRUE;
    case VK_DELETE:
      if (selectionOn == 1) RunCommand(CMD_EDIT_DELETE);
      return TRUE;
    default:
      return FALSE;
  }
}
