// Saving a file so that a failure at any point, a kill included, leaves the old one whole.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/win_kernel.h"

namespace {

constexpr int kMaxLinks = 40;  // the system's own limit on a chain of links
// A save writes its temporary file within seconds; one an hour old was left by a killed save.
constexpr time_t kStaleSeconds = 3600;
constexpr size_t kUniqueChars = 6;  // the XXXXXX of mkstemp

// The bytes to save: a buffer, or a descriptor read from its start.
struct Source {
  const char* data = nullptr;
  size_t size = 0;
  int fd = -1;
};

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool WriteSource(int fd, const Source& source, off_t* written) {
  if (source.fd < 0) {
    *written = static_cast<off_t>(source.size);
    return WriteAll(fd, source.data, source.size);
  }
  *written = 0;
  if (lseek(source.fd, 0, SEEK_SET) != 0) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(source.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    if (!WriteAll(fd, buffer, static_cast<size_t>(n))) return false;
    *written += n;
  }
}

// The file a chain of links ends at, whether it exists or not (a dangling link names the
// file to create); empty for a loop or an unreadable link.
std::string FinalTarget(const std::string& path) {
  std::string current = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char link[PATH_MAX];
    const ssize_t n = readlink(current.c_str(), link, sizeof link - 1);
    if (n <= 0) return std::string();
    link[n] = '\0';
    const size_t slash = current.rfind('/');
    if (link[0] == '/' || slash == std::string::npos) {
      current = link;
    } else {
      current = current.substr(0, slash + 1) + link;
    }
  }
  return std::string();
}

// ".NAME.XXXXXX", the name mkstemp gives our temporary files for NAME.
bool IsTemporaryName(const char* entry, const std::string& base) {
  const size_t length = strlen(entry);
  if (length != base.size() + 2 + kUniqueChars || entry[0] != '.' ||
      memcmp(entry + 1, base.data(), base.size()) != 0 || entry[base.size() + 1] != '.') {
    return false;
  }
  for (size_t i = base.size() + 2; i < length; ++i) {
    if (!isalnum(static_cast<unsigned char>(entry[i]))) return false;
  }
  return true;
}

// Only regular files of our own pattern and owner, untouched for an hour: a save running
// now in another copy of the program keeps its file.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base) {
  DIR* folder = opendir(dir.empty() ? "." : dir.c_str());
  if (folder == nullptr) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(folder)) {
    if (!IsTemporaryName(entry->d_name, base)) continue;
    struct stat st;
    if (fstatat(dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || now - st.st_mtime < kStaleSeconds) {
      continue;
    }
    unlinkat(dirfd(folder), entry->d_name, 0);
  }
  closedir(folder);
}

bool Refused(int error) { return error == EACCES || error == EPERM; }

// For a file in a folder that takes no new files: the old contents are lost if this fails
// half-way, which the result then says.
int SaveInPlace(const std::string& target, const Source& source) {
  const int fd = OpenRegularDescriptor(target.c_str(), O_WRONLY, 0);
  if (fd < 0) return 1;
  off_t written = 0;
  bool ok = WriteSource(fd, source, &written);
  ok = ok && ftruncate(fd, written) == 0;
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  return ok ? 0 : 2;
}

// The rename itself reaches the disk only with its folder.
void SyncFolder(const std::string& dir) {
  const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int Save(LPCSTR path, const Source& source) {
  if (path == nullptr || path[0] == '\0') return 1;
  const std::string target = FinalTarget(path);
  if (target.empty()) return 1;
  struct stat st;
  const bool exists = stat(target.c_str(), &st) == 0;
  if (exists && (!S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0)) return 1;

  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty()) return 1;
  RemoveStaleTemporaries(dir, base);

  // Only a folder that refuses us falls back to the rewrite in place: a full one would fail
  // it half-way. A sticky folder (as /tmp) takes a new file but refuses to replace another
  // user's one.
  std::string temp = dir + "." + base + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return exists && Refused(errno) ? SaveInPlace(target, source) : 1;
  mode_t mode = 0666;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  // A folder on a file system without modes refuses this; the save goes on without it.
  fchmod(fd, mode);
  off_t written = 0;
  bool ok = WriteSource(fd, source, &written);
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(temp.c_str());
    return 2;
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    const bool refused = Refused(errno);
    unlink(temp.c_str());
    return exists && refused ? SaveInPlace(target, source) : 1;
  }
  SyncFolder(dir);
  return 0;
}

}  // namespace

int SaveFileSafely(LPCSTR path, const void* data, DWORD size) {
  if (data == nullptr && size > 0) return 1;
  Source source;
  source.data = static_cast<const char*>(data);
  source.size = size;
  return Save(path, source);
}

int CopyFileSafely(LPCSTR source, LPCSTR path) {
  Source from;
  from.fd = OpenRegularDescriptor(source, O_RDONLY, 0);
  if (from.fd < 0) return 1;
  const int result = Save(path, from);
  close(from.fd);
  return result;
}
