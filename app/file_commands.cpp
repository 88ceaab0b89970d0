#include <cstdio>
#include <cstring>

#include "app/app_state.h"
#include "app/commands.h"
#include "clocks/clock_record.h"
#include "config/config_file.h"

namespace {

#define FILE_NAME_BUFFER_SIZE 256
#define OPEN_FLAGS (OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)

// The open-file dialog on the program's template; TRUE with the chosen path in buffer.
BOOL ChooseFile(LPCSTR templateName, DWORD flags, char (&buffer)[FILE_NAME_BUFFER_SIZE],
                LPCSTR pattern) {
  strcpy(buffer, pattern);
  OPENFILENAME ofn = {};
  ofn.lStructSize = 72;
  ofn.hwndOwner = mainWindow;
  ofn.hInstance = appInstance;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = FILE_NAME_BUFFER_SIZE - 1;
  ofn.lpTemplateName = templateName;
  ofn.Flags = flags;
  return GetOpenFileName(&ofn);
}

// Loads a file in records-only mode, changing the clock table and windowRect only when the
// whole file could be read, so that a failed load leaves the clocks on the screen intact.
int16_t LoadRecordsKeepingOnFailure(const char* path) {
  static ClockRecord scratch[CLOCK_SLOTS];
  for (int i = 0; i < CLOCK_SLOTS; ++i) scratch[i] = clockTable[i];
  const RECT previousRect = windowRect;
  int16_t count = 0;
  const int16_t result =
      LoadConfiguration(scratch, MAX_CLOCKS, &count, path, CONFIG_MODE_RECORDS_ONLY);
  if (result != 0) {
    windowRect = previousRect;
    return result;
  }
  for (int i = 0; i < MAX_CLOCKS; ++i) clockTable[i] = scratch[i];
  clockCount = count;
  return 0;
}

BOOL SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

int SaveWithReport(const ClockRecord* table, int count, const char* path) {
  const int result = SaveConfiguration(table, count, path);
  if (result == 1) {
    ShowProgramMessage("Can not open file for write. Check your access privilege!");
  } else if (result == 2) {
    ShowProgramMessage("Error writing configuration!");
  }
  return result;
}

void FileNew() {
  char path[FILE_NAME_BUFFER_SIZE];
  if (!ChooseFile("filedlg", OPEN_FLAGS, path, "*.dat")) return;
  // WinExec takes everything after the program name as one argument, so the path reaches
  // the new copy whole, whatever characters it holds; no shell is involved.
  char commandLine[sizeof "horiv.exe " + FILE_NAME_BUFFER_SIZE];
  snprintf(commandLine, sizeof commandLine, "horiv.exe %s", path);
  SetCurrentDirectory(startDirectory);
  if (WinExec(commandLine, SW_SHOW) < 32) {
    ShowProgramMessage("Can not reload a new application! Check memory and system configuration!");
  }
}

void FileOpen() {
  char path[FILE_NAME_BUFFER_SIZE];
  if (ChooseFile("filedlg", OPEN_FLAGS, path, "*.dat")) {
    if (LoadRecordsKeepingOnFailure(path) != 0) {
      ShowProgramMessage("Failed to load specified configuration! Use default configuration now!");
      LoadRecordsKeepingOnFailure(DEFAULT_CONFIG_NAME);
    }
    DropSelectionOutsideConfiguration();
    MoveWindow(mainWindow, windowRect.left, windowRect.top, windowRect.right - windowRect.left,
               windowRect.bottom - windowRect.top, TRUE);
    // An unchanged rectangle repaints nothing, but the clocks are new.
    InvalidateRect(mainWindow, nullptr, TRUE);
  }
  configModified = 1;
}

// A failed save keeps configModified set, so that Exit still offers to save.
void FileSave() {
  GetWindowRect(mainWindow, &windowRect);
  if (SaveWithReport(clockTable, clockCount, DEFAULT_CONFIG_NAME) == 0) configModified = 0;
}

void FileSaveAs() {
  char path[FILE_NAME_BUFFER_SIZE];
  if (!ChooseFile("filedlg3", OFN_ENABLETEMPLATE, path, "*.dat")) return;
  GetWindowRect(mainWindow, &windowRect);
  SaveWithReport(clockTable, clockCount, path);
}

void FileExit() {
  RECT current;
  GetWindowRect(mainWindow, &current);
  if (configModified == 0 && SameRect(current, windowRect)) {
    DestroyWindow(mainWindow);
    return;
  }
  const int answer = MessageBox(mainWindow, "Save current configuration before quit?",
                                PRODUCT_CAPTION, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDYES) {
    GetWindowRect(mainWindow, &windowRect);
    // After a failed save the window stays open, so the changes can be saved another way.
    if (SaveWithReport(clockTable, clockCount, DEFAULT_CONFIG_NAME) == 0) {
      configModified = 0;
      DestroyWindow(mainWindow);
    }
  } else if (answer == IDNO) {
    DestroyWindow(mainWindow);
  }
}
