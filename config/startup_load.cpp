#include "config/startup_load.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "clocks/clock_record.h"
#include "config/config_file.h"
#include "config/search_path.h"
#include "platform/translation.h"

namespace {

constexpr int kCommandLineSize = 300;
constexpr int kMaxCandidates = 4;
const char kCaption[] = "HORIVAN";
const char* const kConfigError = EnglishText("HORIVAN Configuration Error! ");

void Warn(const std::string& text) {
  MessageBox(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// What a failed load leaves of the table and the two blocks is put back, so the next file
// starts from the same state as the first.
struct LoadState {
  ClockRecord table[CLOCK_SLOTS];
  ConfigHeaderBlock header;
  uint8_t text[CONFIG_TEXT_BLOCK_SIZE];

  void Keep(const ClockRecord* wallTable) {
    memcpy(table, wallTable, sizeof table);
    header = configHeaderBlock;
    memcpy(text, configTextBlock, sizeof text);
  }
  void Restore(ClockRecord* wallTable) const {
    memcpy(wallTable, table, sizeof table);
    configHeaderBlock = header;
    memcpy(configTextBlock, text, sizeof text);
  }
};

std::string OpenFailure(int error) {
  if (error == EINVAL) return TranslateText("it is not a regular file");
  return TranslateFormat("it cannot be opened (%s)", {strerror(error)});
}

// The reason a default candidate cannot be shown, empty when it loaded with clocks.
std::string LoadDefaultCandidate(ClockRecord* table, const char* path, int16_t* countOut) {
  errno = 0;
  const LoadResult result = LoadConfiguration(table, MAX_CLOCKS, countOut, path, CONFIG_MODE_FULL);
  const int error = errno;
  switch (result) {
    case LoadResult::kOk:
      return *countOut < 1 ? "it holds no clocks" : "";
    case LoadResult::kCannotOpen:
      return OpenFailure(error);
    case LoadResult::kShort:
      return "it is shorter than its contents claim";
    case LoadResult::kBadMagic:
      break;
  }
  return "it is not a configuration file (\"CLOCKSV\" is missing at its start)";
}

bool SameDirectoryEntry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether a file of the search is the user's own clocks.dat. Only the first candidate can
// be, and only once it exists, so asking for the user folder never makes one.
bool IsUserDefault(int candidate, const struct stat& file) {
  char dir[CANDIDATE_PATH_SIZE];
  if (candidate != 0 || UserConfigDirectory(dir, sizeof dir) != FolderValue::kSet) return false;
  const std::string path = std::string(dir) + "/" + DEFAULT_CONFIG_NAME;
  struct stat user;
  return stat(path.c_str(), &user) == 0 && SameDirectoryEntry(file, user);
}

struct DefaultLoad {
  char path[CANDIDATE_PATH_SIZE + 2];  // the file that loaded, as opened
  BOOL fromUser;
  std::string tried;  // every candidate that did not load, with its reason
};

// Loads the first search-path clocks.dat that holds clocks. Each file is tried once, also
// when two search folders are the same.
bool LoadDefault(const ClockWall& wall, DefaultLoad* load) {
  char candidates[kMaxCandidates][CANDIDATE_PATH_SIZE];
  const int n = ConfigCandidates(DEFAULT_CONFIG_NAME, candidates, kMaxCandidates);
  std::vector<struct stat> seen;
  std::string brokenUser, brokenReason;
  LoadState before;
  before.Keep(wall.table);
  for (int i = 0; i < n; ++i) {
    // The last candidate is the bare name; as given it would search again.
    const std::string path =
        strchr(candidates[i], '/') != nullptr ? candidates[i] : std::string("./") + candidates[i];
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      const std::string line =
          "\n" + path + ": " + (errno == ENOENT ? std::string("not found") : OpenFailure(errno));
      if (load->tried.find(line) == std::string::npos) load->tried += line;
      continue;
    }
    bool again = false;
    for (const struct stat& s : seen) again = again || SameDirectoryEntry(s, st);
    if (again) continue;
    seen.push_back(st);

    const bool isUser = IsUserDefault(i, st);
    const std::string reason = LoadDefaultCandidate(wall.table, path.c_str(), wall.count);
    if (reason.empty()) {
      SetMemberString(load->path, sizeof load->path, path.c_str());
      load->fromUser = isUser ? TRUE : FALSE;
      if (!brokenUser.empty()) {
        Warn(
            TranslateFormat("Your configuration %s cannot be read: %s.\nThe installed "
                            "configuration %s is shown instead. Your file is left as it is; "
                            "the first save over it keeps it as %s.",
                            {brokenUser, brokenReason, path, brokenUser + BROKEN_CONFIG_SUFFIX}));
      }
      return true;
    }
    before.Restore(wall.table);
    *wall.count = 0;
    load->tried += "\n" + path + ": " + reason;
    if (isUser) {
      brokenUser = path;
      brokenReason = reason;
      SetMemberString(brokenConfigPath, sizeof brokenConfigPath, path.c_str());
    }
  }
  return false;
}

}  // namespace

BOOL LoadStartupConfiguration(const ClockWall& wall, const char* commandLine, BOOL* ownConfigOut,
                              BOOL* namedLoadedOut) {
  ClockRecord* table = wall.table;
  int16_t& count = *wall.count;
  if (ownConfigOut != nullptr) *ownConfigOut = FALSE;
  if (namedLoadedOut != nullptr) *namedLoadedOut = FALSE;
  // The current directory is kept only when it fits whole.
  char cwd[START_DIRECTORY_SIZE];
  const DWORD length = GetCurrentDirectory(sizeof(cwd), cwd);
  if (length > 0 && length < sizeof(cwd)) {
    memcpy(startDirectory, cwd, length + 1);
  } else {
    startDirectory[0] = '\0';
  }

  char path[kCommandLineSize];
  SetMemberString(path, sizeof(path), commandLine);

  DefaultLoad load{};
  BOOL own = FALSE;
  bool failed = false;
  std::string error;
  if (!LoadDefault(wall, &load)) {
    failed = true;
    error = TranslateText("No configuration could be loaded. Tried:") + load.tried;
  }
  if (path[0] != '\0' && !failed) {
    if (LoadConfiguration(table, MAX_CLOCKS, &count, path, CONFIG_MODE_RECORDS_ONLY) !=
        LoadResult::kOk) {
      Warn(TranslateText("Failed to Load Selected Configuration! Use Default Now!"));
      // The file that loaded before, not the search again, which would meet a broken user
      // file a second time.
      if (LoadConfiguration(table, MAX_CLOCKS, &count, load.path, CONFIG_MODE_FULL) !=
          LoadResult::kOk) {
        failed = true;
        error = TranslateFormat("%s can no longer be loaded.", {load.path});
      }
    } else if (count < 1) {
      error = TranslateFormat("%s holds no clocks.", {path});
    } else {
      own = TRUE;
    }
  }
  if (count < 1 || count > MAX_CLOCKS) failed = true;
  if (failed) {
    Warn(TranslateText(kConfigError) + error);
    return FALSE;
  }
  BindLoadedClocks(table, count);
  if (ownConfigOut != nullptr) *ownConfigOut = own || load.fromUser ? TRUE : FALSE;
  if (namedLoadedOut != nullptr) *namedLoadedOut = own;
  return TRUE;
}
