/*
 * Holds a dialog's choice between the sun and fixed times while the dialog is open, and writes it
 * to the clock on OK. Showing a slot loads the choice, a picked city or a button click changes it,
 * and Show then sets both buttons from it. Nothing here reaches the table or the slot's place
 * before StoreDaylightChoice.
 */
#include "dialogs/daylight_choice.h"

#include <cmath>
#include <cstring>

#include "dialogs/city_controls.h"

namespace {

void Show(HWND dialog, const DaylightChoice& choice) {
  const bool known = choice.place.known != 0;
  const bool bySun = known && choice.place.bySun != 0;
  EnableWindow(GetDlgItem(dialog, IDC_BY_SUN), known ? TRUE : FALSE);
  SendDlgItemMessage(dialog, IDC_BY_SUN, BM_SETCHECK, bySun ? BST_CHECKED : BST_UNCHECKED, 0);
  SendDlgItemMessage(dialog, IDC_FIXED_TIMES, BM_SETCHECK, bySun ? BST_UNCHECKED : BST_CHECKED, 0);
}

}  // namespace

void ShowDaylightChoice(HWND dialog, DaylightChoice* choice, int slot) {
  choice->place = ClockPlaceOf(slot);
  Show(dialog, *choice);
}

void PickDaylightPlace(HWND dialog, DaylightChoice* choice, const CityPlace& picked) {
  ClockPlace place;
  if (picked.located) {
    place.latitude = static_cast<int32_t>(std::lround(picked.latitude * kMicroDegrees));
    place.longitude = static_cast<int32_t>(std::lround(picked.longitude * kMicroDegrees));
    place.known = ValidClockPlace(place.latitude, place.longitude) ? 1 : 0;
  }
  // A place that fails the check is held as zeros, so its rejected coordinates are not stored.
  if (place.known == 0) place.latitude = place.longitude = 0;
  place.bySun = place.known;
  choice->place = place;
  Show(dialog, *choice);
}

CityPlace PlaceOfBoxCity(HWND dialog, HLOCAL cityText, const std::vector<CityRow>& rows) {
  CityPlace place = {};
  char name[CITY_LINE_PIECE + 1];
  SetMemberString(name, sizeof name, CityLookUpName(dialog, rows).c_str());
  char offset[CITY_OFFSET_SIZE];
  int16_t n[CITY_RULE_NUMBERS];
  if (const auto* text = static_cast<const CityText*>(LocalLock(cityText))) {
    // Emptied on failure, so the caller gets an unlocated place whatever the lookup wrote.
    if (!LookUpCityText(text, name, offset, n, nullptr, &place)) place = CityPlace{};
    LocalUnlock(cityText);
  }
  return place;
}

BOOL DaylightButtonClicked(HWND dialog, DaylightChoice* choice, int id) {
  if (id != IDC_BY_SUN && id != IDC_FIXED_TIMES) return FALSE;
  // Without a known place a click on the sun button stores 0, and Show moves the mark back to
  // fixed times.
  choice->place.bySun = id == IDC_BY_SUN && choice->place.known != 0 ? 1 : 0;
  Show(dialog, *choice);
  return TRUE;
}

void StoreDaylightChoice(const DaylightChoice& choice, ClockRecord* table, int slot) {
  if (slot < 0 || slot >= CLOCK_SLOTS) return;
  // Asked before SetClockPlace replaces the slot's place; a clock already on fixed times keeps its
  // own.
  if (FollowsSun(slot) && (choice.place.known == 0 || choice.place.bySun == 0)) {
    memcpy(table[slot].dayStart, "06:00", TIME_TEXT_SIZE);
    memcpy(table[slot].nightStart, "18:00", TIME_TEXT_SIZE);
  }
  SetClockPlace(slot, choice.place);
}
