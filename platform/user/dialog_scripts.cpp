// The dialog scripts of win_automation.h: their actions, and the queue the modal loop takes
// them from.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/user/user_internal.h"
#include "platform/win_automation.h"

AUTO_ACTION AutoType(int id, LPCSTR text) { return {AUTO_TYPE, id, text ? text : "", 0, {}}; }
AUTO_ACTION AutoPick(int id, LPCSTR itemText) {
  return {AUTO_PICK, id, itemText ? itemText : "", 0, {}};
}
AUTO_ACTION AutoPickIndex(int id, int index) { return {AUTO_PICK_INDEX, id, "", index, {}}; }
AUTO_ACTION AutoClick(int id) { return {AUTO_CLICK, id, "", 0, {}}; }
AUTO_ACTION AutoKey(int virtualKey) { return {AUTO_KEY, virtualKey, "", 0, {}}; }
AUTO_ACTION AutoCall(std::function<void(HWND)> call) {
  return {AUTO_CALL, 0, "", 0, std::move(call)};
}

void AutoScriptDialog(LPCSTR templateName, std::vector<AUTO_ACTION> actions) {
  if (!templateName) return;
  user::QueueDialogScript(templateName, std::move(actions));
}

int AutoPendingDialogScripts() { return user::PendingDialogScripts(); }

const std::vector<std::string>& AutoUnfinishedDialogs() { return user::UnfinishedDialogs(); }
const std::vector<std::string>& AutoOpenedDialogs() { return user::OpenedDialogs(); }

BOOL AutoRunAction(HWND dialog, const AUTO_ACTION& action) {
  return user::RunDialogAction(dialog, action) ? TRUE : FALSE;
}
