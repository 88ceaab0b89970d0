// The three city dialogs and the colour chooser, as the commands of the main window open
// them: "Cities" with CITYDLGBOXPROC (Change City and DST) and CITYDLGBOXPROC3 (Add clock),
// "Citiestoo" with CITYDLGBOXPROC2 (Local time zone). Every way out ends the dialog with 1.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

// The wall the city dialogs open on and store into, and the flag their OK sets to 1 (the
// program's "modified since saved"). The program hands its own once, before any dialog opens.
void SetCityDialogWall(const ClockWall& wall, int16_t* modified);

BOOL CITYDLGBOXPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CITYDLGBOXPROC2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CITYDLGBOXPROC3(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The chosen colour after OK, else current.
COLORREF ChooseClockColour(HWND owner, COLORREF current, HINSTANCE instance = nullptr);
