#include "config/startup_load.h"

#include <cstring>

#include "clocks/clock_record.h"
#include "config/config_file.h"

namespace {

constexpr int kCommandLineSize = 300;
const char kCaption[] = "HORIVAN";

void Warn(const char* text) { MessageBox(nullptr, text, kCaption, MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

BOOL LoadStartupConfiguration(const char* commandLine) {
  // The current directory is kept only when it fits whole.
  char cwd[START_DIRECTORY_SIZE];
  const DWORD length = GetCurrentDirectory(sizeof(cwd), cwd);
  if (length > 0 && length < sizeof(cwd)) {
    memcpy(startDirectory, cwd, length + 1);
  } else {
    startDirectory[0] = '\0';
  }

  char path[kCommandLineSize];
  SetMemberString(path, sizeof(path), commandLine);

  const int16_t capacity = MAX_CLOCKS;
  if (path[0] != '\0') {
    if (LoadConfiguration(clockTable, capacity, &clockCount, DEFAULT_CONFIG_NAME,
                          CONFIG_MODE_FULL) != 0) {
      configError = 1;
    }
    if (configError == 0 &&
        LoadConfiguration(clockTable, capacity, &clockCount, path, CONFIG_MODE_RECORDS_ONLY) != 0) {
      Warn("Failed to Load Selected Configuration! Use Default Now!");
      if (LoadConfiguration(clockTable, capacity, &clockCount, DEFAULT_CONFIG_NAME,
                            CONFIG_MODE_FULL) != 0) {
        configError = 1;
      }
    }
  } else if (LoadConfiguration(clockTable, capacity, &clockCount, DEFAULT_CONFIG_NAME,
                               CONFIG_MODE_FULL) != 0) {
    configError = 1;
  }
  if (clockCount < 1 || clockCount > MAX_CLOCKS) configError = 1;
  if (configError != 0) {
    Warn("HORIVAN Configuration Error! ");
    return FALSE;
  }
  return TRUE;
}
