// The table behind window handles. Internal to platform/user.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/gdi/surface.h"
#include "platform/win.h"

namespace user {

struct DialogState;
struct ControlState;

enum class WindowKind : uint8_t { kTopLevel, kDialog, kControl };

struct Window {
  uint32_t handle = 0;
  WindowKind kind = WindowKind::kTopLevel;
  WNDPROCFN proc = nullptr;
  std::string className;
  UINT classStyle = 0;
  HBRUSH background = nullptr;
  HICON icon = nullptr;
  std::string text;
  std::string accessibleName;  // a control's name given by SetAccessibleName
  DWORD style = 0;
  HWND parent = nullptr;  // owner of a dialog, parent of a control
  HMENU menu = nullptr;
  int id = 0;  // control id
  // Top-level windows and dialogs: the outer rectangle in screen coordinates. Controls: the
  // rectangle in the parent's client coordinates.
  int x = 0, y = 0, width = 0, height = 0;
  // The client size in device pixels (the surface's), pixelRatio times the client area
  // inside the outer rectangle; a dialog and its controls keep a ratio of 1.
  int clientWidth = 0, clientHeight = 0;
  double pixelRatio = 1.0;
  int minClientWidth = 0, minClientHeight = 0;  // outer units, from the last WM_GETMINMAXINFO
  bool visible = false;
  bool enabled = true;
  bool destroying = false;
  // The invalid area (its bounding box) and whether BeginPaint must erase it first.
  bool updatePending = false;
  bool erasePending = false;
  RECT update{};
  // The pixels the screen shows for this window's client area.
  Surface surface;
  std::unique_ptr<DialogState> dialog;
  std::unique_ptr<ControlState> control;
};

// NULL for a bad or destroyed handle.
Window* FindWindow(HWND hwnd);
// A new window with a fresh handle; NULL when the table is full.
Window* NewWindow();
// Frees the record (the handle is refused from then on).
void FreeWindow(HWND hwnd);
HWND HandleOf(const Window* w);
// Every live window, in creation order.
std::map<uint32_t, std::unique_ptr<Window>>& AllWindows();
// The top-level window or dialog that holds hwnd (itself for one of those).
Window* TopLevelOf(Window* w);

}  // namespace user
