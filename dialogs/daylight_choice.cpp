#include "dialogs/daylight_choice.h"

#include <cstring>

namespace {

void Show(HWND dialog, const DaylightChoice& choice) {
  const bool known = choice.place.known != 0;
  const bool bySun = known && choice.place.bySun != 0;
  EnableWindow(GetDlgItem(dialog, IDC_BY_SUN), known ? TRUE : FALSE);
  SendDlgItemMessage(dialog, IDC_BY_SUN, BM_SETCHECK, bySun ? BST_CHECKED : BST_UNCHECKED, 0);
  SendDlgItemMessage(dialog, IDC_FIXED_TIMES, BM_SETCHECK, bySun ? BST_UNCHECKED : BST_CHECKED,
                     0);
}

}  // namespace

void ShowDaylightChoice(HWND dialog, DaylightChoice* choice, int slot) {
  choice->place = ClockPlaceOf(slot);
  Show(dialog, *choice);
}

void PickDaylightPlace(HWND dialog, DaylightChoice* choice, const ClockPlace& picked) {
  choice->place = picked;
  choice->place.bySun = picked.known;
  Show(dialog, *choice);
}

BOOL DaylightButtonClicked(HWND dialog, DaylightChoice* choice, int id) {
  if (id != IDC_BY_SUN && id != IDC_FIXED_TIMES) return FALSE;
  choice->place.bySun = id == IDC_BY_SUN && choice->place.known != 0 ? 1 : 0;
  Show(dialog, *choice);
  return TRUE;
}

void StoreDaylightChoice(const DaylightChoice& choice, ClockRecord* table, int slot) {
  if (slot < 0 || slot >= CLOCK_SLOTS) return;
  if (FollowsSun(slot) && (choice.place.known == 0 || choice.place.bySun == 0)) {
    memcpy(table[slot].dayStart, "06:00", TIME_TEXT_SIZE);
    memcpy(table[slot].nightStart, "18:00", TIME_TEXT_SIZE);
  }
  SetClockPlace(slot, choice.place);
}
