// Dialog controls: static texts and frames, buttons and check boxes, edit boxes, combo
// boxes of the three kinds, list boxes and the colour grids of the colour dialog. The
// state lives here; the widget only shows it and reports what the user did.
#include "platform/user/controls.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/toolkit_backend.h"
#include "platform/program_text.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

namespace user {

namespace {

constexpr int kMaxItems = 32767;
constexpr int kDefaultLimit = 30000;

struct Control {
  Window* w;
  ControlState* c;
};

Control Find(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (!w || w->kind != WindowKind::kControl || !w->control) return {nullptr, nullptr};
  return {w, w->control.get()};
}

// Win16 passes list indices in 16 bits: 0xFFFF is -1.
int IndexArg(WPARAM wParam) { return static_cast<int16_t>(wParam & 0xFFFF); }

bool IsCombo(const Control& k) { return k.c->type == ControlType::kCombo; }
DWORD ComboKind(const Control& k) { return k.w->style & CBS_TYPEMASK; }
bool HasEditField(const Control& k) {
  return k.c->type == ControlType::kEdit || (IsCombo(k) && ComboKind(k) != CBS_DROPDOWNLIST);
}
bool Sorted(const Control& k) {
  return IsCombo(k) ? (k.w->style & CBS_SORT) != 0 : (k.w->style & LBS_SORT) != 0;
}
DWORD ButtonKind(const Control& k) { return k.w->style & BS_TYPEMASK; }
bool IsCheckKind(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

void Notify(HWND hwnd, int code) {
  Window* w = FindWindow(hwnd);
  if (!w || !w->parent) return;
  SendMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(w->id),
              MAKELPARAM(static_cast<WORD>(w->handle), static_cast<WORD>(code)));
}

// Case-insensitive prefix search from after start, wrapping; -1 when nothing matches.
int FindPrefix(const ControlState& c, int start, const char* prefix, bool exact) {
  const int n = c.items.size();
  if (!prefix || n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  const size_t len = std::strlen(prefix);
  const auto matches = [prefix, len, exact](const ListItem& item) {
    return exact ? strcasecmp(item.text.c_str(), prefix) == 0
                 : strncasecmp(item.text.c_str(), prefix, len) == 0;
  };
  const int found = c.items.findFrom(start + 1, matches);
  return found >= 0 ? found : c.items.findFrom(0, matches);
}

LRESULT Insert(Control& k, int index, const char* text) {
  if (!text) return CB_ERR;
  ControlState& c = *k.c;
  const int n = c.items.size();
  if (n >= kMaxItems) return CB_ERRSPACE;
  if (index < 0 || index > n) return CB_ERR;
  c.items.insert(index, text);
  if (c.cursel >= index) ++c.cursel;
  Toolkit().SyncControlView(HandleOf(k.w));
  return index;
}

LRESULT Add(Control& k, const char* text) {
  if (!text) return CB_ERR;
  return Insert(k, Sorted(k) ? k.c->items.sortedPosition(text) : k.c->items.size(), text);
}

// The text's length in characters, as the edit field counts its positions.
int CharacterCount(const std::string& text) {
  return static_cast<int>(ProgramTextDecode(text).size());
}

// Win16's selection arguments: LOWORD the start, HIWORD the end, each 16 bits; an end of -1
// runs to the end of the text and a start of -1 selects nothing.
LRESULT SetEditSelection(Control& k, LPARAM lParam) {
  const int length = CharacterCount(k.w->text);
  const int start = static_cast<int16_t>(LOWORD(lParam));
  const int end = static_cast<int16_t>(HIWORD(lParam));
  const int to = end < 0 ? length : std::min(end, length);
  const int from = start < 0 ? to : std::min(start, to);
  k.c->selStart = from;
  k.c->selEnd = to;
  ++k.c->selRevision;
  Toolkit().SyncControlView(HandleOf(k.w));
  return TRUE;
}

LRESULT EditSelection(const Control& k) {
  return MAKELONG(static_cast<WORD>(k.c->selStart), static_cast<WORD>(k.c->selEnd));
}

void Select(Control& k, int index) {
  k.c->cursel = index;
  if (IsCombo(k)) k.w->text = index >= 0 ? k.c->items.at(index).text : "";
  Toolkit().SyncControlView(HandleOf(k.w));
}

LRESULT ListMessage(Control& k, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlState& c = *k.c;
  const int n = c.items.size();
  const int index = IndexArg(wParam);
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case CB_ADDSTRING:
      return Add(k, text);
    case CB_INSERTSTRING:
      return Insert(k, index == -1 ? n : index, text);
    case CB_DELETESTRING:
      if (index < 0 || index >= n) return CB_ERR;
      c.items.erase(index);
      if (c.cursel == index) {
        c.cursel = -1;
      } else if (c.cursel > index) {
        --c.cursel;
      }
      Toolkit().SyncControlView(HandleOf(k.w));
      return n - 1;
    case CB_GETCOUNT:
      return n;
    case CB_GETCURSEL:
      return c.cursel >= 0 ? c.cursel : CB_ERR;
    case CB_SETCURSEL:
      // -1, like an index out of range, clears the selection and answers CB_ERR.
      if (index < 0 || index >= n) {
        Select(k, -1);
        return CB_ERR;
      }
      Select(k, index);
      return index;
    case CB_GETLBTEXT: {
      // The caller's buffer holds CB_GETLBTEXTLEN + 1 bytes, as Windows assumes.
      if (index < 0 || index >= n || !lParam) return CB_ERR;
      const std::string& item = c.items.at(index).text;
      std::memcpy(reinterpret_cast<char*>(lParam), item.c_str(), item.size() + 1);
      return static_cast<LRESULT>(item.size());
    }
    case CB_GETLBTEXTLEN:
      if (index < 0 || index >= n) return CB_ERR;
      return static_cast<LRESULT>(c.items.at(index).text.size());
    case CB_FINDSTRING: {
      const int found = FindPrefix(c, index, text, false);
      return found >= 0 ? found : CB_ERR;
    }
    case CB_SELECTSTRING: {
      const int found = FindPrefix(c, index, text, false);
      if (found < 0) return CB_ERR;
      Select(k, found);
      return found;
    }
    case CB_RESETCONTENT:
      c.items.clear();
      c.cursel = -1;
      if (IsCombo(k)) k.w->text.clear();
      Toolkit().SyncControlView(HandleOf(k.w));
      return CB_OKAY;
    case CB_GETITEMDATA:
      if (index < 0 || index >= n) return CB_ERR;
      return c.items.at(index).data;
    case CB_SETITEMDATA:
      if (index < 0 || index >= n) return CB_ERR;
      c.items.at(index).data = lParam;
      return CB_OKAY;
    default:
      return 0;
  }
}

// List box messages in the combo box's terms.
UINT ListBoxToCombo(UINT message) {
  switch (message) {
    case LB_ADDSTRING:
      return CB_ADDSTRING;
    case LB_INSERTSTRING:
      return CB_INSERTSTRING;
    case LB_DELETESTRING:
      return CB_DELETESTRING;
    case LB_RESETCONTENT:
      return CB_RESETCONTENT;
    case LB_SETCURSEL:
      return CB_SETCURSEL;
    case LB_GETCURSEL:
      return CB_GETCURSEL;
    case LB_GETTEXT:
      return CB_GETLBTEXT;
    case LB_GETTEXTLEN:
      return CB_GETLBTEXTLEN;
    case LB_GETCOUNT:
      return CB_GETCOUNT;
    case LB_SELECTSTRING:
      return CB_SELECTSTRING;
    case LB_FINDSTRING:
      return CB_FINDSTRING;
    default:
      return 0;
  }
}

}  // namespace

bool ControlTypeForClass(const char* className, ControlType* type) {
  static const struct {
    const char* name;
    ControlType type;
  } kClasses[] = {{"STATIC", ControlType::kStatic},
                  {"BUTTON", ControlType::kButton},
                  {"EDIT", ControlType::kEdit},
                  {"COMBOBOX", ControlType::kCombo},
                  {"LISTBOX", ControlType::kList}};
  if (!className) return false;
  for (const auto& entry : kClasses) {
    if (strcasecmp(entry.name, className) == 0) {
      *type = entry.type;
      return true;
    }
  }
  return false;
}

bool UserTypeText(HWND hwnd, const std::string& typed) {
  Control k = Find(hwnd);
  if (!k.w || !k.w->enabled || !HasEditField(k)) return false;
  std::string text = typed.substr(0, static_cast<size_t>(k.c->limit));
  if (text == k.w->text) return true;
  k.w->text = text;
  // Typing leaves the caret after what was typed, whatever was selected before.
  k.c->selStart = k.c->selEnd = CharacterCount(text);
  Toolkit().SyncControlView(hwnd);
  if (IsCombo(k)) {
    Notify(hwnd, CBN_EDITUPDATE);
    Notify(hwnd, CBN_EDITCHANGE);
  } else {
    Notify(hwnd, EN_UPDATE);
    Notify(hwnd, EN_CHANGE);
  }
  return true;
}

bool UserPickIndex(HWND hwnd, int index) {
  Control k = Find(hwnd);
  if (!k.w || !k.w->enabled) return false;
  if (k.c->type == ControlType::kColorGrid) {
    if (index < 0 || index >= static_cast<int>(k.c->colors.size())) return false;
    k.c->cursel = index;
    Toolkit().SyncControlView(hwnd);
    Notify(hwnd, BN_CLICKED);
    return true;
  }
  if (k.c->type != ControlType::kCombo && k.c->type != ControlType::kList) return false;
  if (index < 0 || index >= k.c->items.size()) return false;
  // The program may have highlighted the entry while the edit field holds other text: the
  // pick still puts the entry there, and that is a change.
  const bool changed =
      index != k.c->cursel || (HasEditField(k) && k.w->text != k.c->items.at(index).text);
  Select(k, index);
  if (changed && (IsCombo(k) || (k.w->style & LBS_NOTIFY))) Notify(hwnd, CBN_SELCHANGE);
  return true;
}

bool UserClickButton(HWND hwnd) {
  Control k = Find(hwnd);
  if (!k.w || !k.w->enabled || k.c->type != ControlType::kButton) return false;
  switch (ButtonKind(k)) {
    case BS_AUTOCHECKBOX:
      k.c->check = k.c->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      break;
    case BS_AUTO3STATE:
      k.c->check = (k.c->check + 1) % 3;
      break;
    case BS_AUTORADIOBUTTON:
      k.c->check = BST_CHECKED;
      break;
    default:
      break;
  }
  Toolkit().SyncControlView(hwnd);
  Notify(hwnd, BN_CLICKED);
  return true;
}

LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Control k = Find(hwnd);
  if (!k.w) return 0;
  switch (message) {
    case WM_SETTEXT: {
      const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      if (IsCombo(k) && ComboKind(k) == CBS_DROPDOWNLIST) {
        const int found = FindPrefix(*k.c, -1, text, true);
        if (found < 0) return CB_ERR;
        Select(k, found);
        return TRUE;
      }
      k.w->text = text;
      Toolkit().SyncControlView(hwnd);
      if (k.c->type == ControlType::kEdit) Notify(hwnd, EN_CHANGE);
      return TRUE;
    }
    case WM_GETTEXT:
      return CopyOut(k.w->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(k.w->text.size());
    case WM_ENABLE:
      Toolkit().SyncControlView(hwnd);
      return 0;
    case HV_USERCLICK:
      UserClickButton(hwnd);
      return 0;
    case HV_USERTEXT:
      UserTypeText(hwnd, Toolkit().ControlText(hwnd));
      return 0;
    case HV_USERPICK:
      UserPickIndex(hwnd, static_cast<int>(wParam));
      return 0;
    default:
      break;
  }
  switch (k.c->type) {
    case ControlType::kButton:
      if (message == BM_GETCHECK) return IsCheckKind(ButtonKind(k)) ? k.c->check : 0;
      if (message == BM_SETCHECK) {
        if (IsCheckKind(ButtonKind(k))) {
          k.c->check =
              static_cast<int>(wParam) > BST_INDETERMINATE ? BST_CHECKED : static_cast<int>(wParam);
          Toolkit().SyncControlView(hwnd);
        }
        return 0;
      }
      if (message == BM_GETSTATE) return k.c->check | (GetFocus() == hwnd ? 0x0008 : 0);
      return 0;
    case ControlType::kEdit:
      if (message == EM_LIMITTEXT) {
        k.c->limit =
            wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)) : kDefaultLimit;
        Toolkit().SyncControlView(hwnd);
        return 0;
      }
      if (message == EM_SETSEL) return SetEditSelection(k, lParam);
      if (message == EM_GETSEL) return EditSelection(k);
      return 0;
    case ControlType::kCombo:
      if (message == CB_LIMITTEXT) {
        k.c->limit =
            wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)) : kDefaultLimit;
        Toolkit().SyncControlView(hwnd);
        return TRUE;
      }
      if (message == CB_SHOWDROPDOWN) return TRUE;
      if (message == CB_SETEDITSEL) return HasEditField(k) ? SetEditSelection(k, lParam) : CB_ERR;
      if (message == CB_GETEDITSEL) return HasEditField(k) ? EditSelection(k) : CB_ERR;
      if (message >= CB_ADDSTRING && message <= CB_SETITEMDATA)
        return ListMessage(k, message, wParam, lParam);
      return 0;
    case ControlType::kList:
      if (UINT m = ListBoxToCombo(message)) return ListMessage(k, m, wParam, lParam);
      return 0;
    default:
      return 0;
  }
}

