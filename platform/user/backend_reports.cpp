// The layer's side of the back-end interface: what the back end may read of windows,
// controls and menus, and the reports of what the user did, queued as messages for the
// layer's own dispatch.
#include "platform/user/backend.h"
#include "platform/user/controls.h"
#include "platform/user/menu_table.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

namespace user {

bool AcceptsInput(HWND hwnd) {
  Window* top = TopLevelOf(FindWindow(hwnd));
  return top && top->enabled;
}

WindowPixels PixelsOf(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (!w || w->surface.pixels.empty()) return {};
  return {w->surface.pixels.data(), w->surface.width, w->surface.height, w->pixelRatio};
}

bool ReadControl(HWND control, ControlSnapshot* snapshot) {
  Window* w = FindWindow(control);
  if (!w || !w->control) return false;
  const ControlState& c = *w->control;
  snapshot->type = c.type;
  snapshot->style = w->style;
  snapshot->text = w->text;
  snapshot->x = w->x;
  snapshot->y = w->y;
  snapshot->width = w->width;
  snapshot->height = w->height;
  snapshot->visible = w->visible;
  snapshot->enabled = w->enabled;
  snapshot->check = c.check;
  snapshot->limit = c.limit;
  snapshot->cursel = c.cursel;
  snapshot->itemsRevision = c.items.revision();
  snapshot->selStart = c.selStart;
  snapshot->selEnd = c.selEnd;
  snapshot->selRevision = c.selRevision;
  snapshot->colors = c.colors;
  snapshot->columns = c.columns;
  return true;
}

void ForEachControlItem(HWND control, const std::function<void(const std::string&)>& visit) {
  Window* w = FindWindow(control);
  if (!w || !w->control) return;
  w->control->items.forEach(
      [&visit](const ListItem& item) { visit(item.shown.empty() ? item.text : item.shown); });
}

const std::vector<MenuItem>* MenuItems(HMENU menu) {
  Menu* m = FindMenu(menu);
  return m ? &m->items : nullptr;
}

void MouseInput(HWND hwnd, UINT message, WPARAM keyState, int x, int y) {
  if (AcceptsInput(hwnd)) PostMessage(hwnd, message, keyState, MAKELPARAM(x, y));
}

void KeyInput(HWND hwnd, int virtualKey, bool repeated) {
  constexpr LPARAM kPreviouslyDown = LPARAM{1} << 30;
  const LPARAM lParam = 1 | (repeated ? kPreviouslyDown : 0);
  if (AcceptsInput(hwnd)) PostMessage(hwnd, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), lParam);
}

void NativeResized(HWND hwnd) { PostMessage(hwnd, HV_USERRESIZE, 0, 0); }
void NativeMoved(HWND hwnd) { PostMessage(hwnd, HV_USERMOVE, 0, 0); }

void CloseRequested(HWND hwnd) {
  // The window manager's close button is a system command; the program decides.
  if (AcceptsInput(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogKeyPressed(HWND dialog, int virtualKey) {
  PostMessage(dialog, HV_DLGKEY, static_cast<WPARAM>(virtualKey), 0);
}

void ControlTextEdited(HWND control) {
  if (AcceptsInput(control)) PostMessage(control, HV_USERTEXT, 0, 0);
}

void ControlItemPicked(HWND control, int index) {
  PostMessage(control, HV_USERPICK, static_cast<WPARAM>(index), 0);
}

void ControlClicked(HWND control) {
  if (AcceptsInput(control)) PostMessage(control, HV_USERCLICK, 0, 0);
}

void FocusMoved(HWND control) { SetFocusRecord(control); }

void MenuItemChosen(HWND owner, UINT id) {
  Window* w = FindWindow(owner);
  if (w && w->enabled) PostMessage(owner, WM_COMMAND, id, 0);
}

}  // namespace user
