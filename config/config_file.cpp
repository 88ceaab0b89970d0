#include "config/config_file.h"

#include <sys/stat.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "config/clock_extension.h"
#include "config/search_path.h"

static_assert(std::endian::native == std::endian::little,
              "records are stored as their memory image, little-endian");

ConfigHeaderBlock configHeaderBlock = {};
uint8_t configTextBlock[CONFIG_TEXT_BLOCK_SIZE] = {};
RECT& windowRect = configHeaderBlock.windowRect;
char brokenConfigPath[BROKEN_CONFIG_PATH_SIZE];
char loadedZoneNames[MAX_CLOCKS][ZONE_NAME_SIZE];
ClockPlace loadedPlaces[MAX_CLOCKS];

namespace {

const char* const kMagics[] = {"CLOCKSV102", "CLOCKSV103", "CLOCKSV201"};
const int kVersions[] = {102, 103, 201};
const char kWriteMagic[] = "CLOCKSV201";
// Files before this version hold no font: their records get the old fixed one.
constexpr int kFirstFontVersion = 201;
// What a whole file adds to its record count in fread's items: each byte of the magic, and
// the count as one item of two bytes. The two blocks are read uncounted.
constexpr int kCountedHeaderItems = CONFIG_MAGIC_SIZE + 1;

size_t ReadUncounted(FILE* f, void* buffer, size_t size) { return fread(buffer, 1, size, f); }

// Far more than 50 records' fields can take; a longer tail is no block of ours.
constexpr size_t kLongestExtension = 16384;

// The zones and places of the block after the records, when the bytes there are one.
void ReadExtension(FILE* f, int count) {
  for (auto& name : loadedZoneNames) name[0] = '\0';
  for (ClockPlace& place : loadedPlaces) place = ClockPlace{};
  static uint8_t tail[kLongestExtension];
  const size_t size = fread(tail, 1, sizeof(tail), f);
  RecordExtension records[MAX_CLOCKS];
  size_t used = 0;
  if (!ParseExtensionBlock(tail, size, records, MAX_CLOCKS, &used)) return;
  for (int i = 0; i < count && i < MAX_CLOCKS; ++i) {
    memcpy(loadedZoneNames[i], records[i].zone, ZONE_NAME_SIZE);
    loadedPlaces[i] = records[i].place;
  }
}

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

LoadResult ReadConfigurationStream(FILE* f, ClockRecord* table, int capacity, int16_t* countOut,
                                   int mode) {
  char magic[CONFIG_MAGIC_SIZE];
  const size_t magicRead = fread(magic, 1, sizeof(magic), f);
  int version = 0;
  for (size_t i = 0; i < std::size(kMagics) && magicRead == sizeof(magic); ++i) {
    if (memcmp(magic, kMagics[i], CONFIG_MAGIC_SIZE) == 0) version = kVersions[i];
  }
  if (version == 0) return LoadResult::kBadMagic;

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
  if (items != iterations + kCountedHeaderItems) return LoadResult::kShort;
  // Only a count that read every record of the file has the block right after them.
  ReadExtension(f, iterations == n ? iterations : 0);
  if (version < kFirstFontVersion) ApplyOldFontDefaults(table, iterations);
  EnsureWindowRect();
  return LoadResult::kOk;
}

void BindLoadedClocks(ClockRecord* table, int count) {
  for (int i = 0; i < count && i < MAX_CLOCKS; ++i) {
    UnbindClockZone(i);
    if (loadedZoneNames[i][0] != '\0') BindClockZone(i, table[i], loadedZoneNames[i]);
  }
  for (int i = 0; i < MAX_CLOCKS; ++i) {
    if (i < count) {
      SetClockPlace(i, loadedPlaces[i]);
    } else {
      ClearClockSun(i);
    }
  }
}

LoadResult LoadConfiguration(ClockRecord* table, int capacity, int16_t* countOut,
                             const char* fileName, int mode) {
  int16_t scratchCount = 0;
  if (countOut == nullptr) countOut = &scratchCount;
  if (table == nullptr || fileName == nullptr) return LoadResult::kCannotOpen;
  // Read-only: nothing is written through this stream, and a shared directory may be
  // read-only.
  FILE* f = OpenConfigFile(fileName, "rb");
  if (f == nullptr) return LoadResult::kCannotOpen;
  const LoadResult result = ReadConfigurationStream(f, table, capacity, countOut, mode);
  fclose(f);
  return result;
}

namespace {

// The file image as the format counts it: magic, the two blocks, the count, the records.
std::string FileImage(const ClockRecord* table, int count, bool withZones) {
  std::string image(kWriteMagic, CONFIG_MAGIC_SIZE);
  image.append(reinterpret_cast<const char*>(&configHeaderBlock), sizeof(configHeaderBlock));
  image.append(reinterpret_cast<const char*>(configTextBlock), sizeof(configTextBlock));
  image += static_cast<char>(count & 0xFF);
  image += static_cast<char>((count >> 8) & 0xFF);
  image.append(reinterpret_cast<const char*>(table), sizeof(ClockRecord) * count);
  if (withZones) {
    RecordExtension records[MAX_CLOCKS] = {};
    for (int i = 0; i < count; ++i) {
      const char* zone = ClockZoneName(i, table[i]);
      if (zone != nullptr) SetMemberString(records[i].zone, sizeof(records[i].zone), zone);
      records[i].place = ClockPlaceOf(i);
    }
    image += ExtensionBlock(records, count);
  }
  return image;
}

// The same file by identity, so a link or another spelling of the broken path counts too.
bool SameFile(const char* a, const char* b) {
  struct stat sa, sb;
  if (stat(a, &sa) == 0 && stat(b, &sb) == 0) {
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  return strcmp(a, b) == 0;
}

// The broken user file is kept before the first save replaces it; false when that fails.
bool KeepBrokenCopy(const char* path) {
  const std::string broken(brokenConfigPath, strnlen(brokenConfigPath, sizeof(brokenConfigPath)));
  if (broken.empty() || !SameFile(path, broken.c_str())) return true;
  struct stat st;
  if (stat(broken.c_str(), &st) == 0) {
    const std::string copy = broken + BROKEN_CONFIG_SUFFIX;
    if (CopyFileSafely(broken.c_str(), copy.c_str()) != 0) return false;
  }
  brokenConfigPath[0] = '\0';
  return true;
}

}  // namespace

SaveResult SaveConfiguration(const ClockRecord* table, int count, const char* fileName,
                             bool withZones) {
  if (table == nullptr || fileName == nullptr) return SaveResult::kCannotCreate;
  if (count < 0) count = 0;
  if (count > MAX_CLOCKS) count = MAX_CLOCKS;
  char path[CANDIDATE_PATH_SIZE * 4];
  if (!ConfigSavePath(fileName, path, sizeof(path)) || path[0] == '\0') {
    return SaveResult::kCannotCreate;
  }
  if (!KeepBrokenCopy(path)) return SaveResult::kCannotCreate;
  const std::string image = FileImage(table, count, withZones);
  return static_cast<SaveResult>(
      SaveFileSafely(path, image.data(), static_cast<DWORD>(image.size())));
}
