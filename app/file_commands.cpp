#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app_state.h"
#include "app/commands.h"
#include "app/edit_history.h"
#include "app/new_window_place.h"
#include "app/window_fit.h"
#include "clocks/clock_record.h"
#include "config/config_file.h"
#include "config/search_path.h"
#include "dialogs/system_zone.h"
#include "platform/translation.h"

namespace {

#define FILE_NAME_BUFFER_SIZE 256
#define OPEN_FLAGS (OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)
#define SAVE_AS_FLAGS (OFN_ENABLETEMPLATE | OFN_OVERWRITEPROMPT)
#define CONFIG_EXTENSION "dat"

// The file last opened or saved as in the window currentFileWindow: Save As starts in its
// folder. A window started later in the same process has no such file yet.
char currentFile[FILE_NAME_BUFFER_SIZE];
HWND currentFileWindow;

OPENFILENAME FileRequest(LPCSTR templateName, DWORD flags, char (&buffer)[FILE_NAME_BUFFER_SIZE]) {
  strcpy(buffer, "*.dat");
  OPENFILENAME ofn = {};
  ofn.lStructSize = 72;
  ofn.hwndOwner = mainWindow;
  ofn.hInstance = appInstance;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = FILE_NAME_BUFFER_SIZE - 1;
  ofn.lpTemplateName = templateName;
  ofn.Flags = flags;
  return ofn;
}

// The open-file dialog on the program's template; TRUE with the chosen path in buffer.
BOOL ChooseFile(LPCSTR templateName, DWORD flags, char (&buffer)[FILE_NAME_BUFFER_SIZE]) {
  OPENFILENAME ofn = FileRequest(templateName, flags, buffer);
  return GetOpenFileName(&ofn);
}

// The folder of currentFile, else the User Configuration Directory; empty for the current
// directory.
void SaveAsFolder(char (&folder)[FILE_NAME_BUFFER_SIZE]) {
  folder[0] = '\0';
  const char* slash = currentFileWindow == mainWindow ? strrchr(currentFile, '/') : nullptr;
  if (slash != nullptr) {
    const size_t length = slash == currentFile ? 1 : static_cast<size_t>(slash - currentFile);
    memcpy(folder, currentFile, length);
    folder[length] = '\0';
    return;
  }
  if (UserConfigDirectory(folder, sizeof folder) != FolderValue::kSet) folder[0] = '\0';
}

// Loads a file in records-only mode, changing the clock table and windowRect only when the
// whole file could be read, so that a failed load leaves the clocks on the screen intact.
// *error receives errno as a failed open left it (0 when unknown).
LoadResult LoadRecordsKeepingOnFailure(const char* path, int* error) {
  static ClockRecord scratch[CLOCK_SLOTS];
  for (int i = 0; i < CLOCK_SLOTS; ++i) scratch[i] = clockTable[i];
  const RECT previousRect = windowRect;
  int16_t count = 0;
  errno = 0;
  const LoadResult result =
      LoadConfiguration(scratch, MAX_CLOCKS, &count, path, CONFIG_MODE_RECORDS_ONLY);
  *error = errno;
  if (result != LoadResult::kOk) {
    windowRect = previousRect;
    return result;
  }
  for (int i = 0; i < MAX_CLOCKS; ++i) clockTable[i] = scratch[i];
  clockCount = count;
  BindLoadedClocks(clockTable, count);
  BindListedCities(clockTable, count);
  return LoadResult::kOk;
}

// Says which file could not be loaded and why; the clocks on the screen stay.
void ReportFailedOpen(const char* path, LoadResult result, int error) {
  std::string reason;
  if (result == LoadResult::kCannotOpen) {
    // A FIFO, device or folder is refused without being opened.
    const char* why = error == EINVAL ? TranslateText("it is not a regular file")
                      : error != 0    ? strerror(error)
                                      : TranslateText("unknown error");
    reason = TranslateFormat("The file can not be opened: %s.", {why});
  } else if (result == LoadResult::kShort) {
    reason = TranslateText("The file is too short for the clocks it lists.");
  } else if (result == LoadResult::kBadMagic) {
    reason = TranslateText("It is not a configuration file.");
  } else {
    reason = TranslateText("The file can not be read.");
  }
  const std::string text = TranslateFormat(
      "Can not load configuration %s!\n%s\nThe clocks shown are kept.", {path, reason});
  ShowProgramMessage(text.c_str());
}

BOOL SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A change, or a moved window, not yet in clocks.dat.
BOOL HasUnsavedChanges() {
  RECT current;
  GetWindowRect(mainWindow, &current);
  return configModified != 0 || !SameRect(current, windowRect);
}

// Save to path with the window's current rectangle. A failed save keeps configModified set,
// so that Exit still offers to save.
BOOL SaveWallTo(const char* path) {
  GetWindowRect(mainWindow, &windowRect);
  if (SaveWithReport(clockTable, clockCount, path) != SaveResult::kOk) return FALSE;
  configModified = 0;
  MarkWallSaved();
  return TRUE;
}

BOOL SaveDefaultFile() { return SaveWallTo(DEFAULT_CONFIG_NAME); }

const char* BaseName(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Save of the clocks shown. Clocks from another file than the start-up clocks replace those
// only when the user says so; No keeps the start-up clocks and saves to the file the clocks
// came from. FALSE for Cancel or a failed save.
BOOL SaveShownClocks() {
  if (ShownFile()[0] == '\0') return SaveDefaultFile();
  const std::string question =
      TranslateFormat("Replace your start-up clocks with these %s clocks from %s?",
                      {std::to_string(clockCount), BaseName(ShownFile())});
  const int answer =
      MessageBox(mainWindow, question.c_str(), PRODUCT_CAPTION, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDYES) {
    if (!SaveDefaultFile()) return FALSE;
    SetShownFile("");
    ShowEditState();
    return TRUE;
  }
  if (answer == IDNO) {
    char path[FILE_NAME_BUFFER_SIZE];
    snprintf(path, sizeof path, "%s", ShownFile());
    return SaveWallTo(path);
  }
  return FALSE;
}

// Asks, as Exit does, before Open replaces unsaved clocks; FALSE when Open goes no further
// (Cancel, or a save that failed).
BOOL OfferToSaveBeforeOpen() {
  if (!HasUnsavedChanges()) return TRUE;
  const int answer = MessageBox(mainWindow, "Save current configuration before opening another?",
                                PRODUCT_CAPTION, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDYES) return SaveShownClocks();
  return answer == IDNO;
}

}  // namespace

void RememberCurrentFile(const char* path) {
  snprintf(currentFile, sizeof currentFile, "%s", path);
  currentFileWindow = mainWindow;
}

// Names the file as the save resolved it (clocks.dat goes to the User Configuration
// Directory) and the system's reason.
SaveResult SaveWithReport(const ClockRecord* table, int count, const char* path) {
  errno = 0;
  const SaveResult result = SaveConfiguration(table, count, path, table == clockTable);
  const int error = errno;
  if (result == SaveResult::kOk) return result;
  char problem[512];
  if (result == SaveResult::kCannotCreate && strcasecmp(path, DEFAULT_CONFIG_NAME) == 0 &&
      UserFolderProblem(problem, sizeof problem)) {
    const std::string text = TranslateFormat(
        "Can not save %s: the User Configuration Directory names no folder here. %s",
        {DEFAULT_CONFIG_NAME, problem});
    ShowProgramMessage(text.c_str());
    return result;
  }
  if (result == SaveResult::kForeignLink) {
    ShowProgramMessage(
        "Not saved: the name is a link that another user made in a shared folder, to a file "
        "that may not be yours. Choose another name or folder.");
    return result;
  }
  char written[FILE_NAME_BUFFER_SIZE * 4];
  if (!ConfigSavePath(path, written, sizeof written) || written[0] == '\0') {
    snprintf(written, sizeof written, "%s", path);
  }
  const char* why = error != 0 ? strerror(error) : TranslateText("unknown error");
  const std::string text =
      result == SaveResult::kCannotCreate
          ? TranslateFormat(
                "Can not save configuration %s!\nThe file can not be written: "
                "%s.\nThe clocks shown are kept.",
                {written, why})
          : TranslateFormat(
                "Error writing configuration %s!\nThe file could not be written "
                "whole: %s.\nThe clocks shown are kept.",
                {written, why});
  ShowProgramMessage(text.c_str());
  return result;
}

void FileNew() {
  char path[FILE_NAME_BUFFER_SIZE];
  if (!ChooseFile("filedlg", OPEN_FLAGS, path)) return;
  // WinExec takes everything after the program name as one argument, so the path reaches
  // the new copy whole, whatever characters it holds; no shell is involved.
  char commandLine[sizeof "horiv.exe " + FILE_NAME_BUFFER_SIZE];
  snprintf(commandLine, sizeof commandLine, "horiv.exe %s", path);
  SetCurrentDirectory(startDirectory);
  // The new copy opens offset from this window; the place is in its environment alone.
  RECT opener;
  GetWindowRect(mainWindow, &opener);
  char place[16];
  FormatNewWindowPlace(opener, place, sizeof place);
  const UINT started = WinExecWithVariable(commandLine, SW_SHOW, NEW_WINDOW_PLACE_VARIABLE, place);
  if (started < 32) {
    ShowProgramMessage("Can not reload a new application! Check memory and system configuration!");
  }
}

// A failed load changes nothing: the clocks, the window, the selection and configModified
// stay as they were.
void FileOpen() {
  if (!OfferToSaveBeforeOpen()) return;
  char path[FILE_NAME_BUFFER_SIZE];
  if (ChooseFile("filedlg", OPEN_FLAGS, path)) {
    int error = 0;
    const LoadResult result = LoadRecordsKeepingOnFailure(path, &error);
    if (result != LoadResult::kOk) {
      ReportFailedOpen(path, result, error);
      return;
    }
    RememberCurrentFile(path);
    SetShownFile(path);
    DropSelectionOutsideConfiguration();
    FitWindowRectToScreen(&windowRect, mainWindow);
    MoveWindow(mainWindow, windowRect.left, windowRect.top, windowRect.right - windowRect.left,
               windowRect.bottom - windowRect.top, TRUE);
    // An unchanged rectangle repaints nothing, but the clocks are new.
    InvalidateRect(mainWindow, nullptr, TRUE);
  }
  configModified = 1;
}

void FileSave() { SaveShownClocks(); }

// A real save dialog: it asks before replacing a file and adds ".dat" to a bare name.
void FileSaveAs() {
  char path[FILE_NAME_BUFFER_SIZE];
  char folder[FILE_NAME_BUFFER_SIZE];
  SaveAsFolder(folder);
  OPENFILENAME ofn = FileRequest("filedlg3", SAVE_AS_FLAGS, path);
  ofn.lpstrInitialDir = folder[0] != '\0' ? folder : nullptr;
  ofn.lpstrDefExt = CONFIG_EXTENSION;
  if (!GetSaveFileName(&ofn)) return;
  GetWindowRect(mainWindow, &windowRect);
  if (SaveWithReport(clockTable, clockCount, path) == SaveResult::kOk) RememberCurrentFile(path);
}

void FileExit() {
  if (!HasUnsavedChanges()) {
    DestroyWindow(mainWindow);
    return;
  }
  const int answer = MessageBox(mainWindow, "Save current configuration before quit?",
                                PRODUCT_CAPTION, MB_YESNOCANCEL | MB_ICONQUESTION);
  // After a failed save the window stays open, so the changes can be saved another way.
  if ((answer == IDYES && SaveShownClocks()) || answer == IDNO) DestroyWindow(mainWindow);
}
