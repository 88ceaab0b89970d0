#include "platform/commdlg/commdlg_state.h"

namespace {

DWORD lastError = 0;

}  // namespace

void commdlg::SetLastError(DWORD error) { lastError = error; }

DWORD CommDlgExtendedError() { return lastError; }
