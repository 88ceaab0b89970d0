// Directory values in the profile may name environment variables ($NAME, ${NAME},
// ${NAME:-default}) and start with "~" for the home folder; a relative directory is taken
// relative to the folder of the profile file itself. So one win.ini serves the source tree,
// the build tree and an installation.
#include "config/search_path.h"

#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clocks/clock_record.h"
#include "config/config_file.h"

namespace {

constexpr int kSearchDirectoryChars = 99;

std::string ExpandVariables(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '$' || i + 1 >= value.size()) {
      out += value[i];
      continue;
    }
    std::string name;
    std::string fallback;
    bool hasFallback = false;
    if (value[i + 1] == '{') {
      const size_t close = value.find('}', i + 2);
      if (close == std::string::npos) {
        out += value.substr(i);
        break;
      }
      std::string inner = value.substr(i + 2, close - i - 2);
      const size_t dash = inner.find(":-");
      if (dash != std::string::npos) {
        fallback = inner.substr(dash + 2);
        hasFallback = true;
        inner = inner.substr(0, dash);
      }
      name = inner;
      i = close;
    } else {
      size_t j = i + 1;
      while (j < value.size() &&
             (isalnum(static_cast<unsigned char>(value[j])) || value[j] == '_')) {
        ++j;
      }
      if (j == i + 1) {
        out += '$';
        continue;
      }
      name = value.substr(i + 1, j - i - 1);
      i = j - 1;
    }
    const char* env = getenv(name.c_str());
    if (env != nullptr && env[0] != '\0') {
      out += env;
    } else if (hasFallback) {
      out += ExpandVariables(fallback);
    }
  }
  return out;
}

std::string ExpandDirectory(const char* value) {
  std::string dir = ExpandVariables(value);
  for (char& c : dir) {
    if (c == '\\') c = '/';
  }
  if (!dir.empty() && dir[0] == '~' && (dir.size() == 1 || dir[1] == '/')) {
    const char* home = getenv("HOME");
    dir = std::string(home != nullptr ? home : "") + dir.substr(1);
  }
  if (!dir.empty() && dir[0] != '/') {
    char profile[CANDIDATE_PATH_SIZE * 4];
    GetProfilePath(profile, sizeof(profile));
    const char* slash = strrchr(profile, '/');
    if (slash != nullptr) dir = std::string(profile, slash - profile) + "/" + dir;
  }
  return dir;
}

enum class DirectoryValue { kNotSet, kTooLong, kSet };

// The value of a directory key, expanded. A value longer than maxChars is refused whole
// rather than cut, since a cut value names some other folder.
DirectoryValue ProfileDirectory(const char* key, int maxChars, std::string* dir) {
  char value[1024];
  const int length =
      GetProfileString(PROFILE_SECTION, key, PROFILE_NOT_FOUND, value, sizeof(value));
  if (strcmp(value, PROFILE_NOT_FOUND) == 0) return DirectoryValue::kNotSet;
  if (length > maxChars) return DirectoryValue::kTooLong;
  *dir = ExpandDirectory(value);
  // A value that is or expands to empty names no folder: joined, it would name the root.
  return dir->empty() ? DirectoryValue::kNotSet : DirectoryValue::kSet;
}

const char* NamePart(const char* fileName) {
  const char* name = fileName;
  for (const char* p = fileName; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  return name;
}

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
  std::string dir;
  if (ProfileDirectory(PROFILE_USER_DIR_KEY, kSearchDirectoryChars, &dir) == DirectoryValue::kSet) {
    add(dir);
  }
  if (ProfileDirectory(PROFILE_GLOBAL_DIR_KEY, kSearchDirectoryChars, &dir) ==
      DirectoryValue::kSet) {
    add(dir);
  }
  if (startDirectory[0] != '\0') {
    std::string start;
    start.assign(startDirectory, strnlen(startDirectory, sizeof(startDirectory)));
    add(start);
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

bool IsRegularOrMissing(const char* path) {
  struct stat st;
  return stat(path, &st) != 0 || !S_ISDIR(st.st_mode);
}

}  // namespace

FILE* OpenConfigFile(const char* fileName, const char* streamMode) {
  char candidates[4][CANDIDATE_PATH_SIZE];
  const int n = ConfigCandidates(fileName, candidates, 4);
  for (int i = 0; i < n; ++i) {
    char resolved[CANDIDATE_PATH_SIZE * 4];
    if (!ResolveFilePath(candidates[i], resolved, sizeof(resolved))) continue;
    if (!IsRegularOrMissing(resolved)) continue;
    FILE* f = fopen(resolved, streamMode);
    if (f != nullptr) return f;
  }
  return nullptr;
}

HFILE OpenConfigHandle(const char* fileName, int openMode) {
  char candidates[4][CANDIDATE_PATH_SIZE];
  const int n = ConfigCandidates(fileName, candidates, 4);
  for (int i = 0; i < n; ++i) {
    const HFILE h = _lopen(candidates[i], openMode);
    if (h != HFILE_ERROR) return h;
  }
  return HFILE_ERROR;
}

BOOL ConfigSavePath(const char* fileName, char* out, int outSize) {
  if (fileName == nullptr || out == nullptr || outSize <= 0) return FALSE;
  out[0] = '\0';
  if (strcasecmp(fileName, DEFAULT_CONFIG_NAME) == 0) {
    // The default file is written only where the search will find it again: a user folder
    // value the search passes by, or a path that does not fit a candidate, refuses the save.
    std::string dir;
    const DirectoryValue user =
        ProfileDirectory(PROFILE_USER_DIR_KEY, kSearchDirectoryChars, &dir);
    if (user == DirectoryValue::kTooLong) return FALSE;
    if (user != DirectoryValue::kSet) {
      dir.assign(startDirectory, strnlen(startDirectory, sizeof(startDirectory)));
      if (dir.empty()) dir = ".";
    }
    const size_t size = outSize < CANDIDATE_PATH_SIZE ? outSize : CANDIDATE_PATH_SIZE;
    if (!JoinCandidate(dir, DEFAULT_CONFIG_NAME, out, size)) return FALSE;
    if (user == DirectoryValue::kSet) EnsureUserDirectory(dir.c_str());
    return TRUE;
  }
  return ResolveFilePath(fileName, out, outSize);
}
