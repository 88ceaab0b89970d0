// The task's own handles and the font template, beside the display-wide state of the clock
// table (clocks/clock_record.h).
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

#define CLASS_NAME_SIZE 10
#define PRODUCT_CAPTION "HORIVAN"
#define MAIN_WINDOW_TITLE "HORIVAN(TM)"
#define REFRESH_TIMER_ID 1
#define REFRESH_INTERVAL_MS 30000

extern char className[CLASS_NAME_SIZE];
extern int16_t startDrive;
extern LOGFONT defaultLogFont;

// Shows a message box owned by mainWindow with the caption "HORIVAN" and the exclamation icon.
void ShowProgramMessage(LPCSTR text);
