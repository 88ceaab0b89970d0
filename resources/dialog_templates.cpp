#include "platform/win.h"
#include "resources/resources.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kStatic = kChild | SS_LEFT;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;

template <size_t N>
constexpr int Count(const RES_DLGITEM (&)[N]) {
  return static_cast<int>(N);
}

// The About box: the OK button, with the product name, the version (filled in when the box
// opens) and a line about the program above it.
const RES_DLGITEM kAboutItems[] = {
    {"STATIC", "HORIVAN", 100, 8, 24, 123, 12, kChild | SS_CENTER},
    {"STATIC", "Version", 101, 8, 44, 123, 10, kChild | SS_CENTER},
    {"STATIC", "A wall of world clocks: analog and seven-segment faces for many cities at once.",
     102, 8, 64, 123, 40, kChild | SS_CENTER},
    {"BUTTON", "&OK", IDOK, 48, 138, 38, 15, kDefButton},
};

// One layout for the three file dialogs; the controls keep the ids of the standard open-file
// dialog. File types, Help and Read Only lie outside the visible area.
const RES_DLGITEM kFileItems[] = {
    {"STATIC", "File &Name:", 1090, 6, 5, 76, 9, kStatic},
    {"EDIT", "", 1152, 6, 15, 90, 12,
     kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_OEMCONVERT},
    {"LISTBOX", "", 1120, 6, 31, 90, 94,
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY},
    {"STATIC", "&Directories:", 0xFFFF, 110, 5, 92, 9, kStatic},
    {"STATIC", "", 1088, 110, 17, 92, 9, kStatic | SS_NOPREFIX},
    {"LISTBOX", "", 1121, 110, 19, 92, 68,
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY},
    {"STATIC", "List Files of &Type:", 1089, 5, 152, 90, 9, kStatic},
    {"COMBOBOX", "", 1136, 5, 162, 90, 36,
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL},
    {"STATIC", "Dri&ves:", 1091, 111, 93, 92, 9, kStatic},
    {"COMBOBOX", "", 1137, 110, 106, 92, 68,
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_SORT},
    {"BUTTON", "OK", IDOK, 210, 21, 50, 14, kDefButton},
    {"BUTTON", "Cancel", IDCANCEL, 211, 44, 50, 14, kButton},
    {"BUTTON", "&Help", 1038, 279, 76, 50, 14, kButton},
    {"BUTTON", "&Read Only", 1040, 290, 97, 50, 12, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
};

// The font dialog shows face, style, size, OK, Cancel and the sample; Apply, Help, the
// effects and the colour list lie outside the visible area.
const RES_DLGITEM kFontItems[] = {
    {"STATIC", "&Font:", 1088, 6, 3, 40, 9, kStatic},
    {"COMBOBOX", "", 1136, 6, 13, 94, 54,
     kChild | WS_VSCROLL | WS_TABSTOP | CBS_SIMPLE | CBS_AUTOHSCROLL | CBS_SORT},
    {"STATIC", "Font St&yle:", 1089, 108, 3, 44, 9, kStatic},
    {"COMBOBOX", "", 1137, 108, 13, 64, 54,
     kChild | WS_VSCROLL | WS_TABSTOP | CBS_SIMPLE | CBS_AUTOHSCROLL},
    {"STATIC", "&Size:", 1090, 186, 3, 30, 9, kStatic},
    {"COMBOBOX", "", 1138, 186, 13, 32, 54,
     kChild | WS_VSCROLL | WS_TABSTOP | CBS_SIMPLE | CBS_AUTOHSCROLL | CBS_SORT},
    {"BUTTON", "OK", IDOK, 182, 80, 40, 14, kDefButton},
    {"BUTTON", "Cancel", IDCANCEL, 182, 106, 40, 14, kButton},
    {"BUTTON", "&Apply", 1026, 284, 47, 40, 14, kButton},
    {"BUTTON", "&Help", 1038, 286, 70, 40, 14, kButton},
    {"BUTTON", "Effects", 1072, 284, 91, 84, 34, kChild | BS_GROUPBOX},
    {"BUTTON", "Stri&keout", 1040, 288, 101, 49, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"BUTTON", "&Underline", 1041, 288, 113, 51, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"STATIC", "&Color:", 1091, 284, 129, 30, 9, kStatic},
    {"COMBOBOX", "", 1139, 284, 139, 84, 100,
     kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL},
    {"BUTTON", "Sample", 1073, 10, 74, 160, 49, kChild | BS_GROUPBOX},
    {"STATIC", "", 1093, 10, 126, 160, 20, kStatic | SS_NOPREFIX},
    {"STATIC", "AaBbYyZz", 1092, 16, 83, 149, 37, WS_CHILD | SS_CENTER | SS_NOPREFIX},
};

constexpr DWORD kModalSysMenu = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

const RES_DIALOG kDialogs[] = {
    {"ABOUT", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 28, 26, 139, 159, "ABOUT", nullptr, 0,
     kAboutItems, Count(kAboutItems)},
    {"FILEDLG", kModalSysMenu, 37, 61, 264, 133, "Load Configuration", "Helv", 8, kFileItems,
     Count(kFileItems)},
    {"FILEDLG2", kModalSysMenu, 37, 61, 264, 133, "Open Bitmap File", "Helv", 8, kFileItems,
     Count(kFileItems)},
    {"FILEDLG3", kModalSysMenu, 37, 61, 264, 133, "Save Configuration", "Helv", 8, kFileItems,
     Count(kFileItems)},
    {"FONTDLG", kModalSysMenu, 12, 54, 233, 126, "Font", "Helv", 8, kFontItems, Count(kFontItems)},
};

constexpr int kDialogCount = static_cast<int>(sizeof(kDialogs) / sizeof(kDialogs[0]));

}  // namespace

const RESOURCE_TABLE appDialogResources = {
    nullptr,  0,             // menus
    kDialogs, kDialogCount,  // dialogs
    nullptr,  0,             // strings
    nullptr,  0,             // bitmaps
    nullptr,  0,             // icons
};
