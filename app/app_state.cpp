#include "app/app_state.h"

#include "dialogs/city_dialogs.h"

ClockRecord clockTable[CLOCK_SLOTS];
int16_t clockCount = 0;
int16_t selectedClock = 0;
int16_t selectionOn = 0;
int16_t configModified = 0;
int16_t configError = 0;
HINSTANCE appInstance = nullptr;
HWND mainWindow = nullptr;

char className[CLASS_NAME_SIZE] = {};
int16_t startDrive = 0;
LOGFONT defaultLogFont = {};

void ShowProgramMessage(LPCSTR text) {
  MessageBox(mainWindow, text, PRODUCT_CAPTION, MB_ICONEXCLAMATION | MB_OK);
}

ClockWall ProgramWall() { return ClockWall{clockTable, &clockCount, &selectedClock, &selectionOn}; }

namespace {

// The city dialogs work on the program's wall from the start, whoever opens them.
const bool dialogsOnTheWall = (SetCityDialogWall(ProgramWall(), &configModified), true);

}  // namespace
