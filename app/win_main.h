// The task's entry: start-up, the message loop and the exit code.
#pragma once

#include "platform/win.h"

// Start-up up to the first paint: class, configuration, window, timer, show and update.
// TRUE when the message loop may run; FALSE after start-up failed (its message was shown).
BOOL StartApplication(HINSTANCE instance, HINSTANCE previousInstance, LPCSTR commandLine,
                      int showCommand);
// Runs until WM_QUIT and returns its wParam.
int RunMessageLoop();
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
