// What a window published for assistive technology, read back for tests.
#include <cstring>
#include <vector>

#include "platform/program_text.h"
#include "platform/user/user_internal.h"
#include "platform/win_automation.h"

// Reads the item list and focus index that the window layer holds for a window, so a test can take
// the count first and then copy entries out by index.
int GetAccessibleItemCount(HWND hwnd) {
  return static_cast<int>(user::AccessibleItemsOf(hwnd).size());
}

int GetAccessibleFocus(HWND hwnd) { return user::AccessibleFocusOf(hwnd); }

BOOL GetAccessibleItem(HWND hwnd, int index, char* name, int size, LPRECT rect) {
  const std::vector<user::AccessibleItem>& items = user::AccessibleItemsOf(hwnd);
  if (index < 0 || index >= static_cast<int>(items.size())) return FALSE;
  const user::AccessibleItem& item = items[index];
  if (name && size > 0) {
    // One byte stays reserved for the terminator: size 8 leaves room for 7 bytes of name, and size
    // 1 gives an empty string.
    const size_t n = ProgramTextFit(item.name, static_cast<size_t>(size) - 1);
    std::memcpy(name, item.name.data(), n);
    name[n] = '\0';
  }
  if (rect) *rect = item.rect;
  return TRUE;
}
