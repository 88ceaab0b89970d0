#include <cstring>

#include "app/app_state.h"
#include "app/clock_announce.h"
#include "app/coming_changes.h"
#include "app/commands.h"
#include "app/edit_history.h"
#include "app/win_main.h"
#include "clocks/clock_record.h"
#include "dialogs/city_dialogs.h"
#include "display/cell_drawing.h"
#include "display/picture_faults.h"
#include "display/refresh_cycle.h"
#include "render/clock_drawing.h"
#include "render/face_table.h"

namespace {

// The low four bits of a system command's wParam are the system's own.
constexpr WPARAM kSystemCommandMask = 0xFFF0;
// The smallest window the frame can be dragged to, in pixels each way.
constexpr int16_t kMinimumTrackSize = 30;

void SetDefaultLogFont() {
  defaultLogFont = {};
  // A negative height asks for 12 units of character height, without the internal leading.
  defaultLogFont.lfHeight = -12;
  defaultLogFont.lfWeight = FW_BOLD;
  defaultLogFont.lfCharSet = ANSI_CHARSET;
  defaultLogFont.lfQuality = PROOF_QUALITY;
  strcpy(defaultLogFont.lfFaceName, "Times New Roman");
}

// With no clocks (a configuration file without records) there is no cell to lay out or
// draw: the paint only validates the erased surface.
void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc && clockCount > 0) {
    RECT client;
    GetClientRect(hwnd, &client);
    PaintClocks(ProgramWall(), dc, client, appInstance);
  }
  EndPaint(hwnd, &ps);
  AnnounceClocks();
  ShowEditState();
}

void Refresh(HWND hwnd) {
  if (clockCount < 1) return;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  RefreshClocks(ProgramWall(), dc, appInstance);
  ReleaseDC(hwnd, dc);
  AnnounceClocks();
}

void SetLocalTimeZone() {
  if (OpenModalDialog("Citiestoo", CITYDLGBOXPROC2)) InvalidateRect(mainWindow, nullptr, TRUE);
}

// Every command but Undo and Redo, each one step of the wall's history when it changes it.
void RunEditCommand(WPARAM id) {
  if (const FaceStyle* face = FaceOfCommand(static_cast<int>(id))) {
    if (face->userPicture) {
      SetUserPictureStyle(static_cast<int>(id));
    } else {
      SetClockStyle(static_cast<int>(id));
    }
    return;
  }
  switch (id) {
    case CMD_FILE_NEW:
      FileNew();
      break;
    case CMD_FILE_OPEN:
      FileOpen();
      break;
    case CMD_FILE_SAVE:
      FileSave();
      break;
    case CMD_FILE_SAVE_AS:
      FileSaveAs();
      break;
    case CMD_FILE_EXIT:
      FileExit();
      break;
    case CMD_EDIT_ADD:
      AddClock();
      break;
    case CMD_EDIT_DELETE:
      DeleteClock();
      break;
    case CMD_EDIT_COPY:
      CopyClock();
      break;
    case CMD_CHANGE_CITY:
      ChangeCityAndDst();
      break;
    case CMD_LOCAL_TIME_ZONE:
      SetLocalTimeZone();
      break;
    case CMD_APPLY_COLOR_TO_ALL:
      ApplyColorToAll();
      break;
    case CMD_APPLY_FONT_TO_ALL:
      ApplyFontToAll();
      break;
    case CMD_COLOR_DAY:
    case CMD_COLOR_NIGHT:
    case CMD_COLOR_TICK:
    case CMD_COLOR_POINTER:
    case CMD_COLOR_TEXT:
      ChangeClockColour(static_cast<int>(id));
      break;
    case CMD_DATE_MDY:
    case CMD_DATE_WMDY:
    case CMD_DATE_NONE:
      SetDateStyle(static_cast<int>(id));
      break;
    case CMD_CHANGE_FONT:
      ChangeClockFont();
      break;
    case CMD_HELP_CONTENTS:
      ShowHelpContents();
      break;
    case CMD_HELP_PROCEDURES:
      ShowHelpProcedures();
      break;
    case CMD_HELP_ABOUT:
      ShowAbout();
      break;
    default:
      break;
  }
}

}  // namespace

void RunCommand(WPARAM id) {
  // The option is the user's, not the wall's: no step of its history.
  if (id == CMD_SHOW_COMING_CHANGES) {
    ToggleComingChanges();
    return;
  }
  if (id == CMD_EDIT_UNDO || id == CMD_EDIT_REDO) {
    if (id == CMD_EDIT_UNDO) UndoEdit();
    if (id == CMD_EDIT_REDO) RedoEdit();
    MarkSelectedLook();
    return;
  }
  BeginEdit();
  RunEditCommand(id);
  EndEdit();
  MarkSelectedLook();
}

namespace {

LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetDefaultLogFont();
      return 0;
    case WM_DESTROY:
      KillTimer(hwnd, REFRESH_TIMER_ID);
      PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_GETMINMAXINFO: {
      MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
      if (info) {
        info->ptMinTrackSize.x = kMinimumTrackSize;
        info->ptMinTrackSize.y = kMinimumTrackSize;
      }
      return 0;
    }
    case WM_COMMAND:
      RunCommand(wParam);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & kSystemCommandMask) == SC_CLOSE) {
        SendMessage(hwnd, WM_COMMAND, CMD_FILE_EXIT, 0);
        return 0;
      }
      break;
    case WM_TIMER:
      Refresh(hwnd);
      // Each tick sets the next, so the ticks stay on the PC clock's :00 and :30.
      if (wParam == REFRESH_TIMER_ID) SetRefreshTimer(hwnd);
      return 0;
    case WM_KEYDOWN:
      if (ClockKeyDown(wParam)) return 0;
      break;
    case WM_LBUTTONDOWN:
      ClickClock(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

// A picture that failed while a message was handled (a paint, a tick, a command's redraw) is
// told once the handling is over, so the message box's own loop never runs inside a drawing.
LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = HandleMessage(hwnd, message, wParam, lParam);
  ShowPictureFaults(hwnd);
  return result;
}

void RedrawSelectedCellOn(HDC dc) {
  ClockRecord& record = clockTable[selectedClock];
  DrawCellBackground(clockTable, record, dc, appInstance);
  DrawClockTime(record, dc, nullptr);
  DrawSelectionMark(record, dc);
}

void RedrawSelectedCell() {
  HDC dc = GetDC(mainWindow);
  if (!dc) return;
  RedrawSelectedCellOn(dc);
  ReleaseDC(mainWindow, dc);
}

// RDW_ERASE alone paints nothing now: the clocks come back with the next WM_PAINT.
void FullRepaint() {
  InvalidateRect(mainWindow, nullptr, TRUE);
  RedrawWindow(mainWindow, nullptr, nullptr, RDW_ERASE);
}

int OpenModalDialog(LPCSTR templateName, DLGPROC proc) {
  // The instance thunk must outlive the dialog; DialogBox returns only once the dialog has closed,
  // so it can be freed right after.
  FARPROC instance = MakeProcInstance(reinterpret_cast<FARPROC>(proc), appInstance);
  int result =
      DialogBox(appInstance, templateName, mainWindow, reinterpret_cast<DLGPROC>(instance));
  FreeProcInstance(instance);
  return result;
}
