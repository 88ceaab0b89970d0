// Modal dialogs from the program's templates: positions and sizes in dialog units of the
// dialog font (grown where the style needs more room for a text than the template gave it),
// items in template order (the tab order), the default push button, and the dialog-level
// calls on their controls.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "platform/translation.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_state.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

namespace user {

namespace {

DialogState* DialogOf(HWND hdlg) {
  Window* w = FindWindow(hdlg);
  return w && w->kind == WindowKind::kDialog ? w->dialog.get() : nullptr;
}

// A drop-down combo box is as high as its closed box, an edit line in its frame; the
// template's height is that of the list it drops.
constexpr int kClosedComboUnits = 12;
// A box of two lines or more (8 units each) wraps its text.
constexpr int kTwoLineUnits = 16;
// The frame and margins of the old system's edit boxes took an average character.
constexpr int kEditFrameUnits = 4;

int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

bool IsDropDownCombo(const Window& c) {
  return c.control->type == ControlType::kCombo && (c.style & CBS_TYPEMASK) != CBS_SIMPLE;
}

bool HasEditField(const Window& c) {
  return c.control->type == ControlType::kEdit ||
         (c.control->type == ControlType::kCombo && (c.style & CBS_TYPEMASK) != CBS_DROPDOWNLIST);
}

bool WrapsText(const Window& c) {
  const DWORD kind = c.style & SS_TYPEMASK;
  return c.control->type == ControlType::kStatic && kind <= SS_RIGHT &&
         c.control->units.cy >= kTwoLineUnits;
}

int HeightUnits(const Window& c) {
  const int cy = c.control->units.cy;
  return IsDropDownCombo(c) ? std::min(cy, kClosedComboUnits) : cy;
}

struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Placement&) const = default;
};

Placement ControlPlacement(const Window& c, int baseX, int baseY) {
  const UnitRect& u = c.control->units;
  return {u.x * baseX / 4, u.y * baseY / 8, std::max(0, u.cx * baseX / 4),
          std::max(0, HeightUnits(c) * baseY / 8)};
}

void PlaceControl(Window* c, const Placement& p) {
  c->x = p.x;
  c->y = p.y;
  c->width = c->clientWidth = p.width;
  c->height = c->clientHeight = p.height;
}

Placement DialogPlacement(const DialogState& d) {
  const int frame = GetSystemMetrics(SM_CXFRAME);
  const int clientHeight = std::max(0, d.units.cy * d.baseY / 8);
  return {d.originX + d.units.x * d.baseX / 4 - frame,
          d.originY + d.units.y * d.baseY / 8 - frame - GetSystemMetrics(SM_CYCAPTION),
          std::max(0, d.units.cx * d.baseX / 4), clientHeight};
}

void PlaceDialog(Window* w, const Placement& p) {
  w->x = p.x;
  w->y = p.y;
  w->clientWidth = p.width;
  w->clientHeight = p.height;
  w->width = OuterWidthFor(p.width);
  w->height = p.height + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
}

Window* NewControl(HWND dialog, const RES_DLGITEM& item, const DialogState& d, bool showAll) {
  ControlType type = ControlType::kStatic;
  const bool known = ControlTypeForClass(item.className, &type);
  Window* c = NewWindow();
  if (!c) return nullptr;
  c->kind = WindowKind::kControl;
  c->proc = ControlProc;
  c->className = known ? item.className : "STATIC";
  c->text = item.text ? TranslateText(item.text) : "";
  c->style = item.style;
  c->parent = dialog;
  c->id = item.id;
  c->visible = showAll || (item.style & WS_VISIBLE);
  c->enabled = !(item.style & WS_DISABLED);
  c->control = std::make_unique<ControlState>();
  c->control->type = type;
  c->control->units = {item.x, item.y, item.cx, item.cy};
  PlaceControl(c, ControlPlacement(*c, d.baseX, d.baseY));
  return c;
}

