// Any bytes as a city list: every listed name is looked up and found; the input's first line
// cut at its first comma is looked up too, as a user would type it. Every entry's place is
// in range and its names within their buffers. The bytes read as a table of names in another
// language name each listed city by a terminated name.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/city_language.h"
#include "dialogs/city_list.h"

namespace {

std::unique_ptr<CityText> text = std::make_unique<CityText>();

void CheckPlace(const CityPlace& place) {
  if (strlen(place.state) >= CITY_PLACE_NAME_SIZE || strlen(place.country) >= CITY_PLACE_NAME_SIZE)
    __builtin_trap();
  if (!place.located && (place.latitude != 0 || place.longitude != 0)) __builtin_trap();
  if (!(place.latitude >= -90 && place.latitude <= 90) ||
      !(place.longitude >= -180 && place.longitude <= 180))
    __builtin_trap();
}

BOOL CheckLookUp(const std::string& name) {
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  char offset[CITY_OFFSET_SIZE + 1];
  offset[CITY_OFFSET_SIZE] = '\x5a';
  int16_t numbers[CITY_RULE_NUMBERS];
  char zone[CITY_ZONE_SIZE + 1];
  zone[CITY_ZONE_SIZE] = '\x5a';
  CityPlace place;
  BOOL found = LookUpCityText(text.get(), buffer.data(), offset, numbers, zone, &place);
  CheckPlace(place);
  if (offset[CITY_OFFSET_SIZE] != '\x5a' || strlen(offset) >= CITY_OFFSET_SIZE) __builtin_trap();
  if (zone[CITY_ZONE_SIZE] != '\x5a' || strlen(zone) >= CITY_ZONE_SIZE) __builtin_trap();
  if (zone[0] != '\0') {
    char city[8];
    if (!FindCityOfZone(text.get(), zone, city, sizeof city) || strlen(city) >= sizeof city)
      __builtin_trap();
  }
  for (int16_t n : numbers)
    if (n < 0) __builtin_trap();
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (size > 0 && !file) return 0;
  if (file) {
    ReadCityText(file, text.get());
    fclose(file);
  } else {
    text->length = 0;
    text->text[0] = '\0';
  }
  // UTF-8 lines come out as Windows-1252 where they can: never longer, never past the bound.
  if (text->length > size || text->length > CITY_TEXT_LIMIT) __builtin_trap();
  if (text->text[text->length] != '\0') __builtin_trap();
  const bool ascii = std::none_of(data, data + size, [](uint8_t b) { return b >= 0x80; });
  if (ascii && text->length != size && size <= CITY_TEXT_LIMIT) __builtin_trap();

  std::vector<std::string> names;
  ForEachCityName(
      text.get(),
      [](void* context, const char* name) {
        if (strlen(name) > CITY_LINE_PIECE) __builtin_trap();
        static_cast<std::vector<std::string>*>(context)->push_back(name);
      },
      &names);
  size_t entries = 0;
  ForEachCityEntry(
      text.get(),
      [](void* context, const CityEntry* entry) {
        if (strlen(entry->name) > CITY_LINE_PIECE || strlen(entry->zone) >= CITY_ZONE_SIZE)
          __builtin_trap();
        CheckPlace(entry->place);
        ++*static_cast<size_t*>(context);
      },
      &entries);
  if (entries != names.size()) __builtin_trap();
  // Whatever the box lists can be looked up.
  for (size_t i = 0; i < names.size() && i < 64; ++i)
    if (!CheckLookUp(names[i])) __builtin_trap();
  if (FILE* tableFile = fmemopen(const_cast<uint8_t*>(data), size, "r")) {
    CityNameTable table;
    ReadCityNameTable(tableFile, &table);
    fclose(tableFile);
    for (size_t i = 0; i < names.size() && i < 64; ++i)
      if (strlen(LocalizedCityName(table, names[i].c_str())) > size) __builtin_trap();
  }
  std::string typed(reinterpret_cast<const char*>(data), size);
  CheckLookUp(typed.substr(0, typed.find_first_of(",\n")));
  return 0;
}
