#include "config/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/search_path.h"

static_assert(std::endian::native == std::endian::little,
              "records are stored as their memory image, little-endian");

namespace {

const char* const kMagics[] = {"CLOCKSV102", "CLOCKSV103", "CLOCKSV201"};
const int kVersions[] = {102, 103, 201};
const char kWriteMagic[] = "CLOCKSV201";

size_t ReadUncounted(FILE* f, void* buffer, size_t size) { return fread(buffer, 1, size, f); }

}  // namespace

void ApplyOldFontDefaults(ClockRecord* table, int count) {
  for (int i = 0; i < count; ++i) {
    SetMemberString(table[i].fontFace, sizeof(table[i].fontFace), "Times New Roman");
    table[i].fontHeight = -12;
    table[i].fontWeight = 700;
    table[i].fontItalic = 0;
  }
}

void EnsureWindowRect() {
  if (windowRect.left == 0 && windowRect.top == 0 && windowRect.right == 0 &&
      windowRect.bottom == 0) {
    windowRect = RECT{30, 30, 430, 430};
  }
}

int16_t ReadConfigurationStream(FILE* f, ClockRecord* table, int capacity, int16_t* countOut,
                                int mode) {
  char magic[CONFIG_MAGIC_SIZE];
  const size_t magicRead = fread(magic, 1, sizeof(magic), f);
  int version = 0;
  for (int i = 0; i < 3 && magicRead == sizeof(magic); ++i) {
    if (memcmp(magic, kMagics[i], CONFIG_MAGIC_SIZE) == 0) version = kVersions[i];
  }
  if (version == 0) return 3;

  // The two blocks are not counted: a file cut inside them shows up as a short count.
  if (mode == CONFIG_MODE_FULL) {
    ReadUncounted(f, &configHeaderBlock, sizeof(configHeaderBlock));
    ReadUncounted(f, configTextBlock, sizeof(configTextBlock));
  } else {
    ConfigHeaderBlock scratch = configHeaderBlock;
    uint8_t text[CONFIG_TEXT_BLOCK_SIZE];
    ReadUncounted(f, &scratch, sizeof(scratch));
    windowRect = scratch.windowRect;
    ReadUncounted(f, text, sizeof(text));
  }

  uint8_t countBytes[2] = {0, 0};
  const size_t countItems = fread(countBytes, sizeof(countBytes), 1, f);
  const int n = static_cast<int16_t>(countBytes[0] | (countBytes[1] << 8));
  int iterations = 0;
  int records = 0;
  if (countItems == 1) {
    for (; iterations < capacity && iterations < n; ++iterations) {
      records += static_cast<int>(fread(&table[iterations], sizeof(ClockRecord), 1, f));
    }
  }
  // A file cut inside the count leaves N unknown: nothing was read, and the total is short.
  *countOut = static_cast<int16_t>(iterations);
  const int items = static_cast<int>(magicRead) + static_cast<int>(countItems) + records;
  int16_t result = items == iterations + 11 ? 0 : 2;
  if (result == 0 && (version == 102 || version == 103)) ApplyOldFontDefaults(table, iterations);
  if (result == 0) EnsureWindowRect();
  return result;
}

int16_t LoadConfiguration(ClockRecord* table, int capacity, int16_t* countOut, const char* fileName,
                          int mode) {
  int16_t scratchCount = 0;
  if (countOut == nullptr) countOut = &scratchCount;
  if (table == nullptr || fileName == nullptr) return 1;
  // Read-only: nothing is written through this stream, and a shared directory may be
  // read-only.
  FILE* f = OpenConfigFile(fileName, "rb");
  if (f == nullptr) return 1;
  const int16_t result = ReadConfigurationStream(f, table, capacity, countOut, mode);
  fclose(f);
  return result;
}

namespace {

// Writes the whole file into f, counting items as the format counts them.
bool WriteAll(FILE* f, const ClockRecord* table, int count) {
  size_t items = fwrite(kWriteMagic, 1, CONFIG_MAGIC_SIZE, f);
  const bool blocks = fwrite(&configHeaderBlock, sizeof(configHeaderBlock), 1, f) == 1 &&
                      fwrite(configTextBlock, sizeof(configTextBlock), 1, f) == 1;
  const uint8_t countBytes[2] = {static_cast<uint8_t>(count & 0xFF),
                                 static_cast<uint8_t>((count >> 8) & 0xFF)};
  items += fwrite(countBytes, sizeof(countBytes), 1, f);
  for (int i = 0; i < count; ++i) items += fwrite(&table[i], sizeof(ClockRecord), 1, f);
  return blocks && items == static_cast<size_t>(count) + 11;
}

}  // namespace

int16_t SaveConfiguration(const ClockRecord* table, int count, const char* fileName) {
  if (table == nullptr || fileName == nullptr) return 1;
  if (count < 0) count = 0;
  if (count > MAX_CLOCKS) count = MAX_CLOCKS;
  char path[CANDIDATE_PATH_SIZE * 4];
  if (!ConfigSavePath(fileName, path, sizeof(path)) || path[0] == '\0') return 1;

  // Save through a link into the file it names, so the link stays.
  std::string target = path;
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
    char real[PATH_MAX];
    if (realpath(path, real) != nullptr) target = real;
  }
  const bool exists = stat(target.c_str(), &st) == 0;
  if (exists && (S_ISDIR(st.st_mode) || access(target.c_str(), W_OK) != 0)) return 1;

  // A temporary file in the same folder, renamed over the target once it is complete, so a
  // failed save leaves the old file as it was.
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = (slash == std::string::npos ? std::string() : dir) + "." + base + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return 1;
  mode_t mode = 0666;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  fchmod(fd, mode);
  FILE* f = fdopen(fd, "wb");
  if (f == nullptr) {
    close(fd);
    unlink(temp.c_str());
    return 1;
  }
  bool ok = WriteAll(f, table, count);
  ok = fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = fclose(f) == 0 && ok;
  if (!ok) {
    unlink(temp.c_str());
    return 2;
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return 1;
  }
  return 0;
}
