#include "app/win_main.h"

#include <csignal>
#include <cstring>
#include <string>

#include "app/app_state.h"
#include "app/coming_changes.h"
#include "app/commands.h"
#include "app/edit_history.h"
#include "app/new_window_place.h"
#include "app/window_fit.h"
#include "clocks/clock_record.h"
#include "config/startup_load.h"
#include "display/grid_layout.h"
#include "platform/translation.h"
#include "render/face_table.h"

namespace {

// The ticks land this long after :00 and :30, so a reading at the tick never shows the
// second before it.
constexpr int kTickLateMs = 20;
constexpr int kShortestDelayMs = 1000;

// The clocks shown are the user's own configuration, not the installed default.
BOOL ownConfigShown = FALSE;

HBRUSH ClassBackground() { return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

// When every clock draws a face over its whole cell (the refresh already redraws cells
// without erasing them first), erases only the grid's cells that hold no clock and is true;
// an erase under the faces would write their pixels twice.
bool EraseBareCells(HWND hwnd, HDC dc) {
  const int16_t count = static_cast<int16_t>(clockCount > MAX_CLOCKS ? MAX_CLOCKS : clockCount);
  RECT client;
  GetClientRect(hwnd, &client);
  int16_t rows = 0, cols = 0;
  ComputeGrid(count, client, &rows, &cols);
  if (count < 1 || rows * cols < count) return false;
  for (int i = 0; i < count; ++i) {
    const RECT cell = ComputeCellRect(client, rows, cols, i);
    if (FaceOfStyle(clockTable[i].style) == nullptr || cell.right <= cell.left ||
        cell.bottom <= cell.top)
      return false;
  }
  for (int i = count; i < rows * cols; ++i) {
    const RECT cell = ComputeCellRect(client, rows, cols, i);
    FillRect(dc, &cell, ClassBackground());
  }
  return true;
}

LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND && EraseBareCells(hwnd, reinterpret_cast<HDC>(wParam))) return 1;
  return WNDPROC(hwnd, message, wParam, lParam);
}

void RegisterWindowClass(HINSTANCE instance) {
  WNDCLASS wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, className);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = ClassBackground();
  wc.lpszMenuName = className;
  wc.lpszClassName = className;
  RegisterClass(&wc);
}

