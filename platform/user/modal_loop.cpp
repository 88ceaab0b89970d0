// The modal loop of dialogs, message boxes and common dialogs, and the queue of the dialog
// scripts of win_automation.h that act in it.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>

#include "platform/backend/toolkit_backend.h"
#include "platform/user/controls.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

namespace user {

namespace {

struct Scripts {
  std::map<std::string, std::deque<std::vector<AUTO_ACTION>>> pending;
  std::vector<std::string> unfinished;
  std::vector<std::string> opened;
};

Scripts& TheScripts() {
  static Scripts scripts;
  return scripts;
}

std::string Key(const std::string& name) {
  std::string key = name;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char ch) { return std::tolower(ch); });
  return key;
}

}  // namespace

bool TakeDialogScript(const std::string& templateName, std::vector<AUTO_ACTION>* actions) {
  auto& pending = TheScripts().pending;
  auto it = pending.find(Key(templateName));
  if (it == pending.end() || it->second.empty()) return false;
  *actions = std::move(it->second.front());
  it->second.pop_front();
  if (it->second.empty()) pending.erase(it);
  return true;
}

void RecordOpenedDialog(const std::string& templateName) {
  TheScripts().opened.push_back(templateName);
}
void RecordUnfinishedDialog(const std::string& templateName) {
  TheScripts().unfinished.push_back(templateName);
}

void ResetDialogScripts() { TheScripts() = Scripts{}; }

void QueueDialogScript(const std::string& templateName, std::vector<AUTO_ACTION> actions) {
  TheScripts().pending[Key(templateName)].push_back(std::move(actions));
}

int PendingDialogScripts() {
  int n = 0;
  for (const auto& [name, queue] : TheScripts().pending) n += static_cast<int>(queue.size());
  return n;
}

const std::vector<std::string>& UnfinishedDialogs() { return TheScripts().unfinished; }
const std::vector<std::string>& OpenedDialogs() { return TheScripts().opened; }

void RunModalLoop(ModalSession& s) {
  size_t next = 0;
  bool gaveUp = false;
  // A script acts as a user would, once the box is on the screen; without the wait its
  // actions (and grabs of the screen) would run before the window is even mapped.
  if (s.scripted && !s.done()) Toolkit().WaitUntilWindowsPainted(2000);
  while (!s.done()) {
    Toolkit().ProcessPendingEvents();
    MSG msg;
    if (PeekNext(&msg, nullptr, 0, 0, true)) {
      if (msg.message == WM_QUIT) {
        // The task is ending: close this modal level and let the outer loop see WM_QUIT.
        PostQuitMessage(static_cast<int>(msg.wParam));
        if (s.giveUp) s.giveUp();
        return;
      }
      DispatchMessage(&msg);
      continue;
    }
    if (s.scripted || Toolkit().Offscreen()) {
      if (next < s.actions.size()) {
        if (s.act) s.act(s.actions[next]);
        ++next;
        continue;
      }
      if (gaveUp) return;  // giveUp could not end it: do not hang
      gaveUp = true;
      RecordUnfinishedDialog(s.templateName);
      if (s.giveUp) s.giveUp();
      continue;
    }
    Toolkit().WaitForEvents(-1);
  }
}

bool RunDialogAction(HWND dialog, const AUTO_ACTION& action) {
  if (!FindWindow(dialog)) return false;
  if (action.kind == AUTO_CALL) {
    if (action.call) action.call(dialog);
    return true;
  }
  if (action.kind == AUTO_KEY) {
    if (action.id != VK_RETURN && action.id != VK_ESCAPE) return false;
    SendMessage(dialog, HV_DLGKEY, static_cast<WPARAM>(action.id), 0);
    return true;
  }
  HWND control = GetDlgItem(dialog, action.id);
  Window* c = FindWindow(control);
  if (!c || !c->control) return false;
  switch (action.kind) {
    case AUTO_TYPE:
      return UserTypeText(control, action.text);
    case AUTO_PICK: {
      const int found = c->control->items.findFrom(0, [&action](const ListItem& item) {
        return strcasecmp(item.text.c_str(), action.text.c_str()) == 0;
      });
      return found >= 0 && UserPickIndex(control, found);
    }
    case AUTO_PICK_INDEX:
      return UserPickIndex(control, action.index);
    case AUTO_CLICK:
      return UserClickButton(control);
    default:
      return false;
  }
}

}  // namespace user
