#include "app/coming_changes.h"

#include "app/app_state.h"
#include "app/commands.h"
#include "clocks/clock_change.h"
#include "config/search_path.h"
#include "render/labels.h"

namespace {

bool shown = false;

// The slot of a record of the table; -1 for a record elsewhere.
int SlotOfRecord(const ClockRecord& record) {
  for (int slot = 0; slot < CLOCK_SLOTS; ++slot) {
    if (&clockTable[slot] == &record) return slot;
  }
  return -1;
}

bool ChangeDateLine(const ClockRecord& record, char* text, size_t size) {
  ZoneChange change;
  const int slot = SlotOfRecord(record);
  if (slot < 0 || !ComingClockChange(slot, record, &change)) return false;
  FormatChangeDateLine(change, record.dateStyle == DATE_WMDY, text, size);
  return true;
}

void Follow(bool on) {
  shown = on;
  SetDateLineSource(on ? ChangeDateLine : nullptr);
  if (HMENU menu = mainWindow ? GetMenu(mainWindow) : nullptr) {
    CheckMenuItem(menu, CMD_SHOW_COMING_CHANGES, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  }
}

}  // namespace

std::string ComingChangeNotice(int slot) {
  if (slot < 0 || slot >= CLOCK_SLOTS) return std::string();
  ZoneChange change;
  return ComingClockChange(slot, clockTable[slot], &change) ? ChangeNotice(change) : std::string();
}

void LoadComingChangesOption() {
  char value[8];
  GetProfileString(PROFILE_SECTION, PROFILE_COMING_CHANGES_KEY, "0", value, sizeof value);
  Follow(value[0] == '1');
}

void ToggleComingChanges() {
  Follow(!shown);
  WriteProfileString(PROFILE_SECTION, PROFILE_COMING_CHANGES_KEY, shown ? "1" : "0");
  if (mainWindow != nullptr) FullRepaint();
}

bool ComingChangesShown() { return shown; }
