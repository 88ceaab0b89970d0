#include "app/app_state.h"

char className[CLASS_NAME_SIZE] = {};
int16_t startDrive = 0;
LOGFONT defaultLogFont = {};

void ShowProgramMessage(LPCSTR text) {
  MessageBox(mainWindow, text, PRODUCT_CAPTION, MB_ICONEXCLAMATION | MB_OK);
}
