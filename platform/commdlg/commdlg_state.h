// Shared by the common dialogs. Internal to platform/commdlg.
#pragma once

#include <string>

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

// The filter as the toolkit's file dialog names it, "Pictures (*.png *.bmp)" for the pair
// "Pictures" / "*.png;*.bmp": the pattern is added unless the description ends with it.
std::string ShownFilter(const std::string& description, const std::string& pattern);

}  // namespace commdlg
