// Modal dialogs from the program's templates: positions and sizes in dialog units of the
// dialog font, items in template order (the tab order), the default push button, and the
// dialog-level calls on their controls.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/user/backend.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_state.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

using user::NativeBackend;

namespace user {

namespace {

DialogState* DialogOf(HWND hdlg) {
  Window* w = FindWindow(hdlg);
  return w && w->kind == WindowKind::kDialog ? w->dialog.get() : nullptr;
}

Window* NewControl(HWND dialog, const RES_DLGITEM& item, const DialogState& d, bool showAll) {
  ControlType type = ControlType::kStatic;
  const bool known = ControlTypeForClass(item.className, &type);
  Window* c = NewWindow();
  if (!c) return nullptr;
  c->kind = WindowKind::kControl;
  c->proc = ControlProc;
  c->className = known ? item.className : "STATIC";
  c->text = item.text ? item.text : "";
  c->style = item.style;
  c->parent = dialog;
  c->id = item.id;
  c->x = item.x * d.baseX / 4;
  c->y = item.y * d.baseY / 8;
  c->width = c->clientWidth = std::max(0, item.cx * d.baseX / 4);
  c->height = c->clientHeight = std::max(0, item.cy * d.baseY / 8);
  c->visible = showAll || (item.style & WS_VISIBLE);
  c->enabled = !(item.style & WS_DISABLED);
  c->control = std::make_unique<ControlState>();
  c->control->type = type;
  return c;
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
  if (!tmpl || !NativeBackend().Start()) return nullptr;
  Window* w = NewWindow();
  if (!w) return nullptr;
  const HWND hdlg = HandleOf(w);
  w->kind = WindowKind::kDialog;
  w->proc = DialogWindowProc;
  w->className = "#32770";
  w->text = tmpl->caption ? tmpl->caption : "";
  w->style = tmpl->style & ~WS_VISIBLE;
  w->parent = owner;
  w->dialog = std::make_unique<DialogState>();
  DialogState& d = *w->dialog;
  d.proc = proc;
  d.templateName = tmpl->name ? tmpl->name : "";
  d.fontFace = tmpl->fontFace ? tmpl->fontFace : "";
  d.fontPoints = tmpl->fontPoints;
  NativeBackend().DialogBaseUnits(tmpl->fontFace, tmpl->fontPoints, &d.baseX, &d.baseY);
  w->clientWidth = std::max(0, tmpl->cx * d.baseX / 4);
  w->clientHeight = std::max(0, tmpl->cy * d.baseY / 8);
  w->width = OuterWidthFor(w->clientWidth);
  w->height = w->clientHeight + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
  // Template positions count from the owner's client area.
  int ox = 0, oy = 0;
  if (owner && !(tmpl->style & DS_ABSALIGN)) ClientOrigin(owner, &ox, &oy);
  const int frame = GetSystemMetrics(SM_CXFRAME);
  w->x = ox + tmpl->x * d.baseX / 4 - frame;
  w->y = oy + tmpl->y * d.baseY / 8 - frame - GetSystemMetrics(SM_CYCAPTION);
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
    NativeBackend().CreateControlView(h, native);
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
    if (focusFirst && first) SetFocus(first);
    NativeBackend().SetModal(hdlg, true);
    ShowWindow(hdlg, SW_SHOW);
    // A widget takes the focus only once it is shown.
    if (user::Window* focus = FindWindow(GetFocus()); focus && focus->parent == hdlg)
      NativeBackend().FocusView(GetFocus());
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
  if (owner) NativeBackend().ActivateWindow(owner);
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
  NativeBackend().WakeUp();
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

int GetDlgCtrlID(HWND hwnd) {
  user::Window* w = FindWindow(hwnd);
  return w && w->kind == user::WindowKind::kControl ? w->id : 0;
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

BOOL CheckDlgButton(HWND hdlg, int id, UINT check) {
  HWND control = GetDlgItem(hdlg, id);
  if (!control) return FALSE;
  SendMessage(control, BM_SETCHECK, check, 0);
  return TRUE;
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
  if (!NativeBackend().Start()) return MAKELONG(8, 16);
  int x = 8, y = 16;
  NativeBackend().DialogBaseUnits(nullptr, 0, &x, &y);
  return MAKELONG(x, y);
}
