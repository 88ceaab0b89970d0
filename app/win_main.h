// The task's entry: start-up, the message loop and the exit code.
#pragma once

#include "dialogs/system_zone.h"
#include "platform/win.h"

// Start-up up to the first paint: class, configuration, window, timer, show and update.
// TRUE when the message loop may run; FALSE after start-up failed (its message was shown).
BOOL StartApplication(HINSTANCE instance, HINSTANCE previousInstance, LPCSTR commandLine,
                      int showCommand);
// When the clocks shown at start-up are the user's own and their local zone keeps other time
// than the system's, asks once whether to use the system's; Yes sets the local clock to it and
// marks the configuration modified. A start on the installed default took the system's zone
// already and asks nothing.
void AskAboutSystemZone(const ZoneSources& sources);
// Milliseconds from the PC clock's second and millisecond to the refresh just after the next
// :00 or :30, never less than a second, so a tick that came a little early is not followed by
// a second one at once.
UINT RefreshTimerDelay(int second, int milliseconds);
// (Re)starts timer 1 for the next refresh; FALSE when no timer is free.
BOOL SetRefreshTimer(HWND hwnd);
// Runs until WM_QUIT and returns its wParam.
int RunMessageLoop();
// 1 when start-up failed, else the message loop's result.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
