// WIN.INI over a plain INI file. Lookup order of the file: $HORIVAN_WININI (used even when
// the file is missing, so tests and users can isolate a run), else
// ${XDG_CONFIG_HOME:-~/.config}/horivan/win.ini (~ as HomeDirectory gives it), else the
// installed <prefix>/share/horivan/win.ini beside the executable's bin folder, else the
// win.ini the build writes into <build>/data/ (one level above the executable's folder).
// The text is read once and kept with the file's stamp; it is read again only when the stamp
// moves, so looking values up during a paint asks nothing of the disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/kernel/kernel_internal.h"
#include "platform/win_kernel.h"

namespace horiv_kernel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

void Trim(const char*& begin, const char*& end) {
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
}

bool EqualNoCase(const char* a, size_t aLength, const char* b) {
  size_t i = 0;
  for (; i < aLength; ++i) {
    if (b[i] == '\0') return false;
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return b[i] == '\0';
}

enum class SectionLine { kNone, kMalformed, kHeader };

// A trimmed line that opens with '[' is never a key's: a whole "[name]" sets *named to whether
// the name is section; one without its ']' is passed over.
SectionLine ReadSectionLine(const char* b, const char* e, const char* section, bool* named) {
  if (*b != '[') return SectionLine::kNone;
  const char* close = static_cast<const char*>(memchr(b, ']', e - b));
  if (close == nullptr) return SectionLine::kMalformed;
  const char* nb = b + 1;
  const char* ne = close;
  Trim(nb, ne);
  *named = EqualNoCase(nb, ne - nb, section);
  return SectionLine::kHeader;
}

bool FileExists(const std::string& path) {
  FILESTAMP stamp;
  return !path.empty() && GetFileStamp(path.c_str(), &stamp);
}

// The user's own profile: $HORIVAN_WININI, else the one under the configuration folder.
std::string UserProfilePath() {
  const char* explicitPath = getenv("HORIVAN_WININI");
  if (explicitPath != nullptr && explicitPath[0] != '\0') return explicitPath;
  const char* configHome = getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') {
    return std::string(configHome) + "/horivan/win.ini";
  }
  const std::string home = HomeDirectory();
  return home.empty() ? std::string() : home + "/.config/horivan/win.ini";
}

std::string ProfilePath() {
  const char* explicitPath = getenv("HORIVAN_WININI");
  if (explicitPath != nullptr && explicitPath[0] != '\0') return explicitPath;
  std::string user = UserProfilePath();
  if (FileExists(user)) return user;
  const std::string exeDir = ExecutableDirectory();
  if (!exeDir.empty()) {
    std::string installed = exeDir + "/../share/horivan/win.ini";
    if (FileExists(installed)) return installed;
    std::string buildTree = exeDir + "/../data/win.ini";
    if (FileExists(buildTree)) return buildTree;
  }
  return std::string();
}

