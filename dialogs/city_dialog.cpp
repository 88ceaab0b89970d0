// Change City and DST: edits the selected clock's name, offset and rule on OK.
#include "clocks/clock_record.h"
#include "dialogs/city_controls.h"
#include "dialogs/city_dialogs.h"

namespace {
HLOCAL changeCityText = nullptr;
}

BOOL CITYDLGBOXPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (!OpenCityText(dialog, &changeCityText)) return 1;
      FillCityControls(dialog, changeCityText, selectedClock);
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CITY_BOX:
          if (HIWORD(lParam) != CBN_SELCHANGE) return 0;
          CityBoxSelectionChanged(dialog, changeCityText);
          return 1;
        case IDOK: {
          char name[CITY_NAME_BUFFER];
          GetDlgItemText(dialog, IDC_CITY_BOX, name, sizeof name);
          StoreCityControls(dialog, selectedClock, name);
          configModified = 1;
          CloseCityDialog(dialog, &changeCityText);
          return 1;
        }
        case IDCANCEL:
          CloseCityDialog(dialog, &changeCityText);
          return 1;
        case IDC_DST_CHECK:
          ToggleCheckBox(dialog, IDC_DST_CHECK);
          return 1;
      }
      return 0;
  }
  return 0;
}
