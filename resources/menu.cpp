#include "platform/win.h"
#include "resources/resources.h"

namespace {

// The menu bar "TEVARO" in menu-resource order; every list ends with an MF_END item.
// The commands that act on the selected clock start greyed, and so do the popups that hold
// only such commands. The text after a tab names the item's shortcut key.
const RES_MENUITEM kTevaroItems[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 10, "&New\tCtrl+N"},
    {MF_STRING, 11, "&Open\tCtrl+O"},
    {MF_STRING, 12, "&Save\tCtrl+S"},
    {MF_STRING, 13, "Save &As"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 15, "E&xit\tCtrl+Q"},

    {MF_POPUP, 0, "&Edit"},
    {MF_STRING | MF_GRAYED, 38, "&Undo\tCtrl+Z"},
    {MF_STRING | MF_GRAYED, 39, "&Redo\tCtrl+Shift+Z; Ctrl+Y"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 36, "&Add"},
    {MF_STRING | MF_GRAYED, 32, "&Delete\tDel"},
    {MF_STRING | MF_GRAYED | MF_END, 33, "Co&py"},

    {MF_POPUP, 0, "&Options"},
    {MF_POPUP | MF_GRAYED, 0, "Change &Colors ..."},
    {MF_STRING | MF_GRAYED, 61, "Day"},
    {MF_STRING | MF_GRAYED, 62, "Night"},
    {MF_STRING | MF_GRAYED, 63, "Tick"},
    {MF_STRING | MF_GRAYED, 64, "Pointer"},
    {MF_STRING | MF_GRAYED | MF_END, 65, "Text"},
    {MF_POPUP | MF_GRAYED, 0, "Clock &Style ..."},
    {MF_STRING | MF_GRAYED, 81, "Solid Analog"},
    {MF_STRING | MF_GRAYED, 82, "Solid Digital 12 Hour"},
    {MF_STRING | MF_GRAYED, 83, "Solid Digital 24 Hour"},
    {MF_STRING | MF_GRAYED, 84, "Summer Night Digital 12 Hour"},
    {MF_STRING | MF_GRAYED, 85, "Summer Night Digital 24 Hour"},
    {MF_STRING | MF_GRAYED, 86, "User Define Digital 12 Hour"},
    {MF_STRING | MF_GRAYED | MF_END, 87, "User Define Digital 24 Hour"},
    {MF_STRING | MF_GRAYED, 52, "Change City and &DST\tEnter"},
    {MF_POPUP | MF_GRAYED, 0, "Show Date ..."},
    {MF_STRING | MF_GRAYED, 103, "NO SHOW"},
    {MF_STRING | MF_GRAYED, 101, "MMM DD, YYYY"},
    {MF_STRING | MF_GRAYED | MF_END, 102, "DDD,MMM DD,YYYY"},
    {MF_STRING | MF_GRAYED, 37, "Change &Font"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 58, "&Set Local Time Zone"},
    {MF_STRING, 59, "Show Coming C&hanges"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_GRAYED, 34, "&Apply Color to All"},
    {MF_STRING | MF_GRAYED | MF_END, 35, "A&pply Font to All"},

    // The backspace before the title right-aligns it, as MF_HELP does on this layer.
    {MF_POPUP | MF_HELP | MF_END, 0, "\b&Help"},
    {MF_STRING, 79, "&Contents"},
    {MF_STRING, 72, "&Procedures"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 75, "&About"},
};

const RES_MENU kMenus[] = {
    {"TEVARO", kTevaroItems, static_cast<int>(sizeof(kTevaroItems) / sizeof(kTevaroItems[0]))},
};

}  // namespace

const RESOURCE_TABLE menuResources = {
    kMenus,  1,  // menus
    nullptr, 0,  // dialogs
    nullptr, 0,  // strings
    nullptr, 0,  // bitmaps
    nullptr, 0,  // icons
};
