#include "render/labels.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/program_text.h"
#include "render/geometry.h"

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

int TextWidth(HDC dc, const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  if (length == 0) return 0;
  return LOWORD(GetTextExtent(dc, text, length));
}

// Creates the font, selects it and deletes the one it replaces (never the caller's own).
HFONT SelectNewFont(HDC dc, const LOGFONT& logFont, HFONT current) {
  HFONT font = CreateFontIndirect(&logFont);
  if (font == nullptr) return current;
  SelectObject(dc, font);
  if (current) DeleteObject(current);
  return font;
}

// East Asian wide and full-width characters, drawn about an em wide where a Latin letter is
// about half of one: they count as two characters towards the average width, so that a name
// in them asks for the face's own width and the date line below it keeps that face's look.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

unsigned AverageWidthCount(const char* name) {
  unsigned count = 0;
  for (const char32_t c : ProgramTextDecode(name)) count += IsWide(c) ? 2 : 1;
  return count;
}

DateLineSource dateLineSource = nullptr;

bool HasDateLine(const ClockRecord& record) {
  return record.dateStyle == DATE_MDY || record.dateStyle == DATE_WMDY;
}

void ScaleFont(LOGFONT& logFont, double scale) {
  const int16_t height = static_cast<int16_t>(std::trunc(logFont.lfHeight * scale));
  // A height of 0 asks for the default size: a name shrunk that far keeps one pixel instead
  // of coming back at full size.
  if (height == 0 && logFont.lfHeight != 0) {
    logFont.lfHeight = logFont.lfHeight < 0 ? -1 : 1;
  } else {
    logFont.lfHeight = height;
  }
  logFont.lfWidth = static_cast<int16_t>(std::trunc(logFont.lfWidth * scale));
}

}  // namespace

void FormatDate(const ClockRecord& record, char* text) {
  FormatDateIn(UserLocaleDate(), record, text);
}

void FormatDateIn(const LocaleDate& locale, const ClockRecord& record, char* text) {
  text[0] = '\0';
  if (record.dateStyle != DATE_MDY && record.dateStyle != DATE_WMDY) return;
  const ClockDate date = BreakDownTimeValue(record.timeValue);
  if (!locale.english) {
    FormatLocaleDate(locale, date.year, date.month + 1, date.day, date.weekday,
                     record.dateStyle == DATE_WMDY, text, DATE_TEXT_SIZE);
    return;
  }
  // The fixed columns of the broken-down date: weekday 0-2, month 4-6, day 8-9, year 20-23;
  // the date line takes the weekday (DATE_WMDY), month, day and year from them. Written
  // directly: the timer tick formats every clock's date line twice.
  char* out = text;
  if (record.dateStyle == DATE_WMDY) {
    std::memcpy(out, kWeekdays[(date.weekday % 7 + 7) % 7], 3);
    out[3] = ',';
    out += 4;
  }
  std::memcpy(out, kMonths[(date.month % 12 + 12) % 12], 3);
  out[3] = ' ';
  const int day = (date.day % 100 + 100) % 100;
  out[4] = static_cast<char>('0' + day / 10);
  out[5] = static_cast<char>('0' + day % 10);
  out[6] = ',';
  const int year = (date.year % 10000 + 10000) % 10000;
  out[7] = static_cast<char>('0' + year / 1000);
  out[8] = static_cast<char>('0' + year / 100 % 10);
  out[9] = static_cast<char>('0' + year / 10 % 10);
  out[10] = static_cast<char>('0' + year % 10);
  out[11] = '\0';
}

void SetDateLineSource(DateLineSource source) { dateLineSource = source; }

void FormatDateLine(const ClockRecord& record, char* text) {
  if (dateLineSource != nullptr && HasDateLine(record) &&
      dateLineSource(record, text, DATE_TEXT_SIZE)) {
    return;
  }
  FormatDate(record, text);
}

