// String, icon and cursor resources from the program's resource tables.

#include <vector>

#include "platform/translation.h"
#include "platform/user/user_internal.h"

namespace {

// Icon handles are 1-based positions in this list; the stock application icon has none.
std::vector<const RES_ICON*>& Icons() {
  static std::vector<const RES_ICON*> icons;
  return icons;
}

constexpr uintptr_t kStockIcon = 0x7F00;
constexpr uintptr_t kArrowCursor = 0x7F00;
constexpr uintptr_t kIBeamCursor = 0x7F01;
constexpr uintptr_t kWaitCursor = 0x7F02;
constexpr uintptr_t kCrossCursor = 0x7F03;

}  // namespace

const RES_ICON* user::IconResourceOf(HICON icon) {
  const uintptr_t v = HandleValue(icon);
  return v >= 1 && v <= Icons().size() ? Icons()[v - 1] : nullptr;
}

int LoadString(HINSTANCE, UINT id, LPSTR buf, int size) {
  const RES_STRING* s = FindStringResource(id);
  if (!buf || size <= 0) return 0;
  if (!s || !s->text) {
    buf[0] = '\0';
    return 0;
  }
  return user::CopyOut(TranslateText(s->text), buf, size);
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) {
    return name == IDI_APPLICATION ? HandleFromValue<HICON>(kStockIcon) : nullptr;
  }
  const RES_ICON* res = FindIconResource(name);
  if (!res) return nullptr;
  auto& icons = Icons();
  for (size_t i = 0; i < icons.size(); ++i) {
    if (icons[i] == res) return HandleFromValue<HICON>(i + 1);
  }
  icons.push_back(res);
  return HandleFromValue<HICON>(icons.size());
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;  // the program has no cursors of its own
  if (name == IDC_ARROW) return HandleFromValue<HCURSOR>(kArrowCursor);
  if (name == IDC_IBEAM) return HandleFromValue<HCURSOR>(kIBeamCursor);
  if (name == IDC_WAIT) return HandleFromValue<HCURSOR>(kWaitCursor);
  if (name == IDC_CROSS) return HandleFromValue<HCURSOR>(kCrossCursor);
  return nullptr;
}
