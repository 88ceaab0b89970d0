#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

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

std::string HomeDirectory() {
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  int error;
  while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (size_t{1} << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || found->pw_dir == nullptr) return std::string();
  // A home that is the root folder or does not exist (/nonexistent) is no folder of the
  // user's own to make folders in.
  std::string dir = found->pw_dir;
  struct stat st;
  if (dir.size() < 2 || dir[0] != '/' || stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return std::string();
  }
  return dir;
}
