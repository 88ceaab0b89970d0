// Add clock: a new clock in slot clockCount, opened on the GMT clock's values and "New".
#include "clocks/clock_record.h"
#include "dialogs/city_controls.h"
#include "dialogs/city_dialogs.h"

namespace {
HLOCAL addClockText = nullptr;
}

BOOL CITYDLGBOXPROC3(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (!OpenCityText(dialog, &addClockText)) return 1;
      FillCityControls(dialog, addClockText, GMT_SLOT);
      SetDlgItemText(dialog, IDC_CITY_BOX, "New");
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CITY_BOX:
          if (HIWORD(lParam) != CBN_SELCHANGE) return 0;
          CityBoxSelectionChanged(dialog, addClockText);
          return 1;
        case IDOK:
          // The caller opens the dialog only below 50 clocks; a full table (or a count that
          // is no count) takes no clock rather than writing past the city slots.
          if (clockCount >= 0 && clockCount < MAX_CLOCKS) {
            char name[CITY_NAME_BUFFER];
            GetDlgItemText(dialog, IDC_CITY_BOX, name, sizeof name);
            StoreCityControls(dialog, clockCount, name);
            ++clockCount;
            configModified = 1;
          }
          CloseCityDialog(dialog, &addClockText);
          return 1;
        case IDCANCEL:
          CloseCityDialog(dialog, &addClockText);
          return 1;
      }
      return 0;
  }
  return 0;
}
