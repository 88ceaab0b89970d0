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

std::string ExecutableDirectory() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return std::string();
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}
