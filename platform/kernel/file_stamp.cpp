// File stamps answered from memory. A path names the file _lopen would open: separators
// become '/', and a missing name is matched without regard to case. Each looked-up path has
// its folder (or, while that is missing, the nearest folder above it that exists) watched
// with inotify; an event naming the path's entry in that folder marks the stamp stale, and
// only a stale stamp asks the disk again. A path that cannot be watched (relative, a link,
// no inotify) is looked up every time, so the answer is right either way.
#include <fcntl.h>
#include <strings.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/kernel/kernel_internal.h"
#include "platform/win_kernel.h"

namespace {

struct Entry {
  int wd = -1;            // the watch that covers the path, -1 when none does
  std::string childName;  // the path's entry in the watched folder
  bool fresh = false;
  FILESTAMP stamp = {};
};

constexpr uint32_t kEntryEvents =
    IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kSelfEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

constexpr size_t kMaxEntries = 4096;

std::mutex stampMutex;
int notifyFd = -2;  // -2 not tried yet, -1 unavailable
std::map<std::string, Entry> entries;
DWORD generation = 0;
DWORD diskLookups = 0;
int batchDepth = 0;
bool batchDrained = false;

void MarkStale(int wd, const char* name, size_t nameLength, bool wholeFolder) {
  for (auto& [path, entry] : entries) {
    if (wd != -1 && entry.wd != wd) continue;
    // Without regard to case: a new name that matches only so can change what the path names.
    if (wholeFolder || (entry.childName.size() == nameLength &&
                        strncasecmp(entry.childName.data(), name, nameLength) == 0)) {
      entry.fresh = false;
    }
  }
}

// Reads whatever events are queued; the buffer is parsed only within what read returned.
void DrainEvents() {
  if (notifyFd < 0) return;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(notifyFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    size_t offset = 0;
    while (offset + sizeof(inotify_event) <= static_cast<size_t>(n)) {
      inotify_event event;
      memcpy(&event, buffer + offset, sizeof event);
      const size_t nameRoom = static_cast<size_t>(n) - offset - sizeof event;
      if (event.len > nameRoom) {
        MarkStale(-1, nullptr, 0, true);
        return;
      }
      const char* name = buffer + offset + sizeof event;
      offset += sizeof event + event.len;
      if (event.mask & IN_Q_OVERFLOW) {
        MarkStale(-1, nullptr, 0, true);
      } else if (event.mask & kSelfEvents) {
        MarkStale(event.wd, nullptr, 0, true);
        // A folder moved away keeps its watch; drop it so the path's folder is found again.
        if (!(event.mask & IN_IGNORED)) inotify_rm_watch(notifyFd, event.wd);
      } else {
        MarkStale(event.wd, name, strnlen(name, event.len), false);
      }
    }
  }
}

// Watches the path's folder, or the nearest folder above it that exists.
void Watch(const std::string& path, Entry* entry) {
  entry->wd = -1;
  if (notifyFd == -2) notifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notifyFd < 0 || path.empty() || path[0] != '/') return;
  size_t slash = path.find_last_of('/');
  while (slash != std::string::npos) {
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    const size_t nameEnd = path.find('/', slash + 1);
    ++diskLookups;
    const int wd = inotify_add_watch(notifyFd, folder.c_str(), kEntryEvents | kSelfEvents);
    if (wd >= 0) {
      entry->wd = wd;
      entry->childName = path.substr(
          slash + 1, nameEnd == std::string::npos ? std::string::npos : nameEnd - slash - 1);
      return;
    }
    if (errno != ENOENT && errno != ENOTDIR) return;
    if (slash == 0) return;
    slash = path.find_last_of('/', slash - 1);
  }
}

// The file the path names on disk: the path itself, or its match without regard to case.
std::string Resolve(const std::string& path) {
  struct stat st;
  ++diskLookups;
  if (lstat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
  char resolved[PATH_MAX];
  ++diskLookups;
  return ResolveFilePath(path.c_str(), resolved, sizeof resolved) ? std::string(resolved) : path;
}

}  // namespace

BOOL GetFileStamp(LPCSTR path, FILESTAMP* stamp) {
  if (path == nullptr || stamp == nullptr) return FALSE;
  std::lock_guard<std::mutex> lock(stampMutex);
  if (batchDepth == 0 || !batchDrained) {
    DrainEvents();
    batchDrained = batchDepth > 0;
  }
  // Bounded: past that many paths everything is forgotten, watches included, and looked
  // at anew.
  if (entries.size() >= kMaxEntries && entries.find(path) == entries.end()) {
    entries.clear();
    if (notifyFd >= 0) close(notifyFd);
    notifyFd = -2;
  }
  Entry& entry = entries[path];
  if (!entry.fresh) {
    std::string given(path);
    for (char& c : given) {
      if (c == '\\') c = '/';
    }
    // The watch comes before the look, so a change made in between still marks it stale.
    Watch(given, &entry);
    const std::string file = Resolve(given);
    if (file != given) Watch(file, &entry);
    struct stat st;
    ++diskLookups;
    bool found = lstat(file.c_str(), &st) == 0;
    const bool link = found && S_ISLNK(st.st_mode);
    if (link) {
      ++diskLookups;
      found = stat(file.c_str(), &st) == 0;
    }
    FILESTAMP now = {};
    if (found && S_ISREG(st.st_mode)) {
      now.exists = TRUE;
      now.device = static_cast<uint64_t>(st.st_dev);
      now.inode = static_cast<uint64_t>(st.st_ino);
      now.size = static_cast<int64_t>(st.st_size);
      now.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    // A watched path gets a new generation at each look, as a change within the clock's
    // resolution can leave size and time as they were; a link's target may lie in another
    // folder, so a link is never taken as fresh.
    now.generation = entry.wd >= 0 && !link ? ++generation : 0;
    entry.stamp = now;
    entry.fresh = entry.wd >= 0 && !link;
  }
  *stamp = entry.stamp;
  return stamp->exists;
}

void BeginFileStampBatch() {
  std::lock_guard<std::mutex> lock(stampMutex);
  if (batchDepth++ == 0) batchDrained = false;
}

void EndFileStampBatch() {
  std::lock_guard<std::mutex> lock(stampMutex);
  if (batchDepth > 0) --batchDepth;
}

BOOL SameFileStamp(const FILESTAMP* a, const FILESTAMP* b) {
  return a->exists == b->exists && a->device == b->device && a->inode == b->inode &&
                 a->size == b->size && a->modified == b->modified && a->generation == b->generation
             ? TRUE
             : FALSE;
}

DWORD horiv_kernel::DiskLookups() {
  std::lock_guard<std::mutex> lock(stampMutex);
  return diskLookups;
}

void horiv_kernel::CountDiskLookup() {
  std::lock_guard<std::mutex> lock(stampMutex);
  ++diskLookups;
}
