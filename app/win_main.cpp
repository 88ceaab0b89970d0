#include "app/win_main.h"

#include <cstring>

#include "app/app_state.h"
#include "app/commands.h"
#include "clocks/clock_record.h"
#include "config/startup_load.h"
#include "render/picture_face.h"

namespace {

void RegisterWindowClass(HINSTANCE instance) {
  WNDCLASS wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WNDPROC;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, className);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = className;
  wc.lpszClassName = className;
  RegisterClass(&wc);
}

// A window that was created but will never be shown is taken down again, and the quit
// message its destruction posts is consumed, so nothing of it outlives the failed start.
void DiscardMainWindow() {
  DestroyWindow(mainWindow);
  mainWindow = nullptr;
  SetPictureMessageOwner(nullptr);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace

BOOL StartApplication(HINSTANCE instance, HINSTANCE previousInstance, LPCSTR commandLine,
                      int showCommand) {
  if (!previousInstance) {
    LoadString(instance, 301, className, CLASS_NAME_SIZE);
  } else {
    strcpy(className, "Tevaro");
  }
  // Copies of the program are separate processes here and share no class table, so a copy
  // that finds another one running still registers the class in its own process (a second
  // registration in the same process is refused and changes nothing).
  RegisterWindowClass(instance);
  appInstance = instance;
  startDrive = static_cast<int16_t>(GetCurrentDrive());

  // The command line is the configuration path, whole. A path too long for the 300-byte
  // command buffer is passed on uncut, so that it fails to load instead of naming a shorter,
  // different file.
  if (!LoadStartupConfiguration(commandLine ? commandLine : "")) return FALSE;

  mainWindow =
      CreateWindow(className, MAIN_WINDOW_TITLE, WS_OVERLAPPEDWINDOW, windowRect.left,
                   windowRect.top, windowRect.right - windowRect.left,
                   windowRect.bottom - windowRect.top, nullptr, nullptr, appInstance, nullptr);
  if (!mainWindow) return FALSE;
  SetPictureMessageOwner(mainWindow);

  while (!SetTimer(mainWindow, REFRESH_TIMER_ID, REFRESH_INTERVAL_MS, nullptr)) {
    // IDOK gives up; a box that could not be shown at all (0) asks for the timer again.
    if (MessageBox(mainWindow, "Too Many Clocks Started!", className, MB_ICONEXCLAMATION | MB_OK) ==
        IDOK) {
      DiscardMainWindow();
      return FALSE;
    }
  }

  ShowWindow(mainWindow, showCommand);
  UpdateWindow(mainWindow);
  return TRUE;
}

int RunMessageLoop() {
  MSG msg = {};
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  mainWindow = nullptr;
  SetPictureMessageOwner(nullptr);
  return static_cast<int>(msg.wParam);
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
  if (!StartApplication(instance, previousInstance, commandLine, showCommand)) return 0;
  return RunMessageLoop();
}