namespace {

ControlState* ColorGrid(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return w && w->control && w->control->type == ControlType::kColorGrid ? w->control.get()
                                                                        : nullptr;
}

}  // namespace

void MakeColorGrid(HWND control, const COLORREF* colors, int count, int columns) {
  Window* w = FindWindow(control);
  if (!w || !w->control) return;
  w->control->type = ControlType::kColorGrid;
  w->control->colors.assign(colors, colors + count);
  w->control->columns = columns;
}

std::vector<COLORREF> ColorGridColors(HWND control) {
  const ControlState* grid = ColorGrid(control);
  return grid ? grid->colors : std::vector<COLORREF>();
}

int ColorGridSelection(HWND control) {
  const ControlState* grid = ColorGrid(control);
  return grid ? grid->cursel : -1;
}

void SelectColorGridCell(HWND control, int index) {
  if (ControlState* grid = ColorGrid(control)) {
    grid->cursel = index;
    Toolkit().SyncControlView(control);
  }
}

}  // namespace user

BOOL SetListItemShownText(HWND control, int index, LPCSTR shown) {
  user::Control k = user::Find(control);
  if (!k.w || (k.c->type != user::ControlType::kCombo && k.c->type != user::ControlType::kList))
    return FALSE;
  if (index < 0 || index >= k.c->items.size()) return FALSE;
  k.c->items.setShown(index, shown ? shown : "");
  Toolkit().SyncControlView(control);
  return TRUE;
}

int GetListItemShownText(HWND control, int index, LPSTR buf, int size) {
  user::Control k = user::Find(control);
  if (!k.w || (k.c->type != user::ControlType::kCombo && k.c->type != user::ControlType::kList))
    return -1;
  if (index < 0 || index >= k.c->items.size() || !buf || size <= 0) return -1;
  const user::ListItem& item = k.c->items.at(index);
  const std::string& shown = item.shown.empty() ? item.text : item.shown;
  const size_t kept = ProgramTextFit(shown, static_cast<size_t>(size - 1));
  std::memcpy(buf, shown.data(), kept);
  buf[kept] = '\0';
  return static_cast<int>(kept);
}
