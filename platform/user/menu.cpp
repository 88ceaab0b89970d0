// Menus: built from the program's menu resources, changed through the Windows calls, and
// shown by the window's native menu bar.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/backend/toolkit_backend.h"
#include "platform/translation.h"
#include "platform/user/menu_table.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

namespace user {

namespace {

constexpr uint32_t kFirstMenu = 0x0100;
constexpr uint32_t kLastMenu = 0x3FFF;
uint32_t nextMenu = kFirstMenu;
std::map<uint32_t, std::unique_ptr<Menu>> menus;

HMENU NewMenu(bool popup) {
  if (menus.size() >= kLastMenu - kFirstMenu + 1) return nullptr;
  while (menus.count(nextMenu)) nextMenu = nextMenu == kLastMenu ? kFirstMenu : nextMenu + 1;
  const uint32_t handle = nextMenu;
  nextMenu = nextMenu == kLastMenu ? kFirstMenu : nextMenu + 1;
  auto m = std::make_unique<Menu>();
  m->isPopup = popup;
  menus.emplace(handle, std::move(m));
  return HandleFromValue<HMENU>(handle);
}

// An item's title in the user's language; the shortcut after the tab names keys and stays.
std::string TranslatedMenuText(const std::string& text) {
  const size_t tab = text.find('\t');
  const std::string title = text.substr(0, tab);
  return TranslateText(title.c_str()) + (tab == std::string::npos ? "" : text.substr(tab));
}

// A Win16 menu template: each list runs up to and including its item with MF_END; a popup
// item opens a nested list. A template cut short ends where the items end.
void ParseList(HMENU into, const RES_MENUITEM* items, int count, int* i, int depth) {
  while (*i < count) {
    const RES_MENUITEM& item = items[(*i)++];
    const UINT flags = item.flags & ~(MF_END | MF_POPUP);
    MenuItem entry;
    entry.flags = flags;
    entry.text = item.text ? item.text : "";
    if (!item.text && !(item.flags & MF_POPUP)) entry.flags |= MF_SEPARATOR;
    if (item.flags & MF_POPUP) {
      entry.flags |= MF_POPUP;
      entry.popup = NewMenu(true);
      if (entry.popup && depth < 16) ParseList(entry.popup, items, count, i, depth + 1);
    } else {
      entry.id = item.id;
    }
    // A title beginning with a backspace stands at the right end of the bar, as MF_HELP.
    if (!entry.text.empty() && entry.text[0] == '\b') {
      entry.text.erase(0, 1);
      entry.flags |= MF_HELP;
    }
    entry.text = TranslatedMenuText(entry.text);
    if (Menu* m = FindMenu(into)) m->items.push_back(entry);
    if (item.flags & MF_END) return;
  }
}

// The item at a position, or by command in this menu or its popups (then *owner is the
// menu that holds it).
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner, int depth = 0) {
  Menu* m = FindMenu(menu);
  if (!m || depth > 16) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    *owner = menu;
    return &m->items[item];
  }
  for (MenuItem& it : m->items) {
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
      *owner = menu;
      return &it;
    }
  }
  for (MenuItem& it : m->items) {
    if (it.popup) {
      if (MenuItem* found = FindItem(it.popup, item, flags, owner, depth + 1)) return found;
    }
  }
  return nullptr;
}

}  // namespace

Menu* FindMenu(HMENU menu) {
  auto it = menus.find(static_cast<uint32_t>(HandleValue(menu)));
  return it == menus.end() ? nullptr : it->second.get();
}

void DestroyMenuTree(HMENU menu) {
  Menu* m = FindMenu(menu);
  if (!m) return;
  std::vector<HMENU> popups;
  for (const MenuItem& it : m->items) {
    if (it.popup) popups.push_back(it.popup);
  }
  Toolkit().MenuDestroyed(menu);
  menus.erase(static_cast<uint32_t>(HandleValue(menu)));
  for (HMENU p : popups) DestroyMenuTree(p);
}

void SetMenuOwner(HMENU menu, HWND owner) {
  if (Menu* m = FindMenu(menu)) m->owner = owner;
}

