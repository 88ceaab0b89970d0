// The three city dialogs are one procedure; a row of kDialogs says what sets each apart.
//   Change City and DST: edits the selected clock's name, offset and rule on OK.
//   Select Local Time Zone: the PC's own zone, kept in the local clock (slot 0), whose name
//   always becomes "GMT".
//   Add clock: a new clock in slot clockCount, opened on the GMT clock's values and "New".
#include "clocks/clock_record.h"
#include "dialogs/city_controls.h"
#include "dialogs/city_dialogs.h"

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
};

enum Kind { CHANGE_CITY, LOCAL_ZONE, ADD_CLOCK, KIND_COUNT };

constexpr CityDialog kDialogs[KIND_COUNT] = {
    {Slot::Selected, nullptr, Slot::Selected, nullptr, false, true},
    {Slot::Local, "Local", Slot::Local, "GMT", false, true},
    {Slot::Gmt, "New", Slot::Next, nullptr, true, false},
};

// Each dialog keeps its own city text, so a block one of them leaves is freed by that one.
HLOCAL cityTexts[KIND_COUNT] = {};

int SlotOf(Slot slot) {
  switch (slot) {
    case Slot::Selected:
      return selectedClock;
    case Slot::Local:
      return LOCAL_SLOT;
    case Slot::Gmt:
      return GMT_SLOT;
    case Slot::Next:
      return clockCount;
  }
  return GMT_SLOT;
}

void ConfirmCity(HWND dialog, const CityDialog& kind) {
  const int slot = SlotOf(kind.okSlot);
  // The caller opens Add clock only below 50 clocks; a full table (or a count that is no
  // count) takes no clock rather than writing past the city slots.
  if (kind.appends && (slot < 0 || slot >= MAX_CLOCKS)) return;
  char name[CITY_NAME_BUFFER];
  const char* stored = kind.okName;
  if (stored == nullptr) {
    GetDlgItemText(dialog, IDC_CITY_BOX, name, sizeof name);
    stored = name;
  }
  StoreCityControls(dialog, slot, stored);
  if (kind.appends) ++clockCount;
  configModified = 1;
}

BOOL CityDialogProc(Kind which, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const CityDialog& kind = kDialogs[which];
  HLOCAL* cityText = &cityTexts[which];
  switch (message) {
    case WM_INITDIALOG:
      if (!OpenCityText(dialog, cityText)) return 1;
      FillCityControls(dialog, *cityText, SlotOf(kind.openSlot));
      if (kind.openName != nullptr) SetDlgItemText(dialog, IDC_CITY_BOX, kind.openName);
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CITY_BOX:
          if (HIWORD(lParam) != CBN_SELCHANGE) return 0;
          CityBoxSelectionChanged(dialog, *cityText);
          return 1;
        case IDOK:
          ConfirmCity(dialog, kind);
          CloseCityDialog(dialog, cityText);
          return 1;
        case IDCANCEL:
          CloseCityDialog(dialog, cityText);
          return 1;
        case IDC_DST_CHECK:
          if (!kind.togglesCheckBox) return 0;
          ToggleCheckBox(dialog, IDC_DST_CHECK);
          return 1;
      }
      return 0;
  }
  return 0;
}

}  // namespace

BOOL CITYDLGBOXPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return CityDialogProc(CHANGE_CITY, dialog, message, wParam, lParam);
}

BOOL CITYDLGBOXPROC2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return CityDialogProc(LOCAL_ZONE, dialog, message, wParam, lParam);
}

BOOL CITYDLGBOXPROC3(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return CityDialogProc(ADD_CLOCK, dialog, message, wParam, lParam);
}
