#include "dialogs/city_list.h"

#include <algorithm>
#include <cstring>

#include "config/search_path.h"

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

void ReadLineValues(const char* afterComma, char* offsetOut,
                    int16_t numbersOut[CITY_RULE_NUMBERS]) {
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
    const char* digits = p + 1;
    p = SkipDigits(digits);
    numbersOut[i] = DigitValue(digits, p);
  }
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

// The first comma of a piece that is no comment, as far as the piece reads as a string;
// nullptr when the piece lists no city.
const char* ListedComma(const char* piece, size_t size) {
  if (size == 0 || piece[0] == '#') return nullptr;
  const char* comma = static_cast<const char*>(memchr(piece, ',', size));
  if (!comma || memchr(piece, '\0', static_cast<size_t>(comma - piece))) return nullptr;
  return comma;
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
  cityText->length = length;
  cityText->text[length] = '\0';
}

void ForEachCityName(const CityText* cityText, void (*add)(void* context, const char* name),
                     void* context) {
  char piece[CITY_LINE_PIECE + 1];
  size_t pos = 0;
  while (pos < cityText->length) {
    size_t size;
    const size_t next = NextPiece(cityText, pos, &size);
    const char* begin = cityText->text + pos;
    pos = next;
    const char* comma = ListedComma(begin, size);
    if (!comma) continue;
    const size_t nameLength = static_cast<size_t>(comma - begin);
    memcpy(piece, begin, nameLength);
    piece[nameLength] = '\0';
    add(context, piece);
  }
}

BOOL LookUpCityText(const CityText* cityText, char* cityName, char* offsetOut,
                    int16_t numbersOut[CITY_RULE_NUMBERS]) {
  strcpy(offsetOut, "0");
  for (int i = 0; i < CITY_RULE_NUMBERS; ++i) numbersOut[i] = 0;
  const size_t nameLength = TrimmedLength(cityName, strlen(cityName));
  cityName[nameLength] = '\0';
  if (strchr(cityName, ',')) return FALSE;  // no listed name holds a comma

  // The lines are the pieces the city box was filled from, so every entry is found: a piece
  // that is no comment and holds the name, then blanks only, up to its first comma.
  size_t pos = 0;
  while (pos < cityText->length) {
    size_t size;
    const size_t next = NextPiece(cityText, pos, &size);
    const char* line = cityText->text + pos;
    pos = next;
    if (size <= nameLength || line[0] == '#' || memcmp(line, cityName, nameLength) != 0)
      continue;
    const char* comma = SkipBlanks(line + nameLength);
    if (comma >= line + size || *comma != ',') continue;
    // The values may run on past the piece; they end at the line end or the text's end.
    ReadLineValues(comma + 1, offsetOut, numbersOut);
    return TRUE;
  }
  return FALSE;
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
                int16_t* endDay, int16_t* endWeek, int16_t* endWeekday) {
  int16_t numbers[CITY_RULE_NUMBERS] = {};
  strcpy(offsetOut, "0");
  if (auto* cityText = static_cast<const CityText*>(LocalLock(cityTextBlock))) {
    LookUpCityText(cityText, cityName, offsetOut, numbers);
    LocalUnlock(cityTextBlock);
  }
  int16_t* outs[CITY_RULE_NUMBERS] = {startMonth, startDay, startWeek, startWeekday,
                                      endMonth,   endDay,   endWeek,   endWeekday};
  for (int i = 0; i < CITY_RULE_NUMBERS; ++i) *outs[i] = numbers[i];
}
