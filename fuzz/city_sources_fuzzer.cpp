// The readers of the city list's sources on arbitrary bytes. The first byte picks the file
// the rest becomes: a locations database, an extract, or one table of a zoneinfo folder whose
// other tables are small valid ones; from 0xF0 up a translation catalogue or extract. What a
// reader accepts is named and written as an extract.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/city_names.h"
#include "tools/city_sources.h"
#include "tools/city_translations.h"

namespace {

struct TzTable {
  const char* name;
  const char* valid;
};

const TzTable kTzTables[] = {
    {"iso3166.tab", "FR\tFrance\nMC\tMonaco\n"},
    {"zone1970.tab", "FR,MC\t+4852+00220\tEurope/Paris\n"},
    {"zone.tab", "FR\t+4852+00220\tEurope/Paris\nMC\t+4342+00723\tEurope/Monaco\n"},
    {"tzdata.zi", "# version 2025b\nL Europe/Paris Europe/Monaco\n"},
};
constexpr size_t kTzTableCount = sizeof kTzTables / sizeof kTzTables[0];

// Readers take paths: one folder for the whole run, holding the input file and the zoneinfo
// folder.
struct Scratch {
  std::string dir, input, tzDir;
  FILE* sink = nullptr;
};

bool WriteFile(const std::string& path, const void* data, size_t size) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = fwrite(data, 1, size, file) == size;
  return fclose(file) == 0 && ok;
}

bool WriteFile(const std::string& path, const std::string& text) {
  return WriteFile(path, text.data(), text.size());
}

void RemoveScratch(const Scratch& s) {
  unlink(s.input.c_str());
  for (const TzTable& t : kTzTables) unlink((s.tzDir + "/" + t.name).c_str());
  rmdir(s.tzDir.c_str());
  rmdir(s.dir.c_str());
}

// Made once and never freed, so that the removal at exit finds it whole.
const Scratch& TheScratch() {
  static const Scratch* const scratch = [] {
    Scratch* s = new Scratch;
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/horiv-fuzz-cities-XXXXXX";
    if (!mkdtemp(pattern.data())) abort();
    s->dir = pattern;
    s->input = s->dir + "/input";
    s->tzDir = s->dir + "/zoneinfo";
    if (mkdir(s->tzDir.c_str(), 0700) != 0) abort();
    for (const TzTable& t : kTzTables)
      if (!WriteFile(s->tzDir + "/" + t.name, t.valid)) abort();
    s->sink = fopen("/dev/null", "w");
    if (!s->sink) abort();
    atexit([] { RemoveScratch(TheScratch()); });
    return s;
  }();
  return *scratch;
}

void UseSources(const Scratch& s, const CitySources& sources) {
  NameCities(sources, nullptr, 0, s.sink);
  if (!WriteExtract(s.sink, sources)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Scratch& s = TheScratch();
  const uint8_t pick = data[0];
  const unsigned reader = pick % (2 + kTzTableCount);
  ++data;
  --size;
  CitySources sources;
  if (pick >= 0xF0) {
    if (!WriteFile(s.input, data, size)) abort();
    std::vector<SourceTranslation> translations;
    if (pick & 1) {
      if (ReadTranslationExtract(s.input, &translations)) {
        if (!WriteTranslationExtract(s.sink, translations)) __builtin_trap();
      }
    } else if (ReadCatalogue(s.input, "de", &translations)) {
      for (const SourceTranslation& t : translations)
        if (t.english.empty() || t.translated.empty()) __builtin_trap();
    }
  } else if (reader == 0) {
    if (!WriteFile(s.input, data, size)) abort();
    LooksLikeXml(s.input);
    if (ReadLocationsXml(s.input, &sources.cities)) UseSources(s, sources);
  } else if (reader == 1) {
    if (!WriteFile(s.input, data, size)) abort();
    if (ReadExtract(s.input, &sources)) UseSources(s, sources);
  } else {
    const TzTable& table = kTzTables[reader - 2];
    const std::string path = s.tzDir + "/" + table.name;
    if (!WriteFile(path, data, size)) abort();
    if (ReadTzTables(s.tzDir, "", &sources)) UseSources(s, sources);
    if (!WriteFile(path, table.valid)) abort();
  }
  return 0;
}
