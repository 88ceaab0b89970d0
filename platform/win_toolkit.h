// The toolkit back end the layer runs on, chosen once by each program at start-up, before it
// makes a window, a font or a dialog.
#pragma once

// Windows on the desktop's screen (offscreen when there is none), the desktop's fonts, its
// file and font dialogs and a help window. Defined by horiv_qt, the one library that links the
// toolkit: a program calling it links horiv_qt.
void RegisterDesktopToolkit();
