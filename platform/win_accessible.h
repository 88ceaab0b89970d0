// What a window shows to assistive technology (screen readers, magnifiers) when it draws its
// client area itself: the items it draws, each with the text a reader speaks and its place,
// and the item that has the keyboard focus. The toolkit exposes them as a list of items of
// the window's client view, named by the window title.
#pragma once

#include "platform/win_types.h"

typedef struct tagACCESSIBLEITEM {
  LPCSTR name;  // program text; NULL reads as empty
  RECT rect;    // client coordinates
} ACCESSIBLEITEM;

#define MAX_ACCESSIBLE_ITEMS 1024

// Replaces the items of hwnd's client area with count items and gives the focus to item
// focused (-1: none). Only what differs from the last call is announced: a new focus, an
// item's new name or place, items added or removed; publishing the same items again says
// nothing. FALSE for a bad handle, a count outside 0..MAX_ACCESSIBLE_ITEMS or a focus outside
// -1..count - 1 (the items published before stay).
BOOL SetAccessibleItems(HWND hwnd, const ACCESSIBLEITEM* items, int count, int focused);

// Names an edit, list or combo box of a dialog for assistive technology where no label comes
// before it in the template (a label below a column of lists, say). The name is program text;
// NULL or "" goes back to the label before it. FALSE for a handle that is no such control.
BOOL SetAccessibleName(HWND control, LPCSTR name);