// The controls a user sees: shown, and starting inside the dialog's area (templates keep
// controls the program needs but never shows beyond its edges).
std::vector<Window*> ControlsInView(const DialogState& d) {
  std::vector<Window*> shown;
  for (HWND h : d.items) {
    Window* c = FindWindow(h);
    if (!c || !c->control || !c->visible) continue;
    const UnitRect& u = c->control->units;
    if (u.x < d.units.cx && u.y < d.units.cy) shown.push_back(c);
  }
  return shown;
}

// What a control needs for its text at these base units: wrapped within its width where it
// wraps, on one line otherwise; an edit keeps the room for typing the template gave it.
void TextNeeds(const Window& c, int fontBaseX, int baseX, int baseY, int* width, int* height) {
  const UnitRect& u = c.control->units;
  const int typedRoom = HasEditField(c) ? std::max(0, (u.cx - kEditFrameUnits) * fontBaseX / 4) : 0;
  Toolkit().ControlTextSize(HandleOf(&c), WrapsText(c) ? u.cx * baseX / 4 : 0,
                            HeightUnits(c) * baseY / 8, typedRoom, width, height);
}

// Base units at which every control in view shows its text whole: the font's, or more where
// the style's frames, arrows and indicators leave a box too little room for its text. The
// room across can depend on a box's height (a combo box's arrow) and a wrapping text's height
// on its width; each pass only grows the units, so they settle within a few.
void FitBaseUnits(DialogState* d) {
  constexpr int kMaxPasses = 8;
  const std::vector<Window*> shown = ControlsInView(*d);
  const int fontBaseX = d->baseX;
  int baseX = d->baseX, baseY = d->baseY;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    const int startX = baseX, startY = baseY;
    for (const Window* c : shown) {
      int width = 0, height = 0;
      TextNeeds(*c, fontBaseX, baseX, baseY, &width, &height);
      baseY = std::max(baseY, CeilDiv(8 * height, HeightUnits(*c)));
    }
    for (const Window* c : shown) {
      if (WrapsText(*c)) continue;
      int width = 0, height = 0;
      TextNeeds(*c, fontBaseX, baseX, baseY, &width, &height);
      baseX = std::max(baseX, CeilDiv(4 * width, c->control->units.cx));
    }
    if (baseX == startX && baseY == startY) break;
  }
  d->baseX = baseX;
  d->baseY = baseY;
}

// Lays the dialog out again at the base units that fit its texts. What the procedure placed
// itself stays where it put it.
void FitDialogToText(HWND hdlg, DialogState* d) {
  const int oldX = d->baseX, oldY = d->baseY;
  const Placement oldDialog = DialogPlacement(*d);
  FitBaseUnits(d);
  if (d->baseX == oldX && d->baseY == oldY) return;
  for (HWND h : d->items) {
    Window* c = FindWindow(h);
    if (!c || !c->control) continue;
    const Placement was{c->x, c->y, c->width, c->height};
    if (was != ControlPlacement(*c, oldX, oldY)) continue;
    PlaceControl(c, ControlPlacement(*c, d->baseX, d->baseY));
    Toolkit().SyncControlView(h);
  }
  Window* w = FindWindow(hdlg);
  if (!w || Placement{w->x, w->y, w->clientWidth, w->clientHeight} != oldDialog) return;
  PlaceDialog(w, DialogPlacement(*d));
  ApplyNativeGeometry(hdlg, 0, 0);
}

// The control the focus goes to first: the first enabled, visible tab stop.
HWND FirstTabStop(const DialogState& d) {
  for (HWND h : d.items) {
    Window* c = FindWindow(h);
    if (c && c->visible && c->enabled && (c->style & WS_TABSTOP)) return h;
  }
  return d.items.empty() ? nullptr : d.items.front();
}

}  // namespace

