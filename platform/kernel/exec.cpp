// Starting programs and finding other running copies of this one.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/kernel_internal.h"
#include "platform/win_kernel.h"

extern char** environ;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

UINT SpawnErrorCode(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return 2;  // file not found
    case EACCES:
      return 5;
    case ENOMEM:
      return 8;
    case ENOEXEC:
      return 11;
    default:
      return 2;
  }
}

// Starts the command line's program with the environment envp.
UINT Spawn(LPCSTR cmdLine, char* const* envp) {
  if (cmdLine == nullptr) return 2;
  const char* p = cmdLine;
  while (IsBlank(*p)) ++p;
  std::string program;
  if (*p == '"') {
    ++p;
    while (*p != '\0' && *p != '"') program += *p++;
    if (*p == '"') ++p;
  } else {
    while (*p != '\0' && !IsBlank(*p)) program += *p++;
  }
  while (IsBlank(*p)) ++p;
  const std::string argument(p);  // the rest of the line, taken whole as one argument
  if (program.empty()) return 2;

  // "horiv.exe" is this program's display executable, beside the running one.
  const size_t slash = program.find_last_of("/\\");
  const std::string base = slash == std::string::npos ? program : program.substr(slash + 1);
  bool searchPath = program.find('/') == std::string::npos;
  std::string path = program;
  if (strcasecmp(base.c_str(), "horiv.exe") == 0 || strcasecmp(base.c_str(), "horiv") == 0) {
    const std::string dir = ExecutableDirectory();
    if (dir.empty()) return 2;
    path = dir + "/horiv";
    searchPath = false;
  }

  std::string arg0 = path;
  char* argv[3] = {arg0.data(), nullptr, nullptr};
  std::string arg1 = argument;
  if (!arg1.empty()) argv[1] = arg1.data();

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int error = searchPath ? posix_spawnp(&pid, path.c_str(), nullptr, &attr, argv, envp)
                               : posix_spawn(&pid, path.c_str(), nullptr, &attr, argv, envp);
  posix_spawnattr_destroy(&attr);
  if (error != 0) return SpawnErrorCode(error);
  // The new copy runs on its own; a detached waiter collects it when it ends.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 33;
}

}  // namespace

UINT WinExec(LPCSTR cmdLine, UINT) { return Spawn(cmdLine, environ); }

UINT WinExecWithVariable(LPCSTR cmdLine, UINT, LPCSTR name, LPCSTR value) {
  if (name == nullptr || name[0] == '\0' || std::strchr(name, '=') != nullptr || value == nullptr) {
    return 2;
  }
  // This environment without the name, then name=value: the program's own stays as it is,
  // so no other thread ever sees it change.
  const size_t nameLength = std::strlen(name);
  std::string assignment = std::string(name) + "=" + value;
  std::vector<char*> envp;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    if (std::strncmp(*e, name, nameLength) == 0 && (*e)[nameLength] == '=') continue;
    envp.push_back(*e);
  }
  envp.push_back(assignment.data());
  envp.push_back(nullptr);
  return Spawn(cmdLine, envp.data());
}

BOOL HasPreviousInstance(LPCSTR programName) {
  // Every running copy holds a shared lock on one file; a new copy that can take the lock
  // exclusively is alone. The descriptor stays open, and the lock held, until the process ends.
  static int lockFd = -1;
  static BOOL previous = FALSE;
  if (lockFd >= 0) return previous;

  std::string name = programName != nullptr && programName[0] != '\0' ? programName : "horivan";
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  struct stat st;
  std::string path;
  if (runtime != nullptr && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) {
    path = std::string(runtime) + "/" + name + ".lock";
  } else {
    path = "/tmp/" + name + "-" + std::to_string(getuid()) + ".lock";
  }
  lockFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFd < 0) return FALSE;  // no lock file: behave as the first copy
  if (flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
    previous = FALSE;
  } else {
    previous = TRUE;
  }
  flock(lockFd, LOCK_SH);
  return previous;
}
