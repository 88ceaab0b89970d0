#include "dialogs/city_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/search_path.h"
#include "dialogs/city_search.h"
#include "platform/program_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsOffsetChar(char c) { return c == '-' || c == '+' || c == ':' || (c >= '0' && c <= '9'); }

size_t TrimmedLength(const char* text, size_t length) {
  while (length > 0 && IsBlank(text[length - 1])) --length;
  return length;
}

// A run of digits as a rule number; runs too long for 16 bits stay out of every list's range.
int16_t DigitValue(const char* begin, const char* end) {
  int value = 0;
  for (const char* p = begin; p < end; ++p) {
    value = value * 10 + (*p - '0');
    if (value > INT16_MAX) return INT16_MAX;
  }
  return static_cast<int16_t>(value);
}

bool IsZoneChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '_' || c == '-' || c == '+';
}

bool IsLineEnd(char c) { return c == '\0' || c == '\n' || c == '\r'; }

// The zone field: a comma, then a tz name that runs to the line end (trailing blanks aside).
// A field that is no plain tz name, or one too long to keep, names no zone. Returns where
// the zone's line end is, or nullptr for no zone.
const char* ReadZoneField(const char* p, char* zoneOut) {
  p = SkipBlanks(p);
  if (*p != ',') return nullptr;
  p = SkipBlanks(p + 1);
  size_t n = 0;
  while (IsZoneChar(p[n])) ++n;
  if (n == 0 || n >= CITY_ZONE_SIZE) return nullptr;
  const char* rest = SkipBlanks(p + n);
  if (!IsLineEnd(*rest)) return nullptr;
  memcpy(zoneOut, p, n);
  zoneOut[n] = '\0';
  return rest;
}

// A field of the place: up to the next tab or the line end.
const char* FieldEnd(const char* p) {
  while (!IsLineEnd(*p) && *p != '\t') ++p;
  return p;
}

// The field between begin and end without the spaces around it.
void TrimSpaces(const char** begin, const char** end) {
  while (*begin < *end && **begin == ' ') ++*begin;
  while (*end > *begin && (*end)[-1] == ' ') --*end;
}

// A number of degrees written "-12.3456": a sign, up to three digits, a point and up to ten
// more, within limit either way. Written in the list's own form, whatever the locale's
// decimal point.
bool ReadDegrees(const char* begin, const char* end, double limit, double* out) {
  TrimSpaces(&begin, &end);
  const bool negative = begin < end && *begin == '-';
  if (begin < end && (*begin == '-' || *begin == '+')) ++begin;
  const char* digits = begin;
  double value = 0;
  while (begin < end && *begin >= '0' && *begin <= '9' && begin - digits < 3)
    value = value * 10 + (*begin++ - '0');
  if (begin == digits) return false;
  if (begin < end && *begin == '.') {
    const char* fraction = ++begin;
    double scale = 0.1;
    while (begin < end && *begin >= '0' && *begin <= '9' && begin - fraction < 10) {
      value += (*begin++ - '0') * scale;
      scale /= 10;
    }
  }
  if (begin != end || value > limit) return false;
  *out = negative ? -value : value;
  return true;
}

void ReadName(const char* begin, const char* end, char* out) {
  TrimSpaces(&begin, &end);
  const size_t kept = ProgramTextFit(std::string_view(begin, static_cast<size_t>(end - begin)),
                                     CITY_PLACE_NAME_SIZE - 1);
  memcpy(out, begin, kept);
  out[kept] = '\0';
}

