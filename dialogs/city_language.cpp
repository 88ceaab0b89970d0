/*
 * Turns the message locale into an ordered list of language names, loads the first city-name table
 * that opens for one of them and looks English city names up in it. LoadCityNamesOfLocale runs the
 * chain from locale to filled table. ReadCityNameTable leaves the pairs sorted and without
 * duplicate keys, which the binary search in LocalizedCityName depends on. With no table loaded, a
 * lookup hands the English name back.
 */
#include "dialogs/city_language.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "config/search_path.h"
#include "platform/program_text.h"

namespace {

// A table holds a few thousand short lines; a file far past that is no table.
constexpr size_t kTableLimit = 4u << 20;

bool IsCLocale(const char* locale) {
  return locale == nullptr || *locale == '\0' || strcmp(locale, "C") == 0 ||
         strcmp(locale, "POSIX") == 0 || strncmp(locale, "C.", 2) == 0;
}

// A language name as it may stand in a file name: letters, digits, '_' and '@'.
bool IsLanguageName(const std::string& name) {
  // The name becomes part of a file name, so a '/' or '.' from the environment is refused.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '@';
  });
}

// "ll_CC.codeset@modifier" as ll_CC@modifier, ll_CC, ll@modifier, ll.
void AddForms(const std::string& name, std::vector<std::string>* out) {
  const size_t at = name.find('@');
  const std::string modifier = at == std::string::npos ? "" : name.substr(at);
  std::string base = name.substr(0, at);
  // Without a '.', find gives npos, which erase would throw on; the size erases nothing.
  base.erase(std::min(base.find('.'), base.size()));
  const std::string language = base.substr(0, base.find('_'));
  // "de_AT.UTF-8@euro" gives de_AT@euro, de_AT, de@euro, de; plain "de" gives four equal forms,
  // stored once.
  for (const std::string& form : {base + modifier, base, language + modifier, language}) {
    if (IsLanguageName(form) && !IsCLocale(form.c_str()) &&
        std::find(out->begin(), out->end(), form) == out->end())
      out->push_back(form);
  }
}

}  // namespace

std::vector<std::string> MessageLanguages(const char* messagesLocale, const char* languageList) {
  std::vector<std::string> languages;
  // A C locale means untranslated text, even when a language list is set.
  if (IsCLocale(messagesLocale)) return languages;
  if (languageList == nullptr || *languageList == '\0') {
    AddForms(messagesLocale, &languages);
    return languages;
  }
  const std::string list = languageList;
  // "sv:de" takes 0 to 2, then 3 to 5, and ends at start 6; empty entries add nothing.
  for (size_t start = 0; start <= list.size();) {
    const size_t colon = std::min(list.find(':', start), list.size());
    if (colon > start) AddForms(list.substr(start, colon - start), &languages);
    start = colon + 1;
  }
  return languages;
}

std::vector<std::string> CurrentMessageLanguages() {
  // With nullptr setlocale only queries, so the program must have set its locale before; until
  // then this is "C" and the list is empty.
  return MessageLanguages(setlocale(LC_MESSAGES, nullptr), getenv("LANGUAGE"));
}

void ReadCityNameTable(FILE* file, CityNameTable* table) {
  table->names.clear();
  std::string text;
  char buffer[16384];
  size_t n;
  while (text.size() <= kTableLimit && (n = fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, n);
  // An oversized file leaves the table empty rather than cut short.
  if (text.size() > kTableLimit) return;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string_view::npos || tab == 0 ||
        tab + 1 == line.size())
      continue;
    table->names.emplace_back(ProgramTextFromFile(line.substr(0, tab)),
                              ProgramTextFromFile(line.substr(tab + 1)));
  }
  // The stable sort keeps equal keys in file order, so unique below keeps the first line of a
  // repeated city.
  std::stable_sort(table->names.begin(), table->names.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  table->names.erase(std::unique(table->names.begin(), table->names.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     table->names.end());
}

void LoadCityNameTable(const std::vector<std::string>& languages, CityNameTable* table) {
  table->language.clear();
  table->names.clear();
  for (const std::string& language : languages) {
    if (!IsLanguageName(language)) continue;
    FILE* file = OpenConfigFile(("cityname-" + language + ".tab").c_str(), "rb");
    if (!file) continue;
    ReadCityNameTable(file, table);
    fclose(file);
    // The first file that opens ends the search, even if it held no usable line.
    table->language = language;
    return;
  }
}

void LoadCityNamesOfLocale(CityNameTable* table) {
  LoadCityNameTable(CurrentMessageLanguages(), table);
}

// The result points into the table or is englishName itself, so it lasts only until the table is
// reloaded or the argument goes.
const char* LocalizedCityName(const CityNameTable& table, const char* englishName) {
  const auto it = std::lower_bound(table.names.begin(), table.names.end(), englishName,
                                   [](const std::pair<std::string, std::string>& entry,
                                      const char* name) { return entry.first < name; });
  return it != table.names.end() && it->first == englishName ? it->second.c_str() : englishName;
}
