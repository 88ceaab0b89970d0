// The controls the three city dialogs share: the city box, the GMT offset box and the two
// rows of lists for the first and the last day of daylight saving, each ending in the hour
// of the switch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clocks/clock_record.h"
#include "dialogs/city_rows.h"
#include "platform/win.h"

#define IDC_GMT_OFFSET 257
#define IDC_START_MONTH 262
#define IDC_START_DAY 263
#define IDC_CITY_BOX 264
#define IDC_DST_CHECK 265  // outside the visible area; set from dstActive, read by nobody
#define IDC_START_WEEK 266
#define IDC_START_WEEKDAY 267
#define IDC_END_MONTH 268
#define IDC_END_DAY 269
#define IDC_END_WEEK 270
#define IDC_END_WEEKDAY 271
#define IDC_START_HOUR 272
#define IDC_END_HOUR 273
#define IDC_ZONE_NOTE 274  // which zone the clock follows, or that a hand change unbinds it

#define CITY_NAME_BUFFER 100  // a name typed into the city box: 99 characters and the zero
#define OFFSET_TEXT_BUFFER 20

// The entries of the four rule lists, position 0 first, each ended by nullptr.
extern const char* const monthEntries[];
extern const char* const dayEntries[];
extern const char* const weekEntries[];
extern const char* const weekdayEntries[];
// "00:00" to "23:00": position = start hour.
extern const char* const startHourEntries[];
// "01:00" to "24:00": position p = end hour p + 1, the last ("24:00") stored as 0.
extern const char* const endHourEntries[];

// Names the city box and the rule lists for screen readers: the lists' labels sit below
// them, where no reader looks for them.
void NameCityControls(HWND dialog);
// Fills every control from the slot of table (the wall's); the city box lists the cities of
// cityname.txt, rows gets them in the order of the user's language and the box lists them so,
// each with where it lies and its difference to the local clock of table.
void FillCityControls(HWND dialog, HLOCAL cityText, ClockRecord* table, int slot,
                      std::vector<CityRow>* rows);
// Fills the offset box and the rule lists from the city's line in the city text.
void ShowCityRules(HWND dialog, HLOCAL cityText, char* cityName);
// Writes the positions of the rule lists into the slot's rule bytes (the reserved byte of
// each rule untouched).
void ReadRuleControls(HWND dialog, ClockRecord* table, int slot);
// Adds the texts of a table to a list in table order, up to its nullptr.
void AddListEntries(HWND dialog, int listId, const char* const* table);
// first minus second, as hours and minutes of one sign.
void OffsetDifference(int16_t* hoursOut, int16_t* minutesOut, int firstHours, int firstMinutes,
                      int secondHours, int secondMinutes);
// The city box's selection changed: shows the picked city's offset and rules.
void CityBoxSelectionChanged(HWND dialog, HLOCAL cityText, const std::vector<CityRow>& rows);
// The name to look the city box's city up by in the city text: the list's own name of the
// highlighted city while the box holds the name that city shows, else the box's text.
std::string CityLookUpName(HWND dialog, const std::vector<CityRow>& rows);
// Turns the check box over (the dialogs' own handling of the plain check box 265).
void ToggleCheckBox(HWND dialog, int id);
// Marks entry index of the city box's list (-1: none) and scrolls it into view, leaving the
// name in the box as it is and showing no offset or rules: only the user picks.
void HighlightCity(HWND dialog, int index);
// The name in the city box was edited: the list shows the cities it finds, best first, and
// the best is highlighted (none when two cities have the very name typed).
void CityBoxEdited(HWND dialog, const std::vector<CityRow>& rows);
// A city is highlighted: the box takes its name and the controls its offset and rules, as a
// pick does. TRUE when one was.
BOOL TakeHighlightedCity(HWND dialog, HLOCAL cityText, const std::vector<CityRow>& rows);
// Asks whether the clock is to keep the name typed, which names no city, with the offset
// shown (hours and minutes of one sign) and the rules shown. FALSE, with the focus and the
// selection on the name, when the user cancels.
BOOL KeepOwnName(HWND dialog, const std::vector<CityRow>& rows, int hours, int minutes);
// Selects the whole name in the city box, so typing replaces it.
void SelectCityBoxText(HWND dialog);
// The city box's name fits a clock's record; otherwise a message says so and the focus goes
// to the box.
BOOL CityNameFits(HWND dialog);
// The offset box as hours and minutes of one sign: FALSE, after a message naming the
// accepted forms and with the focus in the box, when it is no offset from -12:00 to +14:00.
// A box that still holds the text it opened with (opened, may be null) is taken as it
// parses, so that a clock's own offset, whatever it is, stays when the user leaves it alone.
BOOL ReadOffsetBox(HWND dialog, const char* opened, int16_t* hoursOut, int16_t* minutesOut);
// The OK steps the dialogs share: the offset box read as above, stored into the slot with
// name through SetCityFromBase from the GMT clock, then the rule lists (nothing for a slot
// outside the table). FALSE, with nothing stored, when the offset box is refused.
BOOL StoreCityControls(HWND dialog, ClockRecord* table, int slot, const char* name,
                       const char* openedOffset);

// The city text of an open dialog, kept in a global of each dialog's own. Allocation fails:
// the dialog ends at once with 1 and FALSE is returned. A block left by a dialog that was
// ended without OK or CANCEL is freed first.
BOOL OpenCityText(HWND dialog, HLOCAL* cityText);
// Frees the city text and ends the dialog with 1, as every way out of a city dialog does.
void CloseCityDialog(HWND dialog, HLOCAL* cityText);