// "\tlatitude\tlongitude\tstate\tcountry" after the carriage return that ends the zone; tabs
// part the fields, as the names hold commas.
void ReadPlaceFields(const char* zoneEnd, CityPlace* place) {
  if (zoneEnd[0] != '\r' || zoneEnd[1] != '\t') return;
  const char* fields[4] = {};
  const char* ends[4] = {};
  const char* p = zoneEnd + 1;
  for (int i = 0; i < 4 && *p == '\t'; ++i) {
    fields[i] = p + 1;
    ends[i] = p = FieldEnd(p + 1);
  }
  double north = 0, east = 0;
  if (fields[1] && ReadDegrees(fields[0], ends[0], 90, &north) &&
      ReadDegrees(fields[1], ends[1], 180, &east)) {
    place->located = true;
    place->latitude = north;
    place->longitude = east;
  }
  if (fields[2]) ReadName(fields[2], ends[2], place->state);
  if (fields[3]) ReadName(fields[3], ends[3], place->country);
}

void ClearPlace(CityPlace* place) {
  place->located = false;
  place->latitude = 0;
  place->longitude = 0;
  place->state[0] = '\0';
  place->country[0] = '\0';
}

void ReadLineValues(const char* afterComma, char* offsetOut, int16_t numbersOut[CITY_RULE_NUMBERS],
                    char* zoneOut, CityPlace* placeOut = nullptr) {
  const char* p = SkipBlanks(afterComma);
  size_t n = 0;
  while (IsOffsetChar(p[n])) ++n;
  size_t kept = n < CITY_OFFSET_SIZE - 1 ? n : CITY_OFFSET_SIZE - 1;
  memcpy(offsetOut, p, kept);
  offsetOut[kept] = '\0';
  p += n;
  for (int i = 0; i < CITY_RULE_NUMBERS; ++i) {
    p = SkipBlanks(p);
    if (*p != ',') return;
    // After the eight rule numbers the switch hours are optional: a field that starts with
    // no digit is the zone's name.
    if (i >= CITY_START_HOUR && !(p[1] >= '0' && p[1] <= '9') && p[1] != ',') break;
    const char* digits = p + 1;
    p = SkipDigits(digits);
    numbersOut[i] = DigitValue(digits, p);
  }
  char zone[CITY_ZONE_SIZE];
  const char* zoneEnd = ReadZoneField(p, zoneOut != nullptr ? zoneOut : zone);
  if (placeOut != nullptr && zoneEnd != nullptr) ReadPlaceFields(zoneEnd, placeOut);
}

// One line piece as a 250-byte line read gives it: up to and including the line end, at most
// CITY_LINE_PIECE characters. Returns where the next piece starts.
size_t NextPiece(const CityText* cityText, size_t pos, size_t* size) {
  const char* piece = cityText->text + pos;
  const size_t limit = std::min(cityText->length - pos, static_cast<size_t>(CITY_LINE_PIECE));
  if (const void* lineEnd = memchr(piece, '\n', limit)) {
    *size = static_cast<size_t>(static_cast<const char*>(lineEnd) - piece);
    return pos + *size + 1;
  }
  *size = limit;
  return pos + limit;
}

// Calls visit(piece, size) for every line piece of the text in order, until it returns true.
template <typename Visit>
void ForEachPiece(const CityText* cityText, Visit visit) {
  size_t pos = 0;
  while (pos < cityText->length) {
    size_t size;
    const size_t next = NextPiece(cityText, pos, &size);
    if (visit(cityText->text + pos, size)) return;
    pos = next;
  }
}

// The first comma of a piece that is no comment, as far as the piece reads as a string;
// nullptr when the piece lists no city.
const char* ListedComma(const char* piece, size_t size) {
  if (size == 0 || piece[0] == '#') return nullptr;
  const char* comma = static_cast<const char*>(memchr(piece, ',', size));
  if (!comma || memchr(piece, '\0', static_cast<size_t>(comma - piece))) return nullptr;
  return comma;
}

