// Directory values in the profile may name environment variables ($NAME, ${NAME},
// ${NAME:-default}) and start with "~" for the home folder; a relative directory is taken
// relative to the folder of the profile file itself. So one win.ini serves the source tree,
// the build tree and an installation.
#include "config/search_path.h"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "clocks/clock_record.h"
#include "config/config_file.h"

char startDirectory[START_DIRECTORY_SIZE] = {};

namespace {

constexpr int kSearchDirectoryChars = 99;
// Paths whose opening is remembered before all are forgotten.
constexpr size_t kKnownPaths = 4096;

bool IsNameStart(char c) { return isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Environment(const std::string& name) {
  const char* env = getenv(name.c_str());
  return env != nullptr ? env : "";
}

// $NAME, ${NAME} and ${NAME:-default}, whose default may hold $NAME but no further braces.
// Anything else after "${" (nesting, other operators, no closing brace) is not understood:
// false, since a guess would name some other folder.
bool ExpandVariables(const std::string& value, std::string* out) {
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '$' || i + 1 >= value.size()) {
      *out += value[i];
      continue;
    }
    if (value[i + 1] == '{') {
      const size_t close = value.find('}', i + 2);
      if (close == std::string::npos) return false;
      const std::string inner = value.substr(i + 2, close - i - 2);
      const size_t dash = inner.find(":-");
      const std::string name = inner.substr(0, dash);
      if (name.empty() || !IsNameStart(name[0])) return false;
      for (const char c : name) {
        if (!IsNameChar(c)) return false;
      }
      const std::string fallback = dash == std::string::npos ? "" : inner.substr(dash + 2);
      if (fallback.find('{') != std::string::npos) return false;
      const std::string env = Environment(name);
      if (!env.empty()) {
        *out += env;
      } else if (!ExpandVariables(fallback, out)) {
        return false;
      }
      i = close;
      continue;
    }
    size_t j = i + 1;
    while (j < value.size() && IsNameChar(value[j])) ++j;
    if (j == i + 1) {
      *out += '$';
      continue;
    }
    *out += Environment(value.substr(i + 1, j - i - 1));
    i = j - 1;
  }
  return true;
}

// The folder a value names, or false with the reason when it names none here.
bool ExpandDirectory(const char* value, std::string* dir, std::string* why) {
  dir->clear();
  if (!ExpandVariables(value, dir)) {
    *why = "the variables in it are not understood ($NAME, ${NAME} or ${NAME:-default} only)";
    return false;
  }
  for (char& c : *dir) {
    if (c == '\\') c = '/';
  }
  if (!dir->empty() && (*dir)[0] == '~' && (dir->size() == 1 || (*dir)[1] == '/')) {
    const std::string home = HomeDirectory();
    if (home.empty()) {
      *why = "there is no home folder for its ~ (HOME is not set and the user has none)";
      return false;
    }
    *dir = home + dir->substr(1);
  }
  if (!dir->empty() && (*dir)[0] != '/') {
    char profile[CANDIDATE_PATH_SIZE * 4];
    GetProfilePath(profile, sizeof(profile));
    const char* slash = strrchr(profile, '/');
    if (slash != nullptr) *dir = std::string(profile, slash - profile) + "/" + *dir;
  }
  return true;
}

// Says once per key and value why a folder value is not used.
void ReportUnusable(const char* key, const char* value, const std::string& why) {
  static std::map<std::string, std::string> reported;
  std::string& last = reported[key];
  if (last == value) return;
  last = value;
  fprintf(stderr, "HORIVAN: win.ini [%s] %s=%s is not used: %s\n", PROFILE_SECTION, key, value,
          why.c_str());
}

// The value of a directory key, expanded. A value longer than maxChars is refused whole
// rather than cut, since a cut value names some other folder. For an unusable value,
// *problem (when given) says "KEY=VALUE: why".
FolderValue ProfileDirectory(const char* key, int maxChars, std::string* dir,
                             std::string* problem = nullptr) {
  char value[1024];
  const int length =
      GetProfileString(PROFILE_SECTION, key, PROFILE_NOT_FOUND, value, sizeof(value));
  if (strcmp(value, PROFILE_NOT_FOUND) == 0) return FolderValue::kNotSet;
  if (length > maxChars) return FolderValue::kTooLong;
  std::string why;
  if (!ExpandDirectory(value, dir, &why)) {
    ReportUnusable(key, value, why);
    if (problem != nullptr) *problem = std::string(key) + "=" + value + ": " + why;
    return FolderValue::kUnusable;
  }
  // A value that is or expands to empty names no folder: joined, it would name the root.
  return dir->empty() ? FolderValue::kNotSet : FolderValue::kSet;
}