HWND CreateDialogFromTemplate(const RES_DIALOG* tmpl, HWND owner, DLGPROC proc) {
  if (!tmpl || !Toolkit().Start()) return nullptr;
  Window* w = NewWindow();
  if (!w) return nullptr;
  const HWND hdlg = HandleOf(w);
  w->kind = WindowKind::kDialog;
  w->proc = DialogWindowProc;
  w->className = "#32770";
  w->text = tmpl->caption ? TranslateText(tmpl->caption) : "";
  w->style = tmpl->style & ~WS_VISIBLE;
  w->parent = owner;
  w->dialog = std::make_unique<DialogState>();
  DialogState& d = *w->dialog;
  d.proc = proc;
  d.templateName = tmpl->name ? tmpl->name : "";
  d.fontFace = tmpl->fontFace ? tmpl->fontFace : "";
  d.fontPoints = tmpl->fontPoints;
  Toolkit().DialogBaseUnits(tmpl->fontFace, tmpl->fontPoints, &d.baseX, &d.baseY);
  d.units = {tmpl->x, tmpl->y, tmpl->cx, tmpl->cy};
  // Template positions count from the owner's client area.
  if (owner && !(tmpl->style & DS_ABSALIGN)) ClientOrigin(owner, &d.originX, &d.originY);
  PlaceDialog(w, DialogPlacement(d));
  CreateNativeWindow(hdlg);
  ApplyNativeGeometry(hdlg, 0, 0);

  // Templates written without WS_VISIBLE on any item show them all.
  bool anyVisible = false;
  for (int i = 0; tmpl->items && i < tmpl->count; ++i)
    anyVisible |= (tmpl->items[i].style & WS_VISIBLE) != 0;
  for (int i = 0; tmpl->items && i < tmpl->count; ++i) {
    const RES_DLGITEM& item = tmpl->items[i];
    Window* c = NewControl(hdlg, item, d, !anyVisible);
    if (!c) break;
    d.items.push_back(HandleOf(c));
    if (c->control->type == ControlType::kButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      d.defaultId = item.id;
  }
  return hdlg;
}

void CreateControlViews(HWND dialog) {
  DialogState* d = DialogOf(dialog);
  if (!d) return;
  for (HWND h : d->items) {
    Window* c = FindWindow(h);
    if (!c || !c->control) continue;
    NativeControl native;
    native.dialog = dialog;
    native.type = c->control->type;
    native.style = c->style;
    native.fontFace = d->fontFace;
    native.fontPoints = d->fontPoints;
    Toolkit().CreateControlView(h, native);
  }
}

LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* d = DialogOf(hwnd);
  if (!d) return 0;
  if (message == HV_DLGKEY) {
    int id = IDCANCEL;
    if (wParam == VK_RETURN) {
      id = d->defaultId;
      Window* focus = FindWindow(GetFocus());
      if (focus && focus->parent == hwnd && focus->control &&
          focus->control->type == ControlType::kButton &&
          (focus->style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON) {
        id = focus->id;
      }
    }
    HWND control = GetDlgItem(hwnd, id);
    if (control && !IsWindowEnabled(control)) return 0;
    SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(id),
                MAKELPARAM(static_cast<WORD>(HandleValue(control)), BN_CLICKED));
    return 0;
  }
  const BOOL handled = d->proc ? d->proc(hwnd, message, wParam, lParam) : FALSE;
  if (message == WM_INITDIALOG || handled || !FindWindow(hwnd)) return handled;
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) return 0;
      [[fallthrough]];
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      PostMessage(hwnd, WM_COMMAND, IDCANCEL,
                  MAKELPARAM(static_cast<WORD>(HandleValue(cancel)), BN_CLICKED));
      return 0;
    }
    case WM_COMMAND:
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