bool DateLineHasWords(const ClockRecord& record) {
  char text[DATE_TEXT_SIZE];
  return dateLineSource != nullptr && HasDateLine(record) &&
         dateLineSource(record, text, sizeof text);
}

LOGFONT MakeClockLogFont(const ClockRecord& record) {
  LOGFONT logFont;
  std::memset(&logFont, 0, sizeof logFont);
  logFont.lfHeight = record.fontHeight != 0 ? record.fontHeight : -12;
  logFont.lfWeight = record.fontWeight != 0 ? record.fontWeight : 700;
  logFont.lfItalic = record.fontItalic;
  logFont.lfQuality = 2;  // PROOF_QUALITY
  CopyMemberString(logFont.lfFaceName, sizeof logFont.lfFaceName, record.fontFace, FONT_FACE_SIZE);
  if (logFont.lfFaceName[0] == '\0') {
    std::snprintf(logFont.lfFaceName, sizeof logFont.lfFaceName, "Times New Roman");
  }
  return logFont;
}

double FitScale(int cellWidth, int textWidth) {
  const double limit = cellWidth * 15.0 / 16.0;
  if (textWidth <= 0 || std::trunc(limit) > textWidth) return 1.0;
  return limit / textWidth;
}

void DrawLabels(const ClockRecord& record, HDC dc) {
  char date[DATE_TEXT_SIZE] = "";
  if (record.dateStyle != DATE_NONE) FormatDateLine(record, date);
  DrawLabelsWithDate(record, dc, date);
}

void DrawLabelsWithDate(const ClockRecord& record, HDC dc, const char* date) {
  // Under two pixels the width limit is 0 and no text can fit: no labels at all.
  if (!CellIsDrawable(record) || record.rect.right - record.rect.left < 2) return;
  const CellGeometry cell = ComputeCellGeometry(record);
  char name[CITY_NAME_SIZE];
  CopyMemberString(name, sizeof name, record.cityName, CITY_NAME_SIZE);
  const unsigned length = static_cast<unsigned>(std::strlen(name));
  // The average is over the name's characters: a UTF-8 name has more bytes than characters.
  const unsigned characters = AverageWidthCount(name);

  SaveDC(dc);
  SetViewportOrg(dc, cell.centerX, cell.centerY);
  LOGFONT logFont = MakeClockLogFont(record);
  HFONT font = CreateFontIndirect(&logFont);
  HFONT previous = font ? static_cast<HFONT>(SelectObject(dc, font)) : nullptr;

  // An empty name has no average width: it keeps the font's natural width (lfWidth 0).
  if (length > 0) {
    logFont.lfWidth = static_cast<int16_t>(static_cast<unsigned>(TextWidth(dc, name)) / characters);
    font = SelectNewFont(dc, logFont, font);
  }
  const int nameWidth = TextWidth(dc, name);
  ScaleFont(logFont, FitScale(cell.width, nameWidth));
  font = SelectNewFont(dc, logFont, font);

  SetTextAlign(dc, TA_CENTER | TA_TOP);
  SetTextColor(dc, record.textColor);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 0, static_cast<int>(std::trunc(cell.height / 3.8)), name, static_cast<int>(length));

  if (record.dateStyle != DATE_NONE) {
    ScaleFont(logFont, FitScale(cell.width, TextWidth(dc, date)));
    font = SelectNewFont(dc, logFont, font);
    SetTextAlign(dc, TA_CENTER | TA_BOTTOM);
    SetTextColor(dc, record.textColor);
    SetBkMode(dc, TRANSPARENT);
    const int y = FaceKind(record) >= 0x80 ? cell.height / 4 : -(cell.height / 4);
    TextOut(dc, 0, y, date, static_cast<int>(std::strlen(date)));
  }

  if (previous) SelectObject(dc, previous);
  RestoreDC(dc, -1);
  if (font) DeleteObject(font);
}
