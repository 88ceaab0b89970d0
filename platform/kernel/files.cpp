// File handles over POSIX descriptors. Handles index the layer's own table, so a stray
// number (a standard stream, a closed handle) is refused instead of reaching the system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/kernel/kernel_internal.h"
#include "platform/win_kernel.h"

namespace {

constexpr int kFirstHandle = 5;  // past the standard handles, as a program expects
constexpr int kMaxHandles = 256;

std::mutex handleMutex;
int descriptors[kMaxHandles];
bool descriptorsReady = false;

void InitDescriptorsLocked() {
  if (descriptorsReady) return;
  for (int& d : descriptors) d = -1;
  descriptorsReady = true;
}

HFILE AddDescriptor(int fd) {
  std::lock_guard<std::mutex> lock(handleMutex);
  InitDescriptorsLocked();
  for (int i = 0; i < kMaxHandles; ++i) {
    if (descriptors[i] < 0) {
      descriptors[i] = fd;
      return i + kFirstHandle;
    }
  }
  close(fd);
  return HFILE_ERROR;
}

int DescriptorOf(HFILE file) {
  std::lock_guard<std::mutex> lock(handleMutex);
  InitDescriptorsLocked();
  const int i = file - kFirstHandle;
  if (i < 0 || i >= kMaxHandles) return -1;
  return descriptors[i];
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The one entry of dir whose name equals name without regard to case, or empty.
std::string UniqueCaseMatch(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return std::string();
  std::string match;
  int matches = 0;
  while (struct dirent* entry = readdir(d)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      match = entry->d_name;
      ++matches;
    }
  }
  closedir(d);
  return matches == 1 ? match : std::string();
}

}  // namespace

BOOL ResolveFilePath(LPCSTR path, LPSTR out, int outSize) {
  if (path == nullptr || out == nullptr || outSize <= 0) return FALSE;
  std::string given(path);
  for (char& c : given) {
    if (c == '\\') c = '/';
  }
  std::string result = given;
  if (!given.empty() && !Exists(given)) {
    // Walk the components, replacing each missing one by its unique case-insensitive match;
    // past the first component without one, the rest stays as given.
    result = given[0] == '/' ? "/" : "";
    bool resolving = true;
    size_t pos = 0;
    while (pos < given.size()) {
      size_t slash = given.find('/', pos);
      if (slash == std::string::npos) slash = given.size();
      const std::string part = given.substr(pos, slash - pos);
      pos = slash + 1;
      if (part.empty()) continue;
      std::string next = Join(result, part);
      if (resolving && part != "." && part != ".." && !Exists(next)) {
        const std::string match = UniqueCaseMatch(result.empty() ? "." : result, part);
        if (match.empty()) {
          resolving = false;
        } else {
          next = Join(result, match);
        }
      }
      result = next;
    }
    if (given.back() == '/' && result.back() != '/') result += '/';
  }
  if (result.size() >= static_cast<size_t>(outSize)) {
    out[0] = '\0';
    return FALSE;
  }
  memcpy(out, result.c_str(), result.size() + 1);
  return TRUE;
}

int OpenRegularDescriptor(LPCSTR path, int flags, unsigned mode) {
  if (path == nullptr) {
    errno = EINVAL;
    return -1;
  }
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open; it is cleared again
  // once the file is known to be regular.
  const int fd = open(path, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, static_cast<mode_t>(mode));
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  const int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
    const int saved = errno;
    close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

FILE* OpenRegularFile(LPCSTR path, LPCSTR mode) {
  if (mode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  int flags = O_RDONLY;
  const bool plus = strchr(mode, '+') != nullptr;
  if (mode[0] == 'r') flags = plus ? O_RDWR : O_RDONLY;
  if (mode[0] == 'w') flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
  if (mode[0] == 'a') flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
  const int fd = OpenRegularDescriptor(path, flags, 0666);
  if (fd < 0) return nullptr;
  // fdopen takes the mode without the text/binary letter, which POSIX ignores anyway.
  char streamMode[4] = {mode[0], plus ? '+' : '\0', '\0', '\0'};
  FILE* file = fdopen(fd, streamMode);
  if (file == nullptr) {
    const int saved = errno;
    close(fd);
    errno = saved;
  }
  return file;
}

namespace {

HFILE OpenResolved(LPCSTR path, int flags, mode_t mode) {
  char resolved[PATH_MAX];
  if (!ResolveFilePath(path, resolved, sizeof(resolved)) || resolved[0] == '\0') {
    return HFILE_ERROR;
  }
  const int fd = OpenRegularDescriptor(resolved, flags, mode);
  if (fd < 0) return HFILE_ERROR;
  return AddDescriptor(fd);
}

}  // namespace

HFILE _lopen(LPCSTR path, int mode) {
  int flags = O_RDONLY;
  if ((mode & 3) == OF_WRITE) flags = O_WRONLY;
  if ((mode & 3) == OF_READWRITE) flags = O_RDWR;
  return OpenResolved(path, flags, 0);
}

HFILE _lcreat(LPCSTR path, int attribute) {
  // Attribute bit 0 is the DOS read-only attribute.
  const mode_t mode = (attribute & 1) ? 0444 : 0666;
  return OpenResolved(path, O_RDWR | O_CREAT | O_TRUNC, mode);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  const int fd = DescriptorOf(file);
  if (fd < 0 || origin < 0 || origin > 2) return HFILE_ERROR;
  const int whence = origin == 0 ? SEEK_SET : (origin == 1 ? SEEK_CUR : SEEK_END);
  const off_t pos = lseek(fd, offset, whence);
  if (pos < 0 || pos > INT32_MAX) return HFILE_ERROR;
  return static_cast<LONG>(pos);
}

LONG _hread(HFILE file, void* buffer, LONG count) {
  const int fd = DescriptorOf(file);
  if (fd < 0 || count < 0 || (buffer == nullptr && count > 0)) return HFILE_ERROR;
  LONG total = 0;
  while (total < count) {
    const ssize_t n = read(fd, static_cast<char*>(buffer) + total, count - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      return total > 0 ? total : HFILE_ERROR;
    }
    if (n == 0) break;
    total += static_cast<LONG>(n);
  }
  return total;
}

LONG _hwrite(HFILE file, const void* buffer, LONG count) {
  const int fd = DescriptorOf(file);
  if (fd < 0 || count < 0 || (buffer == nullptr && count > 0)) return HFILE_ERROR;
  LONG total = 0;
  while (total < count) {
    const ssize_t n = write(fd, static_cast<const char*>(buffer) + total, count - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      return total > 0 ? total : HFILE_ERROR;
    }
    total += static_cast<LONG>(n);
  }
  return total;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  const LONG n = _hread(file, buffer, static_cast<LONG>(count & 0xFFFF));
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

HFILE _lclose(HFILE file) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> lock(handleMutex);
    InitDescriptorsLocked();
    const int i = file - kFirstHandle;
    if (i < 0 || i >= kMaxHandles || descriptors[i] < 0) return HFILE_ERROR;
    fd = descriptors[i];
    descriptors[i] = -1;
  }
  return close(fd) == 0 ? 0 : HFILE_ERROR;
}
