// The start-up loading of a configuration: the default file in full mode, then the
// command-line file in records-only mode, with the start-up's messages.
#pragma once

#include "platform/win.h"

// Remembers the current directory in startDirectory, loads the configuration into the clock
// table and sets clockCount and configError. Message boxes have no owner window.
// TRUE when start-up may go on (1 to 50 clocks), FALSE after the configuration error message.
BOOL LoadStartupConfiguration(const char* commandLine);