const char* NamePart(const char* fileName) {
  const char* name = fileName;
  for (const char* p = fileName; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  return name;
}

// A path with a drive ("C:\CLOCKS\PIC.BMP") was written on another system: its folders are
// not this machine's, so only its name part can be found here.
bool HasDrive(const char* fileName) {
  return isalpha(static_cast<unsigned char>(fileName[0])) && fileName[1] == ':';
}

// A name with a folder is the file the user chose: a same-named file in the search folders
// must not stand in for it.
bool Searched(const char* fileName) { return NamePart(fileName) == fileName || HasDrive(fileName); }

// Joins dir and name into out; false (and out untouched) when it does not fit.
bool JoinCandidate(const std::string& dir, const char* name, char* out, size_t outSize) {
  const size_t length = dir.size() + 1 + strlen(name);
  if (length >= outSize) return false;
  snprintf(out, outSize, "%s/%s", dir.c_str(), name);
  return true;
}

}  // namespace

int ConfigCandidates(const char* fileName, char out[][CANDIDATE_PATH_SIZE], int maxCount) {
  if (fileName == nullptr || out == nullptr) return 0;
  const char* name = NamePart(fileName);
  int count = 0;
  auto add = [&](const std::string& dir) {
    if (count < maxCount && JoinCandidate(dir, name, out[count], CANDIDATE_PATH_SIZE)) ++count;
  };
  if (Searched(fileName)) {
    std::string dir;
    if (ProfileDirectory(PROFILE_USER_DIR_KEY, kSearchDirectoryChars, &dir) == FolderValue::kSet) {
      add(dir);
    }
    if (ProfileDirectory(PROFILE_GLOBAL_DIR_KEY, kSearchDirectoryChars, &dir) ==
        FolderValue::kSet) {
      add(dir);
    }
    if (startDirectory[0] != '\0') {
      add(std::string(startDirectory, strnlen(startDirectory, sizeof(startDirectory))));
    }
  }
  if (count < maxCount && strlen(fileName) < CANDIDATE_PATH_SIZE) {
    snprintf(out[count], CANDIDATE_PATH_SIZE, "%s", fileName);
    for (char* p = out[count]; *p != '\0'; ++p) {
      if (*p == '\\') *p = '/';
    }
    ++count;
  }
  return count;
}

namespace {

// The reason a search failed: a file that exists but cannot be opened says more than the
// places where there was none.
void KeepReason(int error, int* reason) {
  if (*reason == 0 || *reason == ENOENT) *reason = error;
}

FILE* OpenResolvedFile(const char* path, const char* streamMode) {
  char resolved[PATH_MAX];
  if (!ResolveFilePath(path, resolved, sizeof(resolved))) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  return OpenRegularFile(resolved, streamMode);
}

}  // namespace

