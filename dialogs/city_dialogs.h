// The three city dialogs and the colour chooser, as the commands of the main window open
// them: "Cities" with CITYDLGBOXPROC (Change City and DST) and CITYDLGBOXPROC3 (Add clock),
// "Citiestoo" with CITYDLGBOXPROC2 (Local time zone). Every way out ends the dialog with 1.
#pragma once

#include "platform/win.h"

BOOL CITYDLGBOXPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CITYDLGBOXPROC2(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CITYDLGBOXPROC3(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The chosen colour after OK, else current.
COLORREF ChooseClockColour(HWND owner, COLORREF current);
