#include <unistd.h>

#include <climits>
#include <cstring>

#include "platform/win_kernel.h"

DWORD GetCurrentDirectory(DWORD size, LPSTR buf) {
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof(cwd)) == nullptr) return 0;
  const size_t n = strlen(cwd);
  if (buf == nullptr || n + 1 > size) return static_cast<DWORD>(n + 1);
  memcpy(buf, cwd, n + 1);
  return static_cast<DWORD>(n);
}

BOOL SetCurrentDirectory(LPCSTR path) {
  char resolved[PATH_MAX];
  if (!ResolveFilePath(path, resolved, sizeof(resolved))) return FALSE;
  return chdir(resolved) == 0 ? TRUE : FALSE;
}

int GetCurrentDrive() { return 2; }