// A name with a folder is opened whole, also when it is longer than a search candidate.
FILE* OpenConfigFile(const char* fileName, const char* streamMode) {
  if (fileName == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  if (!Searched(fileName)) return OpenResolvedFile(fileName, streamMode);
  char candidates[4][CANDIDATE_PATH_SIZE];
  const int n = ConfigCandidates(fileName, candidates, 4);
  int reason = 0;
  for (int i = 0; i < n; ++i) {
    errno = 0;
    FILE* f = OpenResolvedFile(candidates[i], streamMode);
    if (f != nullptr) return f;
    KeepReason(errno, &reason);
  }
  errno = reason != 0 ? reason : ENOENT;
  return nullptr;
}

HFILE OpenConfigHandle(const char* fileName, int openMode) {
  if (fileName == nullptr) {
    errno = EINVAL;
    return HFILE_ERROR;
  }
  if (!Searched(fileName)) return _lopen(fileName, openMode);
  char candidates[4][CANDIDATE_PATH_SIZE];
  const int n = ConfigCandidates(fileName, candidates, 4);
  int reason = 0;
  for (int i = 0; i < n; ++i) {
    errno = 0;
    const HFILE h = _lopen(candidates[i], openMode);
    if (h != HFILE_ERROR) return h;
    KeepReason(errno, &reason);
  }
  errno = reason != 0 ? reason : ENOENT;
  return HFILE_ERROR;
}

namespace {

// Whether path opens for reading. The answer is kept with the file's stamp and asked again
// only when that moves, so a search repeated at every drawing asks nothing of the disk while
// its folders stay as they were.
bool Opens(const char* path) {
  struct Known {
    FILESTAMP stamp;
    bool opens;
  };
  static std::map<std::string, Known> known;
  FILESTAMP stamp;
  if (!GetFileStamp(path, &stamp)) return false;
  const auto it = known.find(path);
  if (it != known.end() && SameFileStamp(&it->second.stamp, &stamp)) return it->second.opens;
  const HFILE h = _lopen(path, OF_READ);
  if (h != HFILE_ERROR) _lclose(h);
  if (known.size() >= kKnownPaths) known.clear();
  known[path] = {stamp, h != HFILE_ERROR};
  return h != HFILE_ERROR;
}

BOOL CopyPath(const char* path, char* out, int outSize) {
  const size_t length = strlen(path);
  if (length >= static_cast<size_t>(outSize)) return FALSE;
  memcpy(out, path, length + 1);
  return TRUE;
}

}  // namespace

BOOL FindConfigFile(const char* fileName, char* out, int outSize) {
  if (fileName == nullptr || out == nullptr || outSize <= 0) return FALSE;
  out[0] = '\0';
  if (!Searched(fileName)) return Opens(fileName) ? CopyPath(fileName, out, outSize) : FALSE;
  char candidates[4][CANDIDATE_PATH_SIZE];
  const int n = ConfigCandidates(fileName, candidates, 4);
  for (int i = 0; i < n; ++i) {
    if (Opens(candidates[i])) return CopyPath(candidates[i], out, outSize);
  }
  return FALSE;
}

BOOL ConfigSavePath(const char* fileName, char* out, int outSize) {
  if (fileName == nullptr || out == nullptr || outSize <= 0) return FALSE;
  out[0] = '\0';
  if (strcasecmp(fileName, DEFAULT_CONFIG_NAME) == 0) {
    // The default file is written only where the search will find it again: a user folder
    // value the search passes by, or a path that does not fit a candidate, refuses the save.
    std::string dir;
    const FolderValue user = ProfileDirectory(PROFILE_USER_DIR_KEY, kSearchDirectoryChars, &dir);
    if (user == FolderValue::kTooLong || user == FolderValue::kUnusable) return FALSE;
    if (user != FolderValue::kSet) {
      dir.assign(startDirectory, strnlen(startDirectory, sizeof(startDirectory)));
      if (dir.empty()) dir = ".";
    }
    const size_t size = outSize < CANDIDATE_PATH_SIZE ? outSize : CANDIDATE_PATH_SIZE;
    if (!JoinCandidate(dir, DEFAULT_CONFIG_NAME, out, size)) return FALSE;
    if (user == FolderValue::kSet) EnsureUserDirectory(dir.c_str());
    return TRUE;
  }
  return ResolveFilePath(fileName, out, outSize);
}

FolderValue UserConfigDirectory(char* out, int outSize) {
  if (out == nullptr || outSize <= 0) return FolderValue::kTooLong;
  out[0] = '\0';
  std::string dir;
  const FolderValue value = ProfileDirectory(PROFILE_USER_DIR_KEY, kSearchDirectoryChars, &dir);
  if (value != FolderValue::kSet) return value;
  if (dir.size() >= static_cast<size_t>(outSize)) return FolderValue::kTooLong;
  EnsureUserDirectory(dir.c_str());
  memcpy(out, dir.c_str(), dir.size() + 1);
  return FolderValue::kSet;
}

BOOL UserFolderProblem(char* out, int outSize) {
  if (out == nullptr || outSize <= 0) return FALSE;
  out[0] = '\0';
  std::string dir;
  std::string problem;
  if (ProfileDirectory(PROFILE_USER_DIR_KEY, kSearchDirectoryChars, &dir, &problem) !=
      FolderValue::kUnusable) {
    return FALSE;
  }
  snprintf(out, static_cast<size_t>(outSize), "%s", problem.c_str());
  return TRUE;
}