// A window that was created but will never be shown is taken down again, and the quit
// message its destruction posts is consumed, so nothing of it outlives the failed start.
void DiscardMainWindow() {
  DestroyWindow(mainWindow);
  mainWindow = nullptr;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace

BOOL StartApplication(HINSTANCE instance, HINSTANCE previousInstance, LPCSTR commandLine,
                      int showCommand) {
  // A file-size limit fails the write that passes it, which the save reports and survives;
  // the signal would end the program, and every unsaved edit, with nothing said.
  signal(SIGXFSZ, SIG_IGN);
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
  BOOL namedLoaded = FALSE;
  configError = LoadStartupConfiguration(ProgramWall(), commandLine ? commandLine : "",
                                         &ownConfigShown, &namedLoaded)
                    ? 0
                    : 1;
  if (configError != 0) return FALSE;
  // The installed default names some zone; a first run shows the PC's own instead. Nothing is
  // marked modified: the user's file is made by the first save.
  BindListedCities(clockTable, clockCount);
  if (!ownConfigShown) SetLocalClockToSystemZone(clockTable, SystemZoneSources());
  // A copy started by File New opens offset from the window that started it.
  ApplyNewWindowPlace(&windowRect);

  // A rectangle saved on a larger screen, or on one that is gone, opens on this one. The
  // fitted rectangle is the one kept: a window only fitted is no change to save.
  FitWindowRectToScreen(&windowRect, nullptr);
  mainWindow =
      CreateWindow(className, MAIN_WINDOW_TITLE, WS_OVERLAPPEDWINDOW, windowRect.left,
                   windowRect.top, windowRect.right - windowRect.left,
                   windowRect.bottom - windowRect.top, nullptr, nullptr, appInstance, nullptr);
  if (!mainWindow) return FALSE;
  LoadComingChangesOption();
  // Save As then starts in the folder of the file the window shows, and the title names it.
  ResetEditHistory();
  if (namedLoaded) {
    RememberCurrentFile(commandLine);
    SetShownFile(commandLine);
  }
  ShowEditState();

  while (!SetRefreshTimer(mainWindow)) {
    // IDOK gives up; a box that could not be shown at all (0) asks for the timer again.
    if (MessageBox(mainWindow, "Too Many Clocks Started!", className, MB_ICONEXCLAMATION | MB_OK) ==
        IDOK) {
      DiscardMainWindow();
      return FALSE;
    }
  }

  ShowWindow(mainWindow, showCommand);
  // A window manager's frame is known once it has framed the shown window: it fits too.
  FitShownWindowToScreen(mainWindow, &windowRect);
  UpdateWindow(mainWindow);
  return TRUE;
}

void AskAboutSystemZone(const ZoneSources& sources) {
  if (!ownConfigShown || mainWindow == nullptr) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  char zone[ZONE_NAME_SIZE];
  ClockRecord system = clockTable[LOCAL_SLOT];
  // TZ may hold a rule of the C library rather than a zone of the database.
  const bool named =
      SystemZoneName(sources, zone, sizeof zone) && SetClockToZone(system, zone, now.wYear);
  if (named) {
    const char* bound = ClockZoneName(LOCAL_SLOT, clockTable[LOCAL_SLOT]);
    if (bound != nullptr && strcmp(bound, zone) == 0) return;
  } else if (FollowsPcZone(clockTable[LOCAL_SLOT]) || !SetClockToSystemRule(system, sources)) {
    return;
  }
  if (SameZone(system, clockTable[LOCAL_SLOT])) return;
  // Two zones of one offset differ in their daylight saving: the question says how. A rule
  // is named as TZ gives it, which says its daylight saving.
  const bool sameOffset =
      system.gmtOffsetHours * 60 + system.gmtOffsetMinutes ==
      clockTable[LOCAL_SLOT].gmtOffsetHours * 60 + clockTable[LOCAL_SLOT].gmtOffsetMinutes;
  auto describe = sameOffset ? DescribeZoneWithDst : DescribeZone;
  char computer[CITY_NAME_SIZE + 80], display[CITY_NAME_SIZE + 80];
  if (named) {
    describe(system, computer, sizeof computer);
  } else {
    ClockRecord rule = system;
    SetMemberString(rule.cityName, sizeof rule.cityName, sources.tz);
    DescribeZone(rule, computer, sizeof computer);
  }
  describe(clockTable[LOCAL_SLOT], display, sizeof display);
  const std::string question = TranslateFormat(
      "This computer's time zone is %s but the local time zone of this display is %s; use the "
      "computer's?",
      {computer, display});
  if (MessageBox(mainWindow, question.c_str(), PRODUCT_CAPTION, MB_YESNO | MB_ICONQUESTION) !=
      IDYES) {
    return;
  }
  // Read again: the ticks served while the box was up wrote slot 0's time members.
  if (named) {
    BindSlotToZone(clockTable, LOCAL_SLOT, zone, now.wYear);
  } else if (SetClockToSystemRule(clockTable[LOCAL_SLOT], sources)) {
    FollowPcZone(clockTable[LOCAL_SLOT], nullptr);
  }
  configModified = 1;
  FullRepaint();
}

UINT RefreshTimerDelay(int second, int milliseconds) {
  const int intoHalfMinute = (second % 30) * 1000 + milliseconds;
  const int delay = REFRESH_INTERVAL_MS + kTickLateMs - intoHalfMinute;
  return static_cast<UINT>(delay < kShortestDelayMs ? kShortestDelayMs : delay);
}

BOOL SetRefreshTimer(HWND hwnd) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return SetTimer(hwnd, REFRESH_TIMER_ID, RefreshTimerDelay(now.wSecond, now.wMilliseconds),
                  nullptr) != 0
             ? TRUE
             : FALSE;
}

int RunMessageLoop() {
  MSG msg = {};
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  mainWindow = nullptr;
  return static_cast<int>(msg.wParam);
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
  if (!StartApplication(instance, previousInstance, commandLine, showCommand)) return 1;
  AskAboutSystemZone(SystemZoneSources());
  return RunMessageLoop();
}
