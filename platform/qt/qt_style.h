// The application's style: the platform's own, with the few pictures the program's widgets
// show at start-up drawn in code.
#pragma once

// Installs the style on the application (once it exists).
void QtInstallProgramStyle();
