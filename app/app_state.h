// The program's state: the clock table and its selection, whether the wall was changed since
// it was loaded or saved, the task's own handles and the font template. Only app/ reads these
// names (the layer check refuses them below it); the layers below are handed a ClockWall.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

#define CLASS_NAME_SIZE 10
#define PRODUCT_CAPTION "HORIVAN"
#define MAIN_WINDOW_TITLE "HORIVAN(TM)"
#define REFRESH_TIMER_ID 1
#define REFRESH_INTERVAL_MS 30000

// The clock table and the display-wide state.
extern ClockRecord clockTable[CLOCK_SLOTS];
extern int16_t clockCount;
extern int16_t selectedClock;
extern int16_t selectionOn;
extern int16_t configModified;
extern int16_t configError;
// The task's instance and its main window; the dialogs and message boxes are made for them.
extern HINSTANCE appInstance;
extern HWND mainWindow;

extern char className[CLASS_NAME_SIZE];
extern int16_t startDrive;
extern LOGFONT defaultLogFont;

// Shows a message box owned by mainWindow with the caption "HORIVAN" and the exclamation icon.
void ShowProgramMessage(LPCSTR text);

// The program's clock table, count and selection as the layers below are handed them.
ClockWall ProgramWall();