// A FIFO or device named by $HORIVAN_WININI is refused at once; a regular file is read up to
// the size it had when opened, so a file that keeps growing cannot hold the program.
bool ReadProfileText(const std::string& path, std::string* text) {
  if (path.empty()) return false;
  CountDiskLookup();
  const int fd = OpenRegularDescriptor(path.c_str(), O_RDONLY, 0);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0;
  if (ok) text->resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (ok && got < text->size()) {
    const ssize_t n = read(fd, text->data() + got, text->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  text->resize(got);
  return ok;
}

// The profile as last read, and the values looked up in it since.
struct KeptProfile {
  std::string path;
  FILESTAMP stamp = {};
  bool read = false;
  std::string text;
  std::map<std::string, std::optional<std::string>> values;
};

std::mutex keptMutex;
KeptProfile kept;

std::string LowerCase(const char* text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::optional<std::string> LookUpProfileValue(const char* section, const char* key) {
  std::lock_guard<std::mutex> lock(keptMutex);
  const std::string path = ProfilePath();
  FILESTAMP stamp = {};
  if (!path.empty()) GetFileStamp(path.c_str(), &stamp);
  if (path != kept.path || !SameFileStamp(&stamp, &kept.stamp)) {
    kept.path = path;
    kept.stamp = stamp;
    kept.text.clear();
    kept.values.clear();
    kept.read = stamp.exists && ReadProfileText(path, &kept.text);
  }
  if (!kept.read) return std::nullopt;
  // Sections and keys match without case, so their lower-case forms name one lookup; a
  // section name ends at its line, so a newline cannot run into the key.
  const std::string name = LowerCase(section) + '\n' + LowerCase(key);
  const auto known = kept.values.find(name);
  if (known != kept.values.end()) return known->second;
  std::string found;
  std::optional<std::string> value;
  if (FindProfileValue(kept.text.data(), kept.text.size(), section, key, &found)) value = found;
  kept.values.emplace(name, value);
  return value;
}

}  // namespace

bool FindProfileValue(const char* text, size_t length, const char* section, const char* key,
                      std::string* value) {
  const char* p = text;
  const char* end = text + length;
  bool inSection = false;
  while (p < end) {
    const char* lineEnd = static_cast<const char*>(memchr(p, '\n', end - p));
    if (lineEnd == nullptr) lineEnd = end;
    const char* b = p;
    const char* e = lineEnd;
    p = lineEnd < end ? lineEnd + 1 : end;
    Trim(b, e);
    if (b == e || *b == ';') continue;
    if (ReadSectionLine(b, e, section, &inSection) != SectionLine::kNone) continue;
    if (!inSection) continue;
    const char* eq = static_cast<const char*>(memchr(b, '=', e - b));
    if (eq == nullptr) continue;
    const char* kb = b;
    const char* ke = eq;
    Trim(kb, ke);
    if (!EqualNoCase(kb, ke - kb, key)) continue;
    const char* vb = eq + 1;
    const char* ve = e;
    Trim(vb, ve);
    if (ve - vb >= 2 && *vb == '"' && ve[-1] == '"') {
      ++vb;
      --ve;
    }
    value->assign(vb, ve);
    return true;
  }
  return false;
}

std::string SetProfileValue(const std::string& text, const char* section, const char* key,
                            const char* value) {
  const std::string line = value != nullptr ? std::string(key) + "=" + value + "\n" : "";
  // Where a new line goes: after the last line of the first section of that name.
  size_t insertAt = std::string::npos;
  int seen = 0;  // sections of that name met so far
  bool inSection = false;
  for (size_t at = 0; at < text.size();) {
    const size_t newline = text.find('\n', at);
    const size_t next = newline == std::string::npos ? text.size() : newline + 1;
    const char* b = text.data() + at;
    const char* e = text.data() + (newline == std::string::npos ? text.size() : newline);
    const size_t start = at;
    at = next;
    Trim(b, e);
    if (b == e || *b == ';') continue;
    const SectionLine kind = ReadSectionLine(b, e, section, &inSection);
    if (kind == SectionLine::kHeader && inSection && ++seen == 1) insertAt = next;
    if (kind != SectionLine::kNone) continue;
    if (!inSection) continue;
    if (seen == 1) insertAt = next;
    const char* eq = static_cast<const char*>(memchr(b, '=', e - b));
    if (eq == nullptr) continue;
    const char* ke = eq;
    Trim(b, ke);
    if (EqualNoCase(b, ke - b, key)) return text.substr(0, start) + line + text.substr(next);
  }
  if (value == nullptr) return text;
  std::string out = text;
  if (insertAt == std::string::npos) {
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out + "[" + section + "]\n" + line;
  }
  if (out[insertAt - 1] != '\n') out.insert(insertAt++, "\n");
  return out.insert(insertAt, line);
}

}  // namespace horiv_kernel

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buf, int size) {
  if (buf == nullptr || size <= 0) return 0;
  std::string value = defaultText != nullptr ? defaultText : "";
  if (section != nullptr && key != nullptr) {
    std::optional<std::string> found = horiv_kernel::LookUpProfileValue(section, key);
    if (found) value = *found;
  }
  const size_t n = value.size() < static_cast<size_t>(size - 1) ? value.size() : size - 1;
  memcpy(buf, value.data(), n);
  buf[n] = '\0';
  return static_cast<int>(n);
}

int GetProfilePath(LPSTR buf, int size) {
  if (buf == nullptr || size <= 0) return 0;
  const std::string path = horiv_kernel::ProfilePath();
  if (path.size() >= static_cast<size_t>(size)) {
    buf[0] = '\0';
    return 0;
  }
  memcpy(buf, path.c_str(), path.size() + 1);
  return static_cast<int>(path.size());
}

BOOL EnsureUserDirectory(LPCSTR dir) {
  if (dir == nullptr || dir[0] == '\0') return FALSE;
  std::string path(dir);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string part = path.substr(0, i);
      if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return FALSE;
    }
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  if (section == nullptr || key == nullptr || key[0] == '\0') return FALSE;
  const std::string path = horiv_kernel::UserProfilePath();
  if (path.empty()) return FALSE;
  // The first write starts the user's own file from the profile read until then, so the
  // settings it held still hold.
  std::string text;
  horiv_kernel::ReadProfileText(horiv_kernel::ProfilePath(), &text);
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 &&
      !EnsureUserDirectory(path.substr(0, slash).c_str())) {
    return FALSE;
  }
  const std::string written = horiv_kernel::SetProfileValue(text, section, key, value);
  return SaveFileSafely(path.c_str(), written.data(), static_cast<DWORD>(written.size())) == 0
             ? TRUE
             : FALSE;
}
