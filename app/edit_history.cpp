#include "app/edit_history.h"

#include <cstdio>
#include <cstring>
#include <deque>

#include "app/app_state.h"
#include "app/commands.h"
#include "clocks/clock_record.h"
#include "clocks/clock_sun.h"

namespace {

#define SHOWN_FILE_SIZE 256

struct WallState {
  ClockRecord table[CLOCK_SLOTS];
  ClockPlace places[CLOCK_SLOTS];
  int16_t count = 0;
  int16_t selected = 0;
  int16_t selectionOn = 0;
  char shownFile[SHOWN_FILE_SIZE] = {};
  // Which saved state this is: equal numbers are equal walls.
  unsigned id = 0;
};

std::deque<WallState> undoSteps;
std::deque<WallState> redoSteps;
WallState before;
char shownFile[SHOWN_FILE_SIZE];
unsigned currentId = 0;
unsigned savedId = 0;
unsigned nextId = 1;
// A command run from within another one is part of it.
int editDepth = 0;

void Capture(WallState* s) {
  for (int i = 0; i < CLOCK_SLOTS; ++i) {
    s->table[i] = clockTable[i];
    s->places[i] = ClockPlaceOf(i);
  }
  s->count = clockCount;
  s->selected = selectedClock;
  s->selectionOn = selectionOn;
  memcpy(s->shownFile, shownFile, sizeof shownFile);
  s->id = currentId;
}

// What the user set of a record: the refresh cycle writes the time of day, the cell, the
// daylight-saving state and the days it computes from a weekday rule, and for a clock by the
// sun its day and night times.
ClockRecord UserPart(ClockRecord r, const ClockPlace& place) {
  if (place.known != 0 && place.bySun != 0) {
    memset(r.dayStart, 0, sizeof r.dayStart);
    memset(r.nightStart, 0, sizeof r.nightStart);
  }
  r.hour = r.minute = r.second = r.isPm = r.isNight = 0;
  r.timeValue = 0;
  r.rect = {0, 0, 0, 0};
  r.dstActive = 0;
  if (r.dstStart.week != 0) r.dstStart.day = 0;
  if (r.dstEnd.week != 0) r.dstEnd.day = 0;
  return r;
}

bool SamePlace(const ClockPlace& a, const ClockPlace& b) {
  return a.known == b.known && a.bySun == b.bySun && a.latitude == b.latitude &&
         a.longitude == b.longitude;
}

// The file shown is no change of its own: Save may change it, and it follows the clocks.
bool SameWall(const WallState& s) {
  if (s.count != clockCount) return false;
  // The slots past the count matter too: Add takes the look of the slot behind the last clock.
  for (int i = 0; i < MAX_CLOCKS; ++i) {
    const ClockPlace now = ClockPlaceOf(i);
    if (!SamePlace(s.places[i], now)) return false;
    const ClockRecord a = UserPart(s.table[i], s.places[i]);
    const ClockRecord b = UserPart(clockTable[i], now);
    if (memcmp(&a, &b, sizeof a) != 0) return false;
  }
  return true;
}

void Restore(const WallState& s) {
  for (int i = 0; i < CLOCK_SLOTS; ++i) {
    clockTable[i] = s.table[i];
    if (!SamePlace(s.places[i], ClockPlaceOf(i))) SetClockPlace(i, s.places[i]);
  }
  clockCount = s.count;
  memcpy(shownFile, s.shownFile, sizeof shownFile);
  currentId = s.id;
  configModified = currentId == savedId ? 0 : 1;
  if (s.selectionOn == 1 && s.count > 0) {
    selectionOn = 0;
    SelectClock(s.selected);
  } else {
    if (selectionOn == 1) DeselectClock();
    selectedClock = s.selected;
  }
  FullRepaint();
  ShowEditState();
}

void Step(std::deque<WallState>* from, std::deque<WallState>* to) {
  if (from->empty()) return;
  to->emplace_back();
  Capture(&to->back());
  const WallState s = from->back();
  from->pop_back();
  Restore(s);
}

const char* BaseName(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

void ResetEditHistory() {
  undoSteps.clear();
  redoSteps.clear();
  shownFile[0] = '\0';
  currentId = savedId = 0;
}

void BeginEdit() {
  if (editDepth++ == 0) Capture(&before);
}

void EndEdit() {
  if (--editDepth > 0) return;
  if (!SameWall(before)) {
    undoSteps.push_back(before);
    if (undoSteps.size() > EDIT_HISTORY_STEPS) undoSteps.pop_front();
    redoSteps.clear();
    currentId = nextId++;
  }
  ShowEditState();
}

bool CanUndo() { return !undoSteps.empty(); }
bool CanRedo() { return !redoSteps.empty(); }
void UndoEdit() { Step(&undoSteps, &redoSteps); }
void RedoEdit() { Step(&redoSteps, &undoSteps); }

void MarkWallSaved() {
  savedId = currentId;
  ShowEditState();
}

const char* ShownFile() { return shownFile; }

void SetShownFile(const char* path) { snprintf(shownFile, sizeof shownFile, "%s", path); }

void ShowEditState() {
  if (!mainWindow || !IsWindow(mainWindow)) return;
  char title[SHOWN_FILE_SIZE + 32];
  const char* mark = configModified ? "*" : "";
  if (shownFile[0] == '\0') {
    snprintf(title, sizeof title, "%s%s", MAIN_WINDOW_TITLE, mark);
  } else {
    snprintf(title, sizeof title, "%s%s - %s", BaseName(shownFile), mark, MAIN_WINDOW_TITLE);
  }
  char shown[sizeof title] = {};
  GetWindowText(mainWindow, shown, sizeof shown);
  if (strcmp(shown, title) != 0) SetWindowText(mainWindow, title);
  HMENU menu = GetMenu(mainWindow);
  if (!menu) return;
  const UINT undo = CanUndo() ? MF_ENABLED : MF_GRAYED;
  const UINT redo = CanRedo() ? MF_ENABLED : MF_GRAYED;
  if ((GetMenuState(menu, CMD_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED) != (undo & MF_GRAYED)) {
    EnableMenuItem(menu, CMD_EDIT_UNDO, MF_BYCOMMAND | undo);
  }
  if ((GetMenuState(menu, CMD_EDIT_REDO, MF_BYCOMMAND) & MF_GRAYED) != (redo & MF_GRAYED)) {
    EnableMenuItem(menu, CMD_EDIT_REDO, MF_BYCOMMAND | redo);
  }
}
