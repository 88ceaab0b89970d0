// The scripted buttons, keys and calls that the file and font dialogs read alike.
#include "platform/commdlg/commdlg_state.h"

commdlg::ScriptStep commdlg::ReadScriptStep(const AUTO_ACTION& action) {
  switch (action.kind) {
    case AUTO_CLICK:
    case AUTO_KEY:
      if (action.id == IDOK || (action.kind == AUTO_KEY && action.id == VK_RETURN)) {
        return ScriptStep::kOk;
      }
      if (action.id == IDCANCEL || (action.kind == AUTO_KEY && action.id == VK_ESCAPE)) {
        return ScriptStep::kCancel;
      }
      return ScriptStep::kRefused;
    case AUTO_CALL:
      if (action.call) action.call(nullptr);
      return ScriptStep::kCalled;
    default:
      return ScriptStep::kControl;
  }
}
