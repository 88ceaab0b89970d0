// The toolkit's own texts (its file dialog, the edit boxes' context menus) in the language of
// the program's catalogue in use, from the toolkit's translations where they are installed.
#pragma once

void QtInstallToolkitTranslation();