// Each line as program text: a line that is valid UTF-8 is read as UTF-8, any other as
// Windows-1252, so an old list keeps working beside new lines. The place after a carriage
// return is read on its own, so that a state's script never changes how the name is kept.
// Program text is never longer than the UTF-8 it comes from, so the lines are rewritten in
// place.
size_t ToProgramText(char* text, size_t length) {
  size_t read = 0;
  size_t written = 0;
  while (read < length) {
    size_t lineEnd = read;
    while (lineEnd < length && text[lineEnd] != '\n' && text[lineEnd] != '\r') ++lineEnd;
    lineEnd = std::min(lineEnd + 1, length);
    const std::string_view line(text + read, lineEnd - read);
    const bool ascii = std::none_of(line.begin(), line.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (ascii) {
      memmove(text + written, line.data(), line.size());
      written += line.size();
    } else {
      const std::string own = ProgramTextFromFile(line);
      memmove(text + written, own.data(), own.size());
      written += own.size();
    }
    read = lineEnd;
  }
  return written;
}

}  // namespace

const char* SkipBlanks(const char* text) {
  while (IsBlank(*text)) ++text;
  return text;
}

const char* SkipDigits(const char* text) {
  while (*text >= '0' && *text <= '9') ++text;
  return text;
}

HLOCAL AllocCityText() {
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE, sizeof(CityText));
  if (!block) return nullptr;
  auto* cityText = static_cast<CityText*>(LocalLock(block));
  if (!cityText) {
    LocalFree(block);
    return nullptr;
  }
  cityText->length = 0;
  cityText->text[0] = '\0';
  LocalUnlock(block);
  return block;
}

void ReadCityText(FILE* file, CityText* cityText) {
  size_t length = fread(cityText->text, 1, CITY_TEXT_LIMIT, file);
  // A line that runs over the bound lies beyond it, with the rest of the file.
  if (length == CITY_TEXT_LIMIT && fgetc(file) != EOF) {
    while (length > 0 && cityText->text[length - 1] != '\n') --length;
  }
  length = ToProgramText(cityText->text, length);
  cityText->length = length;
  cityText->text[length] = '\0';
}

void ForEachCityName(const CityText* cityText, void (*add)(void* context, const char* name),
                     void* context) {
  char piece[CITY_LINE_PIECE + 1];
  ForEachPiece(cityText, [&](const char* begin, size_t size) {
    const char* comma = ListedComma(begin, size);
    if (!comma) return false;
    const size_t nameLength = static_cast<size_t>(comma - begin);
    memcpy(piece, begin, nameLength);
    piece[nameLength] = '\0';
    add(context, piece);
    return false;
  });
}

BOOL LookUpCityText(const CityText* cityText, char* cityName, char* offsetOut,
                    int16_t numbersOut[CITY_RULE_NUMBERS], char* zoneOut, CityPlace* placeOut) {
  strcpy(offsetOut, "0");
  for (int i = 0; i < CITY_RULE_NUMBERS; ++i) numbersOut[i] = 0;
  if (zoneOut != nullptr) zoneOut[0] = '\0';
  if (placeOut != nullptr) ClearPlace(placeOut);
  const size_t nameLength = TrimmedLength(cityName, strlen(cityName));
  cityName[nameLength] = '\0';
  if (strchr(cityName, ',')) return FALSE;  // no listed name holds a comma

  // The lines are the pieces the city box was filled from, so every entry is found: a piece
  // that is no comment and holds the name, then blanks only, up to its first comma.
  BOOL found = FALSE;
  ForEachPiece(cityText, [&](const char* line, size_t size) {
    if (size <= nameLength || line[0] == '#' || memcmp(line, cityName, nameLength) != 0)
      return false;
    const char* comma = SkipBlanks(line + nameLength);
    if (comma >= line + size || *comma != ',') return false;
    // The values may run on past the piece; they end at the line end or the text's end.
    ReadLineValues(comma + 1, offsetOut, numbersOut, zoneOut, placeOut);
    found = TRUE;
    return true;
  });
  return found;
}

