// Resource tables: the program's menus, dialog templates, strings, bitmaps and icons are
// C++ data that the program registers with the layer. Names match without regard to case.
#pragma once

#include "platform/win_types.h"

// Menu templates are a flat list in the order of a Win16 menu resource: an item with
// MF_POPUP opens a nested list that runs up to and including the item that has MF_END;
// the outermost list ends with MF_END too. MF_POPUP, MF_SEPARATOR, MF_GRAYED and the
// others have their Windows values (win_user.h).
#define MF_END 0x0080
#define MF_HELP 0x4000  // this popup's title stands at the right end of the menu bar

struct RES_MENUITEM {
  WORD flags;
  WORD id;           // command id; 0 for popups and separators
  const char* text;  // with '&' before the mnemonic; nullptr for separators
};
struct RES_MENU {
  const char* name;
  const RES_MENUITEM* items;
  int count;
};

// Dialog templates: positions and sizes in dialog units, items in tab order.
struct RES_DLGITEM {
  const char*
      className;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", or a name the layer provides
  const char* text;
  WORD id;
  int16_t x, y, cx, cy;
  DWORD style;  // WS_* | the class's own styles (BS_*, CBS_*, ES_*, SS_*)
};
struct RES_DIALOG {
  const char* name;
  DWORD style;  // WS_* | DS_*
  int16_t x, y, cx, cy;
  const char* caption;
  const char* fontFace;  // nullptr: the system font
  int16_t fontPoints;
  const RES_DLGITEM* items;
  int count;
};

struct RES_STRING {
  UINT id;
  const char* text;
};

// A bitmap as a Win16 bitmap resource holds it: a packed DIB (BITMAPINFOHEADER, colour
// table, rows) without the file header.
struct RES_BITMAP {
  const char* name;
  const BYTE* dib;
  size_t size;
};

// An icon image, 0xAARRGGBB pixels, top row first.
struct RES_ICON {
  const char* name;
  int width;
  int height;
  const uint32_t* pixels;
};

struct RESOURCE_TABLE {
  const RES_MENU* menus;
  int menuCount;
  const RES_DIALOG* dialogs;
  int dialogCount;
  const RES_STRING* strings;
  int stringCount;
  const RES_BITMAP* bitmaps;
  int bitmapCount;
  const RES_ICON* icons;
  int iconCount;
};

// Adds a table to the ones searched (the program registers its own at start; tests
// register theirs). Registering the same table twice has no further effect.
void RegisterResources(const RESOURCE_TABLE* table);

const RES_MENU* FindMenuResource(LPCSTR name);
const RES_DIALOG* FindDialogResource(LPCSTR name);
const RES_STRING* FindStringResource(UINT id);
const RES_BITMAP* FindBitmapResource(LPCSTR name);
const RES_ICON* FindIconResource(LPCSTR name);