HWND MenuOwner(HMENU menu) {
  Menu* m = FindMenu(menu);
  return m ? m->owner : nullptr;
}

}  // namespace user

using user::FindMenu;
using user::Menu;
using user::MenuItem;

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  const RES_MENU* res = FindMenuResource(name);
  if (!res || !res->items || res->count <= 0) return nullptr;
  HMENU menu = user::NewMenu(false);
  int i = 0;
  if (menu) user::ParseList(menu, res->items, res->count, &i, 0);
  return menu;
}

BOOL DestroyMenu(HMENU menu) {
  if (!FindMenu(menu)) return FALSE;
  user::DestroyMenuTree(menu);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  user::Window* w = user::FindWindow(hwnd);
  return w && w->kind == user::WindowKind::kTopLevel && FindMenu(w->menu) ? w->menu : nullptr;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = FindMenu(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return nullptr;
  return m->items[static_cast<size_t>(position)].popup;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = FindMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = FindMenu(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
    return static_cast<UINT>(-1);
  const MenuItem& it = m->items[static_cast<size_t>(position)];
  return it.popup ? static_cast<UINT>(-1) : it.id;
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  HMENU owner = nullptr;
  MenuItem* it = user::FindItem(menu, item, flags, &owner);
  if (!it) return -1;
  const int previous = static_cast<int>(it->flags & (MF_GRAYED | MF_DISABLED));
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  Toolkit().MenuChanged(owner);
  return previous;
}

int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  HMENU owner = nullptr;
  MenuItem* it = user::FindItem(menu, item, flags, &owner);
  if (!it) return -1;
  const int previous = static_cast<int>(it->flags & MF_CHECKED);
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  Toolkit().MenuChanged(owner);
  return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  bool found = false;
  std::vector<HMENU> changed;
  for (UINT item = first; item <= last && item >= first; ++item) {
    HMENU owner = nullptr;
    MenuItem* it = user::FindItem(menu, item, flags, &owner);
    if (!it) continue;
    found = true;
    const UINT mark = item == check ? MF_CHECKED | MFT_RADIOCHECK : 0u;
    const UINT now = (it->flags & ~(MF_CHECKED | MFT_RADIOCHECK)) | mark;
    if (now == it->flags) continue;
    it->flags = now;
    if (std::find(changed.begin(), changed.end(), owner) == changed.end()) changed.push_back(owner);
  }
  for (HMENU owner : changed) Toolkit().MenuChanged(owner);
  return found ? TRUE : FALSE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  HMENU owner = nullptr;
  MenuItem* it = user::FindItem(menu, item, flags, &owner);
  if (!it) return static_cast<UINT>(-1);
  UINT state =
      it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MFT_RADIOCHECK);
  if (it->popup) {
    Menu* sub = FindMenu(it->popup);
    state |= (sub ? static_cast<UINT>(sub->items.size()) : 0u) << 8;
  }
  return state;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buf, int size, UINT flags) {
  HMENU owner = nullptr;
  MenuItem* it = user::FindItem(menu, item, flags, &owner);
  if (!it) {
    if (buf && size > 0) buf[0] = '\0';
    return 0;
  }
  return user::CopyOut(it->text, buf, size);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idNewItem, LPCSTR text) {
  Menu* m = FindMenu(menu);
  if (!m) return FALSE;
  MenuItem entry;
  entry.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_HELP);
  if (flags & MF_POPUP) {
    HMENU popup = HandleFromValue<HMENU>(idNewItem);
    if (!FindMenu(popup)) return FALSE;
    entry.popup = popup;
  } else {
    entry.id = idNewItem;
  }
  if (!(flags & MF_SEPARATOR)) entry.text = text ? text : "";
  m->items.push_back(entry);
  Toolkit().MenuChanged(menu);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
  HMENU owner = nullptr;
  MenuItem* it = user::FindItem(menu, item, flags, &owner);
  if (!it) return FALSE;
  Menu* m = FindMenu(owner);
  m->items.erase(m->items.begin() + (it - m->items.data()));
  Toolkit().MenuChanged(owner);
  return TRUE;
}