void ForEachCityEntry(const CityText* cityText,
                      void (*visit)(void* context, const CityEntry* entry), void* context) {
  CityEntry entry;
  ForEachPiece(cityText, [&](const char* begin, size_t size) {
    const char* comma = ListedComma(begin, size);
    if (!comma) return false;
    const size_t nameLength = static_cast<size_t>(comma - begin);
    memcpy(entry.name, begin, nameLength);
    entry.name[nameLength] = '\0';
    strcpy(entry.offset, "0");
    for (int16_t& n : entry.numbers) n = 0;
    entry.zone[0] = '\0';
    ClearPlace(&entry.place);
    ReadLineValues(comma + 1, entry.offset, entry.numbers, entry.zone, &entry.place);
    visit(context, &entry);
    return false;
  });
}

BOOL FindCityOfZone(const CityText* cityText, const char* zone, char* nameOut, size_t nameSize) {
  // The zone's own city as the list spells it, accents and all: "Sao_Paulo" is "São Paulo".
  std::string own = zone;
  own.erase(0, own.rfind('/') + 1);
  std::replace(own.begin(), own.end(), '_', ' ');
  own = FoldCityName(own.c_str());
  BOOL found = FALSE;
  ForEachPiece(cityText, [&](const char* line, size_t size) {
    const char* comma = ListedComma(line, size);
    if (!comma) return false;
    char offset[CITY_OFFSET_SIZE];
    int16_t numbers[CITY_RULE_NUMBERS] = {};
    char lineZone[CITY_ZONE_SIZE] = "";
    ReadLineValues(comma + 1, offset, numbers, lineZone);
    if (strcmp(lineZone, zone) != 0) return false;
    const size_t nameLength = TrimmedLength(line, static_cast<size_t>(comma - line));
    const std::string name(line, nameLength);
    const bool isOwn = FoldCityName(name.c_str()) == own;
    if (found && !isOwn) return false;
    const size_t kept = nameSize > 0 ? ProgramTextFit(name, nameSize - 1) : 0;
    if (nameSize > 0) snprintf(nameOut, nameSize, "%.*s", static_cast<int>(kept), line);
    found = TRUE;
    return isOwn;
  });
  return found;
}

void FillCityList(HWND dialog, int boxId, LPCSTR fileName, HLOCAL cityTextBlock) {
  auto* cityText = static_cast<CityText*>(LocalLock(cityTextBlock));
  if (!cityText) return;
  cityText->length = 0;
  cityText->text[0] = '\0';
  // Read-only: a city list in a shared directory that the user may not write must still
  // fill the box.
  FILE* file = OpenConfigFile(fileName, "rt");
  if (file) {
    ReadCityText(file, cityText);
    fclose(file);
    struct Box {
      HWND dialog;
      int id;
    } box = {dialog, boxId};
    ForEachCityName(
        cityText,
        [](void* context, const char* name) {
          auto* target = static_cast<Box*>(context);
          SendDlgItemMessage(target->dialog, target->id, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(name));
        },
        &box);
  }
  LocalUnlock(cityTextBlock);
}

void LookUpCity(HLOCAL cityTextBlock, char* cityName, char* offsetOut, int16_t* startMonth,
                int16_t* startDay, int16_t* startWeek, int16_t* startWeekday, int16_t* endMonth,
                int16_t* endDay, int16_t* endWeek, int16_t* endWeekday, int16_t* startHour,
                int16_t* endHour) {
  int16_t numbers[CITY_RULE_NUMBERS] = {};
  strcpy(offsetOut, "0");
  if (auto* cityText = static_cast<const CityText*>(LocalLock(cityTextBlock))) {
    LookUpCityText(cityText, cityName, offsetOut, numbers);
    LocalUnlock(cityTextBlock);
  }
  int16_t* outs[CITY_RULE_NUMBERS] = {startMonth, startDay, startWeek,  startWeekday, endMonth,
                                      endDay,     endWeek,  endWeekday, startHour,    endHour};
  for (int i = 0; i < CITY_RULE_NUMBERS; ++i) *outs[i] = numbers[i];
}
