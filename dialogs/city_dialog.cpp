// The three city dialogs are one procedure; a row of kDialogs says what sets each apart.
//   Change City and DST: edits the selected clock's name, offset and rule on OK.
//   Select Local Time Zone: the PC's own zone, kept in the local clock (slot 0), whose name
//   always becomes "GMT".
//   Add clock: a new clock in the slot after the last, opened on the GMT clock's values and
//   "New".
// Only what the user does changes a control: the focus picks nothing, typing a name filters
// the list and highlights the best city it finds, OK after typing takes the highlighted city's
// offset and rules, and a typed name that finds no city is kept only once the user says so.
#include <string>
#include <vector>

#include "clocks/clock_change.h"
#include "clocks/clock_record.h"
#include "clocks/clock_zone.h"
#include "dialogs/city_controls.h"
#include "dialogs/city_dialogs.h"
#include "dialogs/city_list.h"
#include "dialogs/city_search.h"
#include "dialogs/daylight_choice.h"
#include "dialogs/system_zone.h"
#include "platform/translation.h"

namespace {

// Which slot a step of a dialog works on, read when the step runs.
enum class Slot { Selected, Local, Gmt, Next };

struct CityDialog {
  Slot openSlot;         // the slot the controls are filled from
  const char* openName;  // put into the city box after the fill, or nullptr
  Slot okSlot;           // the slot OK writes
  const char* okName;    // the name OK stores, or nullptr for the city box's text
  bool appends;          // OK adds the slot to the clocks
  bool togglesCheckBox;  // the hidden check box turns over when clicked
  const char* caption;   // replaces the template's caption, or nullptr
  bool choosesDaylight;  // the template has the "Day and night" row
};

enum Kind { CHANGE_CITY, LOCAL_ZONE, ADD_CLOCK, KIND_COUNT };

constexpr CityDialog kDialogs[KIND_COUNT] = {
    {Slot::Selected, nullptr, Slot::Selected, nullptr, false, true, nullptr, true},
    {Slot::Local, "Local", Slot::Local, "GMT", false, true, nullptr, false},
    {Slot::Gmt, "New", Slot::Next, nullptr, true, false, EnglishText("Add Clock"), true},
};

// The wall the dialogs work on and the flag OK sets (SetCityDialogWall).
ClockWall wall = {};
int16_t* modified = nullptr;

// Each dialog keeps its own city text, so a block one of them leaves is freed by that one.
HLOCAL cityTexts[KIND_COUNT] = {};
// The name in the city box was edited since the last pick.
bool nameEdited[KIND_COUNT] = {};
// The cities the city box lists, in the order of the user's language.
std::vector<CityRow> cityRows[KIND_COUNT];
// The offset box's text on opening: OK keeps the clock's own offset when it is unchanged.
char openedOffsets[KIND_COUNT][OFFSET_TEXT_BUFFER] = {};
// The zone the note under the rules names as followed, empty when it names none.
char notedZones[KIND_COUNT][ZONE_NAME_SIZE] = {};
// The place and the day-and-night choice OK stores.
DaylightChoice daylightChoices[KIND_COUNT] = {};

// The zone followed and its next change of offset, kept to the note's one line.
void NoteZone(HWND dialog, char* noted, const char* zone) {
  SetMemberString(noted, ZONE_NAME_SIZE, zone);
  PcClockReading now;
  ReadPcClock(&now);
  ZoneChange change;
  std::string note;
  if (noted[0] != '\0' && NextChangeOfZone(noted, now.utcSeconds, &change)) {
    // TRANSLATORS: the zone a clock follows and its next change, such as "+1 h on 28 March
    // at 02:00".
    note = TranslateFormat("Follows %1$s; %2$s", {noted, ChangeNote(change, now.utcSeconds)});
  } else if (noted[0] != '\0') {
    note = TranslateFormat("Follows %s from the time-zone database", {noted});
  }
  SetDlgItemText(dialog, IDC_ZONE_NOTE, note.c_str());
}

// An offset or a rule changed by hand: OK will leave the clock on that rule.
void NoteHandChange(HWND dialog, char* noted) {
  if (noted[0] == '\0') return;
  const std::string note = TranslateFormat("Set by hand: no longer follows %s", {noted});
  noted[0] = '\0';
  SetDlgItemText(dialog, IDC_ZONE_NOTE, note.c_str());
}

// The zone of the picked city's line, empty when the line names none.
void NotePickedCity(HWND dialog, HLOCAL cityText, const std::vector<CityRow>& rows, char* noted) {
  char name[CITY_LINE_PIECE + 1];
  SetMemberString(name, sizeof name, CityLookUpName(dialog, rows).c_str());
  char offset[CITY_OFFSET_SIZE];
  int16_t n[CITY_RULE_NUMBERS];
  char zone[CITY_ZONE_SIZE] = {};
  if (const auto* text = static_cast<const CityText*>(LocalLock(cityText))) {
    if (!LookUpCityText(text, name, offset, n, zone) || !ZoneExists(zone)) zone[0] = '\0';
    LocalUnlock(cityText);
  }
  NoteZone(dialog, noted, zone);
}

bool IsRuleControl(int id) {
  return id == IDC_GMT_OFFSET ||
         (id >= IDC_START_MONTH && id <= IDC_END_HOUR && id != IDC_CITY_BOX && id != IDC_DST_CHECK);
}

int SlotOf(Slot slot) {
  switch (slot) {
    case Slot::Selected:
      return *wall.selected;
    case Slot::Local:
      return LOCAL_SLOT;
    case Slot::Gmt:
      return GMT_SLOT;
    case Slot::Next:
      return *wall.count;
  }
  return GMT_SLOT;
}

// false when the dialog has to stay open: a value was refused and nothing was stored.
bool ConfirmCity(HWND dialog, const CityDialog& kind, HLOCAL cityText,
                 const std::vector<CityRow>& rows, bool* edited, const char* openedOffset,
                 DaylightChoice* daylight) {
  const int slot = SlotOf(kind.okSlot);
  // The caller opens Add clock only below 50 clocks; a full table (or a count that is no
  // count) takes no clock rather than writing past the city slots.
  if (kind.appends && (slot < 0 || slot >= MAX_CLOCKS)) return true;
  // Taken, the city counts as picked: a refusal below leaves what the user fixes next alone.
  const bool taken = *edited && TakeHighlightedCity(dialog, cityText, rows);
  if (taken) {
    *edited = false;
    if (kind.choosesDaylight) {
      PickDaylightPlace(dialog, daylight, PlaceOfBoxCity(dialog, cityText, rows));
    }
  }
  if (kind.okName == nullptr && !CityNameFits(dialog)) return false;
  // A name typed that finds no city, and Add clock's own "New", make a clock of the offset
  // shown only when the user says so; a clock opened and left alone keeps what it had.
  const bool highlighted = SendDlgItemMessage(dialog, IDC_CITY_BOX, CB_GETCURSEL, 0, 0) >= 0;
  if (!taken && !highlighted && (*edited || kind.appends)) {
    int16_t hours, minutes;
    if (!ReadOffsetBox(dialog, openedOffset, &hours, &minutes)) return false;
    if (!KeepOwnName(dialog, rows, hours, minutes)) return false;
  }
  char name[CITY_NAME_BUFFER];
  const char* stored = kind.okName;
  if (stored == nullptr) {
    GetDlgItemText(dialog, IDC_CITY_BOX, name, sizeof name);
    stored = name;
  }
  if (!StoreCityControls(dialog, wall.table, slot, stored, openedOffset)) return false;
  if (kind.choosesDaylight) StoreDaylightChoice(*daylight, wall.table, slot);
  // A city stored as the list gives it follows its zone; a hand-made offset or rule does not.
  // The local clock stores "GMT" as its name: the city box names the city, and a box that
  // names no listed city ("Local") leaves a binding whose offset and rules stayed alone.
  if (const auto* text = static_cast<const CityText*>(LocalLock(cityText))) {
    char city[CITY_LINE_PIECE + 1];
    SetMemberString(city, sizeof city, CityLookUpName(dialog, rows).c_str());
    char lookedUp[CITY_LINE_PIECE + 1];
    SetMemberString(lookedUp, sizeof lookedUp, city);
    char offset[CITY_OFFSET_SIZE];
    int16_t n[CITY_RULE_NUMBERS];
    char zone[CITY_ZONE_SIZE] = {};
    const bool listed = LookUpCityText(text, lookedUp, offset, n, zone) && zone[0] != '\0';
    const ClockRecord& local = wall.table[LOCAL_SLOT];
    const bool keeps =
        slot == LOCAL_SLOT && (FollowsPcZone(local) || IsClockBound(LOCAL_SLOT, local));
    if (listed || !keeps) BindIfListedCity(wall.table, slot, text, city);
    LocalUnlock(cityText);
  }
  if (kind.appends) ++*wall.count;
  *modified = 1;
  return true;
}

void OpenCityDialog(HWND dialog, const CityDialog& kind, HLOCAL cityText,
                    std::vector<CityRow>* rows) {
  NameCityControls(dialog);
  FillCityControls(dialog, cityText, wall.table, SlotOf(kind.openSlot), rows);
  if (kind.openName != nullptr) SetDlgItemText(dialog, IDC_CITY_BOX, kind.openName);
  if (kind.caption != nullptr) SetWindowText(dialog, TranslateText(kind.caption));
  char name[CITY_NAME_BUFFER];
  GetDlgItemText(dialog, IDC_CITY_BOX, name, sizeof name);
  HighlightCity(dialog, FindCityByName(dialog, IDC_CITY_BOX, name));
  SelectCityBoxText(dialog);
}

BOOL CityDialogProc(Kind which, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const CityDialog& kind = kDialogs[which];
  HLOCAL* cityText = &cityTexts[which];
  switch (message) {
    case WM_INITDIALOG:
      if (!OpenCityText(dialog, cityText)) return 1;
      nameEdited[which] = false;
      notedZones[which][0] = '\0';
      OpenCityDialog(dialog, kind, *cityText, &cityRows[which]);
      if (kind.choosesDaylight)
        ShowDaylightChoice(dialog, &daylightChoices[which], SlotOf(kind.openSlot));
      GetDlgItemText(dialog, IDC_GMT_OFFSET, openedOffsets[which], OFFSET_TEXT_BUFFER);
      if (kind.openName == nullptr) {
        const int slot = SlotOf(kind.openSlot);
        const char* zone =
            slot >= 0 && slot < CLOCK_SLOTS ? ClockZoneName(slot, wall.table[slot]) : nullptr;
        NoteZone(dialog, notedZones[which], zone != nullptr ? zone : "");
      }
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CITY_BOX:
          if (HIWORD(lParam) == CBN_EDITCHANGE) {
            nameEdited[which] = true;
            CityBoxEdited(dialog, cityRows[which]);
            return 1;
          }
          if (HIWORD(lParam) != CBN_SELCHANGE) return 0;
          nameEdited[which] = false;
          CityBoxSelectionChanged(dialog, *cityText, cityRows[which]);
          NotePickedCity(dialog, *cityText, cityRows[which], notedZones[which]);
          if (kind.choosesDaylight) {
            PickDaylightPlace(dialog, &daylightChoices[which],
                              PlaceOfBoxCity(dialog, *cityText, cityRows[which]));
          }
          return 1;
        case IDOK:
          if (!ConfirmCity(dialog, kind, *cityText, cityRows[which], &nameEdited[which],
                           openedOffsets[which], &daylightChoices[which]))
            return 1;
          CloseCityDialog(dialog, cityText);
          return 1;
        case IDCANCEL:
          CloseCityDialog(dialog, cityText);
          return 1;
        case IDC_DST_CHECK:
          if (!kind.togglesCheckBox) return 0;
          ToggleCheckBox(dialog, IDC_DST_CHECK);
          return 1;
        case IDC_BY_SUN:
        case IDC_FIXED_TIMES:
          return kind.choosesDaylight &&
                 DaylightButtonClicked(dialog, &daylightChoices[which], LOWORD(wParam));
      }
      if (IsRuleControl(LOWORD(wParam)) &&
          (HIWORD(lParam) == EN_CHANGE || HIWORD(lParam) == CBN_SELCHANGE)) {
        NoteHandChange(dialog, notedZones[which]);
      }
      return 0;
  }
  return 0;
}

}  // namespace

void SetCityDialogWall(const ClockWall& programWall, int16_t* modifiedFlag) {
  wall = programWall;
  modified = modifiedFlag;
}

BOOL CITYDLGBOXPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return CityDialogProc(CHANGE_CITY, dialog, message, wParam, lParam);
}

BOOL CITYDLGBOXPROC2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return CityDialogProc(LOCAL_ZONE, dialog, message, wParam, lParam);
}

BOOL CITYDLGBOXPROC3(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return CityDialogProc(ADD_CLOCK, dialog, message, wParam, lParam);
}
