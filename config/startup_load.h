// The start-up loading of a configuration: the default file in full mode, then the
// command-line file in records-only mode, with the start-up's messages.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

// Remembers the current directory in startDirectory, loads the configuration into the wall's
// table and sets its count. Message boxes have no owner window.
// The default file is the first of the search path's clocks.dat that loads with clocks. A
// user file that is there but cannot be read is named in a message with the reason, kept in
// brokenConfigPath and left as it is, and the installed default is loaded instead.
// ownConfigOut (may be null) tells whether the clocks shown are the user's own: a default
// from the User Configuration Directory or a file named on the command line. Otherwise they
// are the installed default and the user has no configuration yet.
// namedLoadedOut (may be null) tells whether the file named on the command line was loaded.
// TRUE when start-up may go on (1 to 50 clocks), FALSE after the configuration error message,
// which names the files tried.
BOOL LoadStartupConfiguration(const ClockWall& wall, const char* commandLine,
                              BOOL* ownConfigOut = nullptr, BOOL* namedLoadedOut = nullptr);
