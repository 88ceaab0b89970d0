// The "Day and night" row of the Change City and DST and Add clock dialogs: by the sun at
// the clock's city, or at the record's fixed day and night times. The place it stores is the
// one the clock had, or the picked city's.
#pragma once

#include "clocks/clock_record.h"
#include "clocks/clock_sun.h"
#include "dialogs/city_list.h"
#include "dialogs/city_rows.h"
#include "platform/win.h"

#define IDC_BY_SUN 290
#define IDC_FIXED_TIMES 291

// What OK will store, kept by each dialog while it is open.
struct DaylightChoice {
  ClockPlace place;
};

// Shows the slot's choice; "by the sun" is greyed while no place is known.
void ShowDaylightChoice(HWND dialog, DaylightChoice* choice, int slot);
// A city was picked: its place when the list gives one (the sun is then chosen), else none
// and fixed times.
void PickDaylightPlace(HWND dialog, DaylightChoice* choice, const CityPlace& picked);
// The place of the city the city box names, as the list gives it (unlocated for a name the
// list does not have).
CityPlace PlaceOfBoxCity(HWND dialog, HLOCAL cityText, const std::vector<CityRow>& rows);
// One of the two buttons was clicked. TRUE when id is one of them.
BOOL DaylightButtonClicked(HWND dialog, DaylightChoice* choice, int id);
// OK: the slot takes the place and the choice. A clock that leaves the sun goes back to the
// fixed times of a new clock, 06:00 and 18:00, since the sun had rewritten its own.
void StoreDaylightChoice(const DaylightChoice& choice, ClockRecord* table, int slot);