int RunDialog(HWND hdlg, HWND owner, LPARAM initParam) {
  DialogState* d = DialogOf(hdlg);
  if (!d) return -1;
  ModalSession session;
  session.templateName = d->templateName;
  session.scripted = TakeDialogScript(d->templateName, &session.actions);
  RecordOpenedDialog(d->templateName);
  const bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);

  HWND first = FirstTabStop(*d);
  const LRESULT focusFirst =
      SendMessage(hdlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
  d = DialogOf(hdlg);
  if (d && !d->ended) {
    FitDialogToText(hdlg, d);
    if (focusFirst && first) SetFocus(first);
    Toolkit().SetModal(hdlg, true);
    ShowWindow(hdlg, SW_SHOW);
    // A widget takes the focus only once it is shown.
    if (user::Window* focus = FindWindow(GetFocus()); focus && focus->parent == hdlg)
      Toolkit().FocusView(GetFocus());
    session.done = [hdlg] {
      DialogState* s = DialogOf(hdlg);
      return !s || s->ended;
    };
    session.act = [hdlg](const AUTO_ACTION& a) { return RunDialogAction(hdlg, a); };
    session.giveUp = [hdlg] {
      SendMessage(hdlg, HV_DLGKEY, VK_ESCAPE, 0);
      if (DialogOf(hdlg) && !DialogOf(hdlg)->ended) EndDialog(hdlg, -1);
    };
    RunModalLoop(session);
  }
  d = DialogOf(hdlg);
  const int result = d ? d->result : -1;
  if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  DestroyWindow(hdlg);
  if (owner) Toolkit().ActivateWindow(owner);
  return result;
}

}  // namespace user

using user::DialogOf;
using user::FindWindow;

int DialogBoxParam(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) {
  if (!templateName || IS_INTRESOURCE(templateName)) return -1;
  const RES_DIALOG* tmpl = FindDialogResource(templateName);
  if (!tmpl || (owner && !FindWindow(owner))) return -1;
  // A control as owner stands for its dialog or window.
  if (owner) owner = user::HandleOf(user::TopLevelOf(FindWindow(owner)));
  HWND hdlg = user::CreateDialogFromTemplate(tmpl, owner, proc);
  if (!hdlg) return -1;
  user::CreateControlViews(hdlg);
  return user::RunDialog(hdlg, owner, initParam);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

BOOL EndDialog(HWND hdlg, int result) {
  user::DialogState* d = DialogOf(hdlg);
  if (!d) return FALSE;
  d->ended = true;
  d->result = result;
  Toolkit().WakeUp();
  return TRUE;
}

HWND GetDlgItem(HWND hdlg, int id) {
  user::DialogState* d = DialogOf(hdlg);
  if (!d) return nullptr;
  for (HWND h : d->items) {
    user::Window* c = FindWindow(h);
    if (c && c->id == id) return h;
  }
  return nullptr;
}

BOOL SetDlgItemText(HWND hdlg, int id, LPCSTR text) {
  HWND control = GetDlgItem(hdlg, id);
  return control ? SetWindowText(control, text) : FALSE;
}

int GetDlgItemText(HWND hdlg, int id, LPSTR buf, int size) {
  HWND control = GetDlgItem(hdlg, id);
  if (!control) {
    if (buf && size > 0) buf[0] = '\0';
    return 0;
  }
  return GetWindowText(control, buf, size);
}

BOOL SetDlgItemInt(HWND hdlg, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  } else {
    std::snprintf(text, sizeof text, "%u", value);
  }
  return SetDlgItemText(hdlg, id, text);
}

UINT GetDlgItemInt(HWND hdlg, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  char text[64];
  if (!GetDlgItemText(hdlg, id, text, sizeof text)) return 0;
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > 0xFFFFFFFFLL) return 0;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  if (negative) value = -value;
  if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : value > 0xFFFFFFFFLL) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND hdlg, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(hdlg, id);
  return control ? SendMessage(control, message, wParam, lParam) : 0;
}

UINT IsDlgButtonChecked(HWND hdlg, int id) {
  HWND control = GetDlgItem(hdlg, id);
  return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL MapDialogRect(HWND hdlg, RECT* rect) {
  user::DialogState* d = DialogOf(hdlg);
  if (!d || !rect) return FALSE;
  rect->left = static_cast<int16_t>(rect->left * d->baseX / 4);
  rect->right = static_cast<int16_t>(rect->right * d->baseX / 4);
  rect->top = static_cast<int16_t>(rect->top * d->baseY / 8);
  rect->bottom = static_cast<int16_t>(rect->bottom * d->baseY / 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  if (!Toolkit().Start()) return MAKELONG(8, 16);
  int x = 8, y = 16;
  Toolkit().DialogBaseUnits(nullptr, 0, &x, &y);
  return MAKELONG(x, y);
}
