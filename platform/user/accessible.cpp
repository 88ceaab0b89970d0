// The items windows publish for assistive technology. The layer keeps the last list of each
// window and tells the back end only what differs, so a window may publish after every paint.
#include "platform/win_accessible.h"

#include <cstring>
#include <map>

#include "platform/program_text.h"
#include "platform/user/backend.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_state.h"
#include "platform/user/window_table.h"

namespace {

struct Published {
  std::vector<user::AccessibleItem> items;
  int focused = -1;
};

std::map<HWND, Published>& Table() {
  static std::map<HWND, Published> table;
  return table;
}

// The lists of destroyed windows go at the next publication.
void ForgetDestroyedWindows() {
  for (auto it = Table().begin(); it != Table().end();) {
    it = user::FindWindow(it->first) ? std::next(it) : Table().erase(it);
  }
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

const Published* PublishedOf(HWND hwnd) {
  if (!user::FindWindow(hwnd)) return nullptr;
  auto it = Table().find(hwnd);
  return it == Table().end() ? nullptr : &it->second;
}

// "&Time:" reads "Time:", "&&" stays one '&'.
std::string WithoutMarkers(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace

BOOL SetAccessibleItems(HWND hwnd, const ACCESSIBLEITEM* items, int count, int focused) {
  if (!user::FindWindow(hwnd) || count < 0 || count > MAX_ACCESSIBLE_ITEMS ||
      (count > 0 && !items) || focused < -1 || focused >= count) {
    return FALSE;
  }
  ForgetDestroyedWindows();
  Published& p = Table()[hwnd];
  user::AccessibleChange change;
  change.oldCount = static_cast<int>(p.items.size());
  change.newCount = count;
  change.oldFocus = p.focused;
  change.focusMoved = p.focused != focused;
  std::vector<user::AccessibleItem> next(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    next[i].name = items[i].name ? items[i].name : "";
    next[i].rect = items[i].rect;
    if (i < change.oldCount) {
      if (next[i].name != p.items[i].name) change.renamed.push_back(i);
      if (!SameRect(next[i].rect, p.items[i].rect)) change.moved.push_back(i);
    }
  }
  const bool changed = change.focusMoved || change.oldCount != count || !change.renamed.empty() ||
                       !change.moved.empty();
  p.items.swap(next);
  p.focused = focused;
  if (changed) user::NativeBackend().AccessibleItemsChanged(hwnd, change);
  return TRUE;
}

int GetAccessibleItemCount(HWND hwnd) {
  const Published* p = PublishedOf(hwnd);
  return p ? static_cast<int>(p->items.size()) : 0;
}

int GetAccessibleFocus(HWND hwnd) {
  const Published* p = PublishedOf(hwnd);
  return p ? p->focused : -1;
}

BOOL GetAccessibleItem(HWND hwnd, int index, char* name, int size, LPRECT rect) {
  const Published* p = PublishedOf(hwnd);
  if (!p || index < 0 || index >= static_cast<int>(p->items.size())) return FALSE;
  const user::AccessibleItem& item = p->items[index];
  if (name && size > 0) {
    const size_t n = ProgramTextFit(item.name, static_cast<size_t>(size) - 1);
    std::memcpy(name, item.name.data(), n);
    name[n] = '\0';
  }
  if (rect) *rect = item.rect;
  return TRUE;
}

namespace user {
namespace {

Window* NameableControl(HWND control) {
  Window* w = FindWindow(control);
  if (!w || w->kind != WindowKind::kControl || !w->control) return nullptr;
  const ControlType type = w->control->type;
  return type == ControlType::kEdit || type == ControlType::kList || type == ControlType::kCombo
             ? w
             : nullptr;
}

}  // namespace
}  // namespace user

BOOL SetAccessibleName(HWND control, LPCSTR name) {
  user::Window* w = user::NameableControl(control);
  if (!w) return FALSE;
  w->accessibleName = name ? name : "";
  user::NativeBackend().SyncControlView(control);
  return TRUE;
}

namespace user {

const std::vector<AccessibleItem>& AccessibleItemsOf(HWND hwnd) {
  static const std::vector<AccessibleItem> kNone;
  const Published* p = PublishedOf(hwnd);
  return p ? p->items : kNone;
}

int AccessibleFocusOf(HWND hwnd) { return GetAccessibleFocus(hwnd); }

std::string AccessibleLabelOf(HWND control) {
  Window* w = NameableControl(control);
  if (!w) return {};
  if (!w->accessibleName.empty()) return w->accessibleName;
  Window* dialog = FindWindow(w->parent);
  if (!dialog || !dialog->dialog) return {};
  const std::vector<HWND>& order = dialog->dialog->items;  // the template's order
  const Window* before = nullptr;
  for (HWND item : order) {
    if (item == control) break;
    before = FindWindow(item);
  }
  if (!before || !before->control || before->control->type != ControlType::kStatic) return {};
  return (before->style & SS_NOPREFIX) ? before->text : WithoutMarkers(before->text);
}

}  // namespace user
