// ChooseColor: a dialog built from the caller's template (or the layer's own) in which the
// layer draws the 48 basic colours into control 720 and the 16 custom colours of the
// request into control 721; one click chooses a colour, OK returns it. The dialog opens on
// the request's colour, marked where a grid holds it, so OK at once keeps it; the first
// custom cell shows the colour chosen so far, as the colour sample would; the caller's
// custom colours stay as they were (the layer defines none).
#include <map>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "platform/commdlg/commdlg_state.h"
#include "platform/user/dialog_host.h"

namespace commdlg {

namespace {

constexpr int kDefineCustom = 719;
constexpr int kAddCustom = 712;

// The basic colours of the standard colour dialog, row by row (COLORREF, 0x00BBGGRR).
constexpr COLORREF kBasicColors[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255)};

// The layer's own layout, used without CC_ENABLETEMPLATE.
const RES_DLGITEM kDefaultItems[] = {
    {"STATIC", "&Basic Colors:", 0xFFFF, 4, 4, 140, 9, WS_VISIBLE | SS_LEFT},
    {"STATIC", "", COLOR_BASIC_GRID, 4, 14, 140, 86, WS_VISIBLE | WS_TABSTOP},
    {"STATIC", "&Custom Colors:", 0xFFFF, 4, 106, 140, 9, WS_VISIBLE | SS_LEFT},
    {"STATIC", "", COLOR_CUSTOM_GRID, 4, 116, 140, 28, WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 15, 150, 44, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 78, 150, 44, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};
const RES_DIALOG kDefaultTemplate = {
    "CHOOSECOLOR",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    2,
    0,
    142,
    168,
    "Color",
    "Helv",
    8,
    kDefaultItems,
    static_cast<int>(sizeof kDefaultItems / sizeof kDefaultItems[0])};

struct ColourSession {
  CHOOSECOLOR* cc = nullptr;
  COLORREF current = 0;
  std::vector<COLORREF> custom;
};

std::map<HWND, ColourSession>& Sessions() {
  static std::map<HWND, ColourSession> sessions;
  return sessions;
}

void ShowCurrent(HWND dlg, const ColourSession& s) {
  if (s.custom.empty()) return;
  std::vector<COLORREF> shown = s.custom;
  shown[0] = s.current;
  const HWND grid = GetDlgItem(dlg, COLOR_CUSTOM_GRID);
  const int selected = user::ColorGridSelection(grid);
  user::MakeColorGrid(grid, shown.data(), static_cast<int>(shown.size()), 8);
  user::SelectColorGridCell(grid, selected);
}

void MarkCurrent(HWND dlg, const ColourSession& s) {
  for (int id : {COLOR_BASIC_GRID, COLOR_CUSTOM_GRID}) {
    const std::vector<COLORREF> colors = user::ColorGridColors(GetDlgItem(dlg, id));
    for (size_t i = 0; i < colors.size(); ++i) {
      if (colors[i] == s.current) {
        user::SelectColorGridCell(GetDlgItem(dlg, id), static_cast<int>(i));
        return;
      }
    }
  }
}

BOOL ColourProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  auto it = Sessions().find(dlg);
  if (it == Sessions().end()) return FALSE;
  ColourSession& s = it->second;
  switch (message) {
    case WM_INITDIALOG:
      if (s.cc->Flags & CC_PREVENTFULLOPEN) EnableWindow(GetDlgItem(dlg, kDefineCustom), FALSE);
      EnableWindow(GetDlgItem(dlg, kAddCustom), FALSE);
      s.current = s.cc->rgbResult;
      ShowCurrent(dlg, s);
      MarkCurrent(dlg, s);
      return TRUE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      if (id == COLOR_BASIC_GRID || id == COLOR_CUSTOM_GRID) {
        const HWND grid = GetDlgItem(dlg, id);
        const std::vector<COLORREF> colors = user::ColorGridColors(grid);
        const int cell = user::ColorGridSelection(grid);
        if (cell >= 0 && cell < static_cast<int>(colors.size())) s.current = colors[cell];
        user::SelectColorGridCell(
            GetDlgItem(dlg, id == COLOR_BASIC_GRID ? COLOR_CUSTOM_GRID : COLOR_BASIC_GRID), -1);
        ShowCurrent(dlg, s);
        return TRUE;
      }
      if (id == IDOK) {
        s.cc->rgbResult = s.current;
        EndDialog(dlg, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dlg, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

}  // namespace commdlg

COLORREF GetBasicColor(int index) {
  return index >= 0 && index < 48 ? commdlg::kBasicColors[index] : 0;
}

BOOL ChooseColor(CHOOSECOLOR* cc) {
  commdlg::SetLastError(0);
  if (!cc || !Toolkit().Start()) {
    commdlg::SetLastError(CDERR_INITIALIZATION);
    return FALSE;
  }
  const RES_DIALOG* tmpl = &commdlg::kDefaultTemplate;
  if (cc->Flags & CC_ENABLETEMPLATE) {
    tmpl = cc->lpTemplateName && !IS_INTRESOURCE(cc->lpTemplateName)
               ? FindDialogResource(cc->lpTemplateName)
               : nullptr;
    if (!tmpl) {
      commdlg::SetLastError(CDERR_FINDRESFAILURE);
      return FALSE;
    }
  }
  HWND owner = cc->hwndOwner && IsWindow(cc->hwndOwner) ? cc->hwndOwner : nullptr;
  if (owner) owner = user::TopLevelWindow(owner);
  HWND dlg = user::CreateDialogFromTemplate(tmpl, owner, commdlg::ColourProc);
  if (!dlg) {
    commdlg::SetLastError(CDERR_INITIALIZATION);
    return FALSE;
  }
  COLORREF custom[16];
  for (int i = 0; i < 16; ++i)
    custom[i] = cc->lpCustColors ? cc->lpCustColors[i] : RGB(255, 255, 255);
  user::MakeColorGrid(GetDlgItem(dlg, COLOR_BASIC_GRID), commdlg::kBasicColors, 48, 8);
  user::MakeColorGrid(GetDlgItem(dlg, COLOR_CUSTOM_GRID), custom, 16, 8);
  user::CreateControlViews(dlg);
  commdlg::Sessions()[dlg] =
      commdlg::ColourSession{cc, 0, std::vector<COLORREF>(custom, custom + 16)};
  const int result = user::RunDialog(dlg, owner, 0);
  commdlg::Sessions().erase(dlg);
  return result == 1 ? TRUE : FALSE;
}
