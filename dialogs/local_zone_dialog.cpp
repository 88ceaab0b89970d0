// Select Local Time Zone: the PC's own zone, kept in the local clock (slot 0), whose name
// always becomes "GMT".
#include "clocks/clock_record.h"
#include "dialogs/city_controls.h"
#include "dialogs/city_dialogs.h"

namespace {
HLOCAL localZoneText = nullptr;
}

BOOL CITYDLGBOXPROC2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (!OpenCityText(dialog, &localZoneText)) return 1;
      FillCityControls(dialog, localZoneText, LOCAL_SLOT);
      SetDlgItemText(dialog, IDC_CITY_BOX, "Local");
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CITY_BOX:
          if (HIWORD(lParam) != CBN_SELCHANGE) return 0;
          CityBoxSelectionChanged(dialog, localZoneText);
          return 1;
        case IDOK:
          StoreCityControls(dialog, LOCAL_SLOT, "GMT");
          configModified = 1;
          CloseCityDialog(dialog, &localZoneText);
          return 1;
        case IDCANCEL:
          CloseCityDialog(dialog, &localZoneText);
          return 1;
        case IDC_DST_CHECK:
          ToggleCheckBox(dialog, IDC_DST_CHECK);
          return 1;
      }
      return 0;
  }
  return 0;
}
