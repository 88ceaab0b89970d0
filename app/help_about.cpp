#include "app/app_state.h"
#include "app/commands.h"
#include "platform/translation.h"

#define ABOUT_VERSION_ID 101

void ShowHelpContents() { WinHelp(mainWindow, HELP_FILE_NAME, HELP_CONTENTS, 0); }

void ShowHelpProcedures() {
  WinHelp(mainWindow, HELP_FILE_NAME, HELP_CONTEXT, HELP_PROCEDURES_CONTEXT);
}

void ShowAbout() { OpenModalDialog("About", DLGBOXPROC); }

// Only OK (or Enter) closes the box: Escape's IDCANCEL is not handled.
BOOL DLGBOXPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemText(dialog, ABOUT_VERSION_ID,
                     TranslateFormat("Version %s", {HORIV_VERSION}).c_str());
      SetFocus(GetDlgItem(dialog, IDOK));
      return FALSE;
    case WM_COMMAND:
      if (wParam == IDOK) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
