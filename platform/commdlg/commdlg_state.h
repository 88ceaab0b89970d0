// Shared by the common dialogs. Internal to platform/commdlg.
#pragma once

#include "platform/win.h"
#include "platform/win_automation.h"

namespace commdlg {

void SetLastError(DWORD error);

// What a scripted action means to a common dialog whose buttons are OK and Cancel.
enum class ScriptStep {
  kControl,  // an action on one of the dialog's controls, for the dialog to read
  kOk,       // OK clicked, or Return pressed
  kCancel,   // Cancel clicked, or Escape pressed
  kCalled,   // an AUTO_CALL, already run (with no dialog window: the dialog is the toolkit's)
  kRefused,  // a click or key the dialog has no button for
};
ScriptStep ReadScriptStep(const AUTO_ACTION& action);

}  // namespace commdlg
