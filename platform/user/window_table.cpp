#include "platform/user/window_table.h"

#include "platform/user/controls.h"
#include "platform/user/dialog_state.h"

namespace user {

namespace {

// Handles count up through 0x0100..0x3FFF and skip live ones, so a destroyed window's
// handle is not soon given to another.
constexpr uint32_t kFirstHandle = 0x0100;
constexpr uint32_t kLastHandle = 0x3FFF;
uint32_t nextHandle = kFirstHandle;

}  // namespace

std::map<uint32_t, std::unique_ptr<Window>>& AllWindows() {
  static std::map<uint32_t, std::unique_ptr<Window>> windows;
  return windows;
}

Window* FindWindow(HWND hwnd) {
  auto& all = AllWindows();
  auto it = all.find(static_cast<uint32_t>(HandleValue(hwnd)));
  return it == all.end() ? nullptr : it->second.get();
}

Window* NewWindow() {
  auto& all = AllWindows();
  if (all.size() >= kLastHandle - kFirstHandle + 1) return nullptr;
  while (all.count(nextHandle))
    nextHandle = nextHandle == kLastHandle ? kFirstHandle : nextHandle + 1;
  auto w = std::make_unique<Window>();
  w->handle = nextHandle;
  nextHandle = nextHandle == kLastHandle ? kFirstHandle : nextHandle + 1;
  Window* raw = w.get();
  all.emplace(raw->handle, std::move(w));
  return raw;
}

void FreeWindow(HWND hwnd) { AllWindows().erase(static_cast<uint32_t>(HandleValue(hwnd))); }

HWND HandleOf(const Window* w) { return w ? HandleFromValue<HWND>(w->handle) : nullptr; }

Window* TopLevelOf(Window* w) {
  while (w && w->kind == WindowKind::kControl) w = FindWindow(w->parent);
  return w;
}

HWND TopLevelWindow(HWND hwnd) { return HandleOf(TopLevelOf(FindWindow(hwnd))); }

}  // namespace user
