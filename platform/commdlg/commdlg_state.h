// Shared by the common dialogs. Internal to platform/commdlg.
#pragma once

#include "platform/win.h"

namespace commdlg {

void SetLastError(DWORD error);

}  // namespace commdlg
