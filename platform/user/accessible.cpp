// The items windows publish for assistive technology. The layer keeps the last list of each
// window and tells the back end only what differs, so a window may publish after every paint.
#include <cstdlib>
#include <map>

#include "platform/backend/toolkit_backend.h"
#include "platform/translation.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_state.h"
#include "platform/user/window_table.h"
#include "platform/win_accessible.h"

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
  if (changed) Toolkit().AccessibleItemsChanged(hwnd, change);
  return TRUE;
}

namespace user {
namespace {

// "Last Day of DST " reads "Last Day of DST".
std::string LabelText(const Window& label) {
  std::string text = (label.style & SS_NOPREFIX) ? label.text : WithoutMarkers(label.text);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool IsTextLabel(const Window& w) {
  if (!w.control || w.control->type != ControlType::kStatic || w.text.empty()) return false;
  const DWORD kind = w.style & SS_TYPEMASK;
  return kind < SS_BLACKRECT || kind > SS_WHITEFRAME;
}

bool IsFrame(const Window& w) {
  if (!w.control) return false;
  const DWORD kind = w.style & SS_TYPEMASK;
  return w.control->type == ControlType::kStatic && kind >= SS_BLACKFRAME && kind <= SS_WHITEFRAME;
}

bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

// A control in a framed section of its dialog, with no label of its own, is named by the
// section's title (the text on the frame's top edge) and by its column's heading (the text
// in the section that stands under or over it): "First Day of DST: Month".
std::string SectionLabelOf(const Window& control, const std::vector<HWND>& items) {
  const Window* frame = nullptr;
  for (HWND item : items) {
    const Window* w = FindWindow(item);
    if (w && IsFrame(*w) && control.x >= w->x && control.x + control.width <= w->x + w->width &&
        control.y >= w->y && control.y < w->y + w->height) {
      frame = w;
    }
  }
  if (!frame) return {};
  std::string title, column;
  int columnDistance = 0;
  for (HWND item : items) {
    const Window* w = FindWindow(item);
    if (!w || !IsTextLabel(*w) ||
        !Overlap(w->x, w->x + w->width, frame->x, frame->x + frame->width)) {
      continue;
    }
    if (w->y <= frame->y && w->y + w->height > frame->y) {
      title = LabelText(*w);
    } else if (w->y > frame->y && w->y < frame->y + frame->height &&
               Overlap(w->x, w->x + w->width, control.x, control.x + control.width) &&
               w->x <= control.x + control.width / 2) {
      const int distance = std::abs(w->y - control.y);
      if (column.empty() || distance < columnDistance) {
        column = LabelText(*w);
        columnDistance = distance;
      }
    }
  }
  if (title.empty() || column.empty()) return title + column;
  return title + ": " + column;
}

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
  w->accessibleName = name ? TranslateText(name) : "";
  Toolkit().SyncControlView(control);
  return TRUE;
}

namespace user {

const std::vector<AccessibleItem>& AccessibleItemsOf(HWND hwnd) {
  static const std::vector<AccessibleItem> kNone;
  const Published* p = PublishedOf(hwnd);
  return p ? p->items : kNone;
}

int AccessibleFocusOf(HWND hwnd) {
  const Published* p = PublishedOf(hwnd);
  return p ? p->focused : -1;
}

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
  if (!before || !IsTextLabel(*before)) return SectionLabelOf(*w, order);
  return (before->style & SS_NOPREFIX) ? before->text : WithoutMarkers(before->text);
}

}  // namespace user
