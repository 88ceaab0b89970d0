// The layer's side of the back-end interface: the registered back end, what it may read of
// windows, controls and menus, and its reports of what the user did, queued as messages for
// the layer's own dispatch.
#include "platform/user/toolkit_host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/user/controls.h"
#include "platform/user/menu_table.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

namespace user {
namespace {

// Answers the back end from the window records and turns most of its reports into posted messages,
// so that window procedures run later from the message loop and not inside a back-end callback.
// Windows are looked up by handle on each call, because one may be gone by the time a report about
// it arrives.
class LayerHost final : public ToolkitHost {
 public:
  // The enabled flag of the top-level window decides for the controls inside it as well; a
  // control's own flag is not looked at here.
  bool AcceptsInput(HWND hwnd) override {
    Window* top = TopLevelOf(FindWindow(hwnd));
    return top && top->enabled;
  }

  // The pixels are the surface's own storage, so the pointer is good only until the surface is
  // resized or the window is freed.
  WindowPixels PixelsOf(HWND hwnd) override {
    Window* w = FindWindow(hwnd);
    if (!w || w->surface.pixels.empty()) return {};
    return {w->surface.pixels.data(), w->surface.width, w->surface.height, w->pixelRatio};
  }

  bool ReadControl(HWND control, ControlSnapshot* snapshot) override {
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
    // The items are not part of the snapshot, only their revision; ForEachControlItem hands out
    // the texts.
    snapshot->itemsRevision = c.items.revision();
    snapshot->selStart = c.selStart;
    snapshot->selEnd = c.selEnd;
    snapshot->selRevision = c.selRevision;
    snapshot->colors = c.colors;
    snapshot->columns = c.columns;
    return true;
  }

  void ForEachControlItem(HWND control,
                          const std::function<void(const std::string&)>& visit) override {
    Window* w = FindWindow(control);
    if (!w || !w->control) return;
    w->control->items.forEach(
        [&visit](const ListItem& item) { visit(item.shown.empty() ? item.text : item.shown); });
  }

  // Points at the menu's own list, so it must not be kept past a change to the menu or its
  // destruction.
  const std::vector<MenuItem>* MenuItems(HMENU menu) override {
    Menu* m = FindMenu(menu);
    return m ? &m->items : nullptr;
  }

  HWND MenuOwner(HMENU menu) override { return user::MenuOwner(menu); }

  const std::vector<AccessibleItem>& AccessibleItemsOf(HWND hwnd) override {
    return user::AccessibleItemsOf(hwnd);
  }

  int AccessibleFocusOf(HWND hwnd) override { return user::AccessibleFocusOf(hwnd); }

  std::string AccessibleLabelOf(HWND control) override { return user::AccessibleLabelOf(control); }

  void MouseInput(HWND hwnd, UINT message, WPARAM keyState, int x, int y) override {
    if (AcceptsInput(hwnd)) PostMessage(hwnd, message, keyState, MAKELPARAM(x, y));
  }

  void KeyInput(HWND hwnd, int virtualKey, bool repeated) override {
    // In WM_KEYDOWN the low word of lParam is the repeat count and bit 30 tells that the key was
    // already down: a first press sends 1, a repeated one 0x40000001.
    constexpr LPARAM kPreviouslyDown = LPARAM{1} << 30;
    const LPARAM lParam = 1 | (repeated ? kPreviouslyDown : 0);
    if (AcceptsInput(hwnd)) {
      PostMessage(hwnd, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), lParam);
    }
  }

  // Posted for a disabled window too: the real window has already changed, and the record has to
  // follow it.
  void NativeResized(HWND hwnd) override { PostMessage(hwnd, HV_USERRESIZE, 0, 0); }
  void NativeMoved(HWND hwnd) override { PostMessage(hwnd, HV_USERMOVE, 0, 0); }

  void CloseRequested(HWND hwnd) override {
    // The window manager's close button is a system command; the program decides.
    if (AcceptsInput(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  }

  void DialogKeyPressed(HWND dialog, int virtualKey) override {
    PostMessage(dialog, HV_DLGKEY, static_cast<WPARAM>(virtualKey), 0);
  }

  void ControlTextEdited(HWND control) override {
    if (AcceptsInput(control)) PostMessage(control, HV_USERTEXT, 0, 0);
  }

  void ControlItemPicked(HWND control, int index) override {
    PostMessage(control, HV_USERPICK, static_cast<WPARAM>(index), 0);
  }

  void ControlClicked(HWND control) override {
    if (AcceptsInput(control)) PostMessage(control, HV_USERCLICK, 0, 0);
  }

  // Written at once and not queued, so GetFocus is right straight after the report. It sets only
  // the record; SetFocus would call back into the toolkit.
  void FocusMoved(HWND control) override { SetFocusRecord(control); }

  // An lParam of 0 is what tells a menu command from a control's notification in WM_COMMAND.
  void MenuItemChosen(HWND owner, UINT id) override {
    Window* w = FindWindow(owner);
    if (w && w->enabled) PostMessage(owner, WM_COMMAND, id, 0);
  }

  // Only marks the timer as expired; NextExpiredTimer makes the message later. A key whose timer
  // was killed meanwhile is ignored.
  void TimerExpired(int key) override { user::TimerExpired(key); }
};

// Not owned: the back end must outlive its registration.
ToolkitBackend* registered = nullptr;

}  // namespace

ToolkitHost& WindowLayerHost() {
  static LayerHost host;
  return host;
}

}  // namespace user

// The old back end is dropped before the new one connects, so a call to Toolkit() from within
// Connect aborts instead of reaching the old one. Null only unregisters.
void RegisterToolkitBackend(ToolkitBackend* backend) {
  user::registered = nullptr;
  if (!backend) return;
  backend->Connect(&user::WindowLayerHost());
  user::registered = backend;
}

// Ends the program when nothing is registered, so callers can use the reference without a check.
ToolkitBackend& Toolkit() {
  if (!user::registered) {
    fputs("horivan: no toolkit back end is registered\n", stderr);
    abort();
  }
  return *user::registered;
}
