// The templates of the city dialogs ("CITIES" for Change City and DST and Add clock,
// "CITIESTOO" for the local time zone) and the narrow colour chooser "CHOOSECOLOR".
#include "platform/win.h"
#include "resources/resources.h"

namespace {

constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kCentred = kChild | SS_CENTER;
constexpr DWORD kFrame = kChild | SS_GRAYFRAME;
constexpr DWORD kCityBox =
    kChild | WS_VSCROLL | WS_TABSTOP | CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL | CBS_HASSTRINGS;
constexpr DWORD kRuleList = kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
constexpr DWORD kOffsetBox = kChild | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// Plain check box: the dialogs turn it over themselves.
constexpr DWORD kHiddenCheck = kChild | WS_TABSTOP | BS_CHECKBOX | BS_LEFTTEXT;
// The "Day and night" pair: the dialog sets both buttons itself.
constexpr DWORD kRadio = kChild | WS_TABSTOP | BS_RADIOBUTTON;
constexpr DWORD kOk = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;

template <size_t N>
constexpr int Count(const RES_DLGITEM (&)[N]) {
  return static_cast<int>(N);
}

// Change City and DST, Add clock. The check box 265 lies below the bottom edge. Each rule
// row ends in its switch hour, so the tab order runs along the row before the next one; the
// day-and-night pair (290, 291) sits under the city box.
const RES_DLGITEM kCitiesItems[] = {
    {"COMBOBOX", "", 264, 12, 7, 77, 112, kCityBox},
    {"STATIC", "", kNoId, 107, 27, 203, 42, kFrame},
    {"COMBOBOX", "", 262, 111, 32, 33, 40, kRuleList},
    {"COMBOBOX", "", 263, 152, 32, 32, 40, kRuleList},
    {"COMBOBOX", "", 266, 194, 32, 32, 40, kRuleList},
    {"COMBOBOX", "", 267, 232, 32, 32, 40, kRuleList},
    {"COMBOBOX", "", 272, 272, 32, 32, 64, kRuleList},
    {"BUTTON", "OK", IDOK, 159, 125, 32, 16, kOk},
    {"BUTTON", "CANCEL", IDCANCEL, 232, 125, 32, 16, kButton},
    {"STATIC", "GMT Offset:", kNoId, 111, 9, 41, 9, kLabel},
    {"EDIT", "", 257, 154, 8, 27, 11, kOffsetBox},
    {"BUTTON", "Force DST Now", 265, 32, 163, 60, 12, kHiddenCheck},
    {"COMBOBOX", "", 268, 111, 83, 33, 40, kRuleList},
    {"COMBOBOX", "", 269, 152, 83, 32, 40, kRuleList},
    {"COMBOBOX", "", 270, 194, 83, 32, 40, kRuleList},
    {"COMBOBOX", "", 271, 232, 83, 32, 40, kRuleList},
    {"COMBOBOX", "", 273, 272, 83, 32, 64, kRuleList},
    {"STATIC", "", kNoId, 107, 79, 202, 41, kFrame},
    {"STATIC", "First Day of DST", kNoId, 111, 22, 195, 8, kCentred},
    {"STATIC", "Last Day of DST ", kNoId, 110, 74, 195, 8, kCentred},
    {"STATIC", "Month", kNoId, 111, 45, 33, 8, kLabel},
    {"STATIC", "Day", kNoId, 152, 45, 32, 8, kLabel},
    {"STATIC", "Week", kNoId, 194, 45, 32, 8, kLabel},
    {"STATIC", "Week Day", kNoId, 232, 45, 36, 8, kLabel},
    {"STATIC", "At", kNoId, 272, 45, 32, 8, kLabel},
    {"STATIC", "Month", kNoId, 111, 96, 33, 8, kLabel},
    {"STATIC", "Day", kNoId, 152, 96, 32, 8, kLabel},
    {"STATIC", "Week", kNoId, 194, 96, 32, 8, kLabel},
    {"STATIC", "Week Day", kNoId, 232, 96, 36, 8, kLabel},
    {"STATIC", "At", kNoId, 272, 96, 32, 8, kLabel},
    {"STATIC", "Day and night:", kNoId, 12, 121, 60, 8, kLabel},
    {"BUTTON", "by the &sun", 290, 12, 131, 52, 10, kRadio | WS_GROUP},
    {"BUTTON", "at &fixed times", 291, 66, 131, 70, 10, kRadio},
    {"STATIC", "", 274, 12, 142, 298, 8, kLabel},
};

// Select Local Time Zone. The check box 265 lies beyond the right edge.
const RES_DLGITEM kCitiesTooItems[] = {
    {"COMBOBOX", "", 264, 12, 44, 77, 102, kCityBox},
    {"BUTTON", "OK", IDOK, 162, 135, 32, 16, kOk},
    {"BUTTON", "CANCEL", IDCANCEL, 228, 135, 32, 16, kButton},
    {"STATIC", "GMT Offset:", kNoId, 106, 11, 41, 9, kLabel},
    {"EDIT", "", 257, 149, 10, 27, 11, kOffsetBox},
    {"STATIC", "Select a City With Same", kNoId, 12, 10, 83, 9, kLabel},
    {"STATIC", "Local Time Zone OR", kNoId, 12, 19, 83, 9, kLabel},
    {"STATIC", "Enter Local GMT Offset ", kNoId, 12, 28, 83, 9, kLabel},
    {"STATIC", "", kNoId, 8, 8, 93, 31, kFrame},
    {"BUTTON", "Local Time is DST ", 265, 329, 95, 69, 12, kHiddenCheck},
    {"STATIC", "", kNoId, 105, 35, 203, 42, kFrame},
    {"COMBOBOX", "", 262, 109, 40, 33, 40, kRuleList},
    {"COMBOBOX", "", 263, 150, 40, 32, 40, kRuleList},
    {"COMBOBOX", "", 266, 192, 40, 32, 40, kRuleList},
    {"COMBOBOX", "", 267, 230, 40, 32, 40, kRuleList},
    {"COMBOBOX", "", 272, 270, 40, 32, 64, kRuleList},
    {"COMBOBOX", "", 268, 109, 91, 33, 40, kRuleList},
    {"COMBOBOX", "", 269, 150, 91, 32, 40, kRuleList},
    {"COMBOBOX", "", 270, 192, 91, 32, 40, kRuleList},
    {"COMBOBOX", "", 271, 230, 91, 32, 40, kRuleList},
    {"COMBOBOX", "", 273, 270, 91, 32, 64, kRuleList},
    {"STATIC", "", kNoId, 105, 87, 202, 41, kFrame},
    {"STATIC", "First Day of DST ", kNoId, 109, 30, 195, 8, kCentred},
    {"STATIC", "Last Day of DST", kNoId, 108, 82, 195, 8, kCentred},
    {"STATIC", "Month", kNoId, 109, 52, 33, 8, kLabel},
    {"STATIC", "Day", kNoId, 150, 52, 32, 8, kLabel},
    {"STATIC", "Week", kNoId, 192, 52, 32, 8, kLabel},
    {"STATIC", "Week Day", kNoId, 230, 52, 36, 8, kLabel},
    {"STATIC", "At", kNoId, 270, 52, 32, 8, kLabel},
    {"STATIC", "Month", kNoId, 109, 103, 33, 8, kLabel},
    {"STATIC", "Day", kNoId, 150, 103, 32, 8, kLabel},
    {"STATIC", "Week", kNoId, 192, 103, 32, 8, kLabel},
    {"STATIC", "Week Day", kNoId, 230, 103, 36, 8, kLabel},
    {"STATIC", "At", kNoId, 270, 103, 32, 8, kLabel},
    {"STATIC", "", 274, 12, 155, 298, 8, kLabel},
};

// The colour dialog cut down to the basic colours and one row of custom colours; the
// controls the common dialog needs besides stand outside the visible 142 by 184 area.
constexpr DWORD kColourCells = kChild | WS_TABSTOP | WS_GROUP | SS_SIMPLE;
constexpr DWORD kColourEdit = kChild | WS_BORDER | WS_TABSTOP | WS_GROUP;
const RES_DLGITEM kChooseColorItems[] = {
    {"STATIC", "&Basic Colors:", kNoId, 4, 4, 140, 9, kLabel},
    {"STATIC", "", COLOR_BASIC_GRID, 4, 14, 140, 86, kColourCells},
    {"STATIC", "Current Selection", kNoId, 4, 106, 140, 9, kLabel},
    {"STATIC", "", COLOR_CUSTOM_GRID, 4, 116, 140, 28, kColourCells},
    {"BUTTON", "OK", IDOK, 15, 166, 44, 14, kOk | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 78, 166, 44, 14, kButton | WS_GROUP},
    {"BUTTON", "&Define Custom Colors...", 719, 35, 206, 138, 14, kButton | WS_GROUP},
    {"BUTTON", "&Help", 1038, 213, 214, 44, 14, kButton | WS_GROUP},
    {"STATIC", "", 710, 152, 4, 118, 116, kChild | SS_SIMPLE},
    {"STATIC", "", 702, 280, 4, 8, 116, kChild | SS_SIMPLE},
    {"STATIC", "", 709, 152, 124, 40, 26, kChild | SS_SIMPLE},
    {"BUTTON", "&o", 713, 300, 200, 4, 14, kButton | WS_GROUP},
    {"STATIC", "Color|", 730, 152, 151, 20, 9, kLabel},
    {"STATIC", "S&olid", 731, 172, 151, 20, 9, kLabel},
    {"STATIC", "&Hue:", 723, 194, 126, 20, 9, kChild | SS_RIGHT},
    {"EDIT", "", 703, 216, 124, 18, 12, kColourEdit},
    {"STATIC", "&Sat:", 724, 194, 140, 20, 9, kChild | SS_RIGHT},
    {"EDIT", "", 704, 216, 138, 18, 12, kColourEdit},
    {"STATIC", "&Lum:", 725, 194, 154, 20, 9, kChild | SS_RIGHT},
    {"EDIT", "", 705, 216, 152, 18, 12, kColourEdit},
    {"STATIC", "&Red:", 726, 243, 126, 24, 9, kChild | SS_RIGHT},
    {"EDIT", "", 706, 269, 124, 18, 12, kColourEdit},
    {"STATIC", "&Green:", 727, 243, 140, 24, 9, kChild | SS_RIGHT},
    {"EDIT", "", 707, 269, 138, 18, 12, kColourEdit},
    {"STATIC", "Bl&ue:", 728, 243, 154, 24, 9, kChild | SS_RIGHT},
    {"EDIT", "", 708, 269, 152, 18, 12, kColourEdit},
    {"BUTTON", "&Add to Custom Colors", 712, 152, 166, 142, 14, kButton | WS_GROUP},
};

constexpr DWORD kCityFrame = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
constexpr DWORD kColourFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

const RES_DIALOG kDialogs[] = {
    {"CITIES", kCityFrame, 20, 32, 319, 152, "WORLD CITIES", nullptr, 0, kCitiesItems,
     Count(kCitiesItems)},
    {"CITIESTOO", kCityFrame, 19, 20, 322, 166, "Select Local Time Zone", nullptr, 0,
     kCitiesTooItems, Count(kCitiesTooItems)},
    {"CHOOSECOLOR", kColourFrame, 2, 0, 142, 184, "Select Color", "Helv", 8, kChooseColorItems,
     Count(kChooseColorItems)},
};

}  // namespace

const RESOURCE_TABLE cityDialogResources = {
    nullptr, 0, kDialogs, static_cast<int>(sizeof kDialogs / sizeof kDialogs[0]),
    nullptr, 0, nullptr,  0,
    nullptr, 0,
};
