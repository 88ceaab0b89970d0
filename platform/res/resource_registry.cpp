#include <strings.h>

#include <vector>

#include "platform/res/resource_tables.h"
#include "platform/win_resource.h"

std::vector<const RESOURCE_TABLE*>& res::Tables() {
  static std::vector<const RESOURCE_TABLE*> tables;
  return tables;
}

namespace {

using res::Tables;

bool SameName(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

template <typename T, typename Match>
const T* Find(const T* RESOURCE_TABLE::*list, int RESOURCE_TABLE::*count, Match match) {
  for (const RESOURCE_TABLE* table : Tables()) {
    const T* items = table->*list;
    for (int i = 0; items && i < table->*count; ++i) {
      if (match(items[i])) return &items[i];
    }
  }
  return nullptr;
}

}  // namespace

void RegisterResources(const RESOURCE_TABLE* table) {
  if (!table) return;
  for (const RESOURCE_TABLE* t : Tables()) {
    if (t == table) return;
  }
  Tables().push_back(table);
}

const RES_MENU* FindMenuResource(LPCSTR name) {
  return Find(&RESOURCE_TABLE::menus, &RESOURCE_TABLE::menuCount,
              [&](const RES_MENU& m) { return SameName(m.name, name); });
}

const RES_DIALOG* FindDialogResource(LPCSTR name) {
  return Find(&RESOURCE_TABLE::dialogs, &RESOURCE_TABLE::dialogCount,
              [&](const RES_DIALOG& d) { return SameName(d.name, name); });
}

const RES_STRING* FindStringResource(UINT id) {
  return Find(&RESOURCE_TABLE::strings, &RESOURCE_TABLE::stringCount,
              [&](const RES_STRING& s) { return s.id == id; });
}

const RES_BITMAP* FindBitmapResource(LPCSTR name) {
  return Find(&RESOURCE_TABLE::bitmaps, &RESOURCE_TABLE::bitmapCount,
              [&](const RES_BITMAP& b) { return SameName(b.name, name); });
}

const RES_ICON* FindIconResource(LPCSTR name) {
  return Find(&RESOURCE_TABLE::icons, &RESOURCE_TABLE::iconCount,
              [&](const RES_ICON& i) { return SameName(i.name, name); });
}
