#include "dialogs/city_controls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "clocks/clock_record.h"
#include "dialogs/city_list.h"
#include "dialogs/city_search.h"
#include "platform/translation.h"

// The lists show their entries in the user's language (AddListEntries).
const char* const monthEntries[] = {
    EnglishText("NONE"), EnglishText("JAN"),  EnglishText("FEB"), EnglishText("MAR"),
    EnglishText("APR"),  EnglishText("MAY"),  EnglishText("JUN"), EnglishText("JUL"),
    EnglishText("AUG"),  EnglishText("SEPT"), EnglishText("OCT"), EnglishText("NOV"),
    EnglishText("DEC"),  nullptr};
const char* const dayEntries[] = {"NONE", "1",  "2",  "3",  "4",  "5",    "6",  "7",  "8",
                                  "9",    "10", "11", "12", "13", "14",   "15", "16", "17",
                                  "18",   "19", "20", "21", "22", "23",   "24", "25", "26",
                                  "27",   "28", "29", "30", "31", nullptr};
const char* const weekEntries[] = {EnglishText("NONE"), EnglishText("1st"), EnglishText("2nd"),
                                   EnglishText("3rd"),  EnglishText("4th"), EnglishText("Last"),
                                   nullptr};
const char* const weekdayEntries[] = {EnglishText("NONE"), EnglishText("SUN"), EnglishText("MON"),
                                      EnglishText("TUE"),  EnglishText("WED"), EnglishText("THU"),
                                      EnglishText("FRI"),  EnglishText("SAT"), nullptr};
const char* const startHourEntries[] = {
    "00:00", "01:00", "02:00", "03:00", "04:00", "05:00", "06:00", "07:00", "08:00",
    "09:00", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00", "17:00",
    "18:00", "19:00", "20:00", "21:00", "22:00", "23:00", nullptr};
const char* const endHourEntries[] = {"01:00", "02:00", "03:00", "04:00", "05:00", "06:00", "07:00",
                                      "08:00", "09:00", "10:00", "11:00", "12:00", "13:00", "14:00",
                                      "15:00", "16:00", "17:00", "18:00", "19:00", "20:00", "21:00",
                                      "22:00", "23:00", "24:00", nullptr};

namespace {

// The eight lists in rule byte order: month, day, week, weekday of the start, then the end.
struct RuleList {
  int id;
  int highest;
};
constexpr RuleList kStartLists[4] = {
    {IDC_START_MONTH, 12}, {IDC_START_DAY, 31}, {IDC_START_WEEK, 5}, {IDC_START_WEEKDAY, 7}};
constexpr RuleList kEndLists[4] = {
    {IDC_END_MONTH, 12}, {IDC_END_DAY, 31}, {IDC_END_WEEK, 5}, {IDC_END_WEEKDAY, 7}};

int Bounded(int value, int highest) { return value >= 0 && value <= highest ? value : 0; }

void SelectPosition(HWND dialog, int listId, int position) {
  SendDlgItemMessage(dialog, listId, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

int8_t* RuleBytes(DstRule& rule, int k) {
  int8_t* bytes[4] = {&rule.month, &rule.day, &rule.week, &rule.weekday};
  return bytes[k];
}

bool ValidSlot(int slot) { return slot >= 0 && slot < CLOCK_SLOTS; }

// A switch hour outside 0..23 reads as 0, which for the end rule is 24:00, the last entry.
constexpr int kLastHour = 23;
int StartHourPosition(int hour) { return Bounded(hour, kLastHour); }
int EndHourPosition(int hour) {
  const int bounded = Bounded(hour, kLastHour);
  return bounded == 0 ? kLastHour : bounded - 1;
}
int8_t EndHourOfPosition(LRESULT position) {
  return static_cast<int8_t>(position >= 0 && position < kLastHour ? position + 1 : 0);
}

void SelectHours(HWND dialog, int startHour, int endHour) {
  SelectPosition(dialog, IDC_START_HOUR, StartHourPosition(startHour));
  SelectPosition(dialog, IDC_END_HOUR, EndHourPosition(endHour));
}

constexpr char kCaption[] = "HORIVAN";
constexpr const char* kOffsetRefused = EnglishText(
    "The GMT offset must lie between -12:00 and +14:00, written as hours or hours and "
    "minutes, such as \"-5:30\" or \"+9\".");
constexpr const char* kNameTooLong =
    EnglishText("The city name is too long for a clock. Please shorten it.");
constexpr int kLowestOffset = -12 * 60;
constexpr int kHighestOffset = 14 * 60;

void Refuse(HWND dialog, int id, const char* text) {
  MessageBox(dialog, text, kCaption, MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dialog, id));
}

int TextLength(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, WM_GETTEXTLENGTH, 0, 0));
}

// The whole text of a control, however long the user made it.
std::string ControlText(HWND dialog, int id) {
  std::string text(static_cast<size_t>(std::max(TextLength(dialog, id), 0)) + 1, '\0');
  GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
  text.resize(strlen(text.c_str()));
  return text;
}

const char* SkipDigitsUpTo2(const char* text, bool* ok) {
  const char* end = SkipDigits(text);
  *ok = end > text && end - text <= 2;
  return end;
}

// Blanks, a sign, hours and up to two parts after colons of one or two digits each, blanks.
// The parser alone would take "5abc" as 5 and wrap "65541" round to 5.
bool OffsetForm(const char* text) {
  const char* p = SkipBlanks(text);
  if (*p == '+' || *p == '-') p = SkipBlanks(p + 1);
  bool ok;
  p = SkipDigitsUpTo2(p, &ok);
  for (int part = 0; ok && part < 2 && *p == ':'; ++part) p = SkipDigitsUpTo2(p + 1, &ok);
  return ok && *SkipBlanks(p) == '\0';
}

}  // namespace

void OffsetDifference(int16_t* hoursOut, int16_t* minutesOut, int firstHours, int firstMinutes,
                      int secondHours, int secondMinutes) {
  int hours = firstHours - secondHours;
  int minutes = firstMinutes - secondMinutes;
  if (minutes < 0) {
    minutes += 60;
    hours -= 1;
  }
  if (hours < 0 && minutes > 0) {
    minutes -= 60;
    hours += 1;
  }
  *hoursOut = static_cast<int16_t>(hours);
  *minutesOut = static_cast<int16_t>(minutes);
}

void AddListEntries(HWND dialog, int listId, const char* const* table) {
  for (; *table; ++table)
    SendDlgItemMessage(dialog, listId, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(TranslateText(*table)));
}

void NameCityControls(HWND dialog) {
  struct Named {
    int id;
    const char* name;
  };
  static const Named kNames[] = {
      {IDC_CITY_BOX, EnglishText("City")},
      {IDC_START_MONTH, EnglishText("First Day of DST: Month")},
      {IDC_START_DAY, EnglishText("First Day of DST: Day")},
      {IDC_START_WEEK, EnglishText("First Day of DST: Week")},
      {IDC_START_WEEKDAY, EnglishText("First Day of DST: Week Day")},
      {IDC_START_HOUR, EnglishText("First Day of DST: At")},
      {IDC_END_MONTH, EnglishText("Last Day of DST: Month")},
      {IDC_END_DAY, EnglishText("Last Day of DST: Day")},
      {IDC_END_WEEK, EnglishText("Last Day of DST: Week")},
      {IDC_END_WEEKDAY, EnglishText("Last Day of DST: Week Day")},
      {IDC_END_HOUR, EnglishText("Last Day of DST: At")},
  };
  for (const Named& n : kNames) SetAccessibleName(GetDlgItem(dialog, n.id), n.name);
}

void FillCityControls(HWND dialog, HLOCAL cityText, ClockRecord* table, int slot) {
  if (!ValidSlot(slot)) return;
  ClockRecord& record = table[slot];
  int start[4], end[4];
  for (int k = 0; k < 4; ++k) {
    start[k] = Bounded(*RuleBytes(record.dstStart, k), kStartLists[k].highest);
    end[k] = Bounded(*RuleBytes(record.dstEnd, k), kEndLists[k].highest);
  }

  char name[CITY_NAME_SIZE];
  int16_t hours, minutes, gmtHours, gmtMinutes, shownHours, shownMinutes;
  GetCityAndOffset(record, name, &hours, &minutes);
  GetCityAndOffset(table[GMT_SLOT], nullptr, &gmtHours, &gmtMinutes);
  OffsetDifference(&shownHours, &shownMinutes, hours, minutes, gmtHours, gmtMinutes);
  char offset[OFFSET_TEXT_BUFFER];
  if (shownHours < 0 || shownMinutes < 0)
    snprintf(offset, sizeof offset, "-%2d:%02d", -shownHours, -shownMinutes);
  else
    snprintf(offset, sizeof offset, "%2d:%02d", shownHours, shownMinutes);

  SetDlgItemText(dialog, IDC_CITY_BOX, name);
  SetDlgItemText(dialog, IDC_GMT_OFFSET, offset);
  FillCityList(dialog, IDC_CITY_BOX, CITY_LIST_FILE, cityText);

  const char* const* tables[4] = {monthEntries, dayEntries, weekEntries, weekdayEntries};
  for (int k = 0; k < 4; ++k) {
    AddListEntries(dialog, kStartLists[k].id, tables[k]);
    SelectPosition(dialog, kStartLists[k].id, start[k]);
    AddListEntries(dialog, kEndLists[k].id, tables[k]);
    SelectPosition(dialog, kEndLists[k].id, end[k]);
  }
  AddListEntries(dialog, IDC_START_HOUR, startHourEntries);
  AddListEntries(dialog, IDC_END_HOUR, endHourEntries);
  SelectHours(dialog, record.dstStart.hour, record.dstEnd.hour);
  SendDlgItemMessage(dialog, IDC_DST_CHECK, BM_SETCHECK, record.dstActive ? 1 : 0, 0);
  SetFocus(GetDlgItem(dialog, IDC_CITY_BOX));
}

void ShowCityRules(HWND dialog, HLOCAL cityText, char* cityName) {
  char offset[CITY_OFFSET_SIZE];
  int16_t n[CITY_RULE_NUMBERS];
  LookUpCity(cityText, cityName, offset, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7],
             &n[8], &n[9]);
  for (int k = 0; k < 4; ++k) {
    SelectPosition(dialog, kStartLists[k].id, Bounded(n[k], kStartLists[k].highest));
    SelectPosition(dialog, kEndLists[k].id, Bounded(n[4 + k], kEndLists[k].highest));
  }
  SelectHours(dialog, n[CITY_START_HOUR], n[CITY_END_HOUR]);
  SetDlgItemText(dialog, IDC_GMT_OFFSET, offset);
  UpdateWindow(GetDlgItem(dialog, IDC_GMT_OFFSET));
}

void CityBoxSelectionChanged(HWND dialog, HLOCAL cityText) {
  LRESULT selected = SendDlgItemMessage(dialog, IDC_CITY_BOX, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) return;
  // Entries are line pieces of at most CITY_LINE_PIECE characters; the whole entry is looked
  // up, and only the name stored on OK is cut to what a clock holds.
  LRESULT length =
      SendDlgItemMessage(dialog, IDC_CITY_BOX, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length < 0 || length > CITY_LINE_PIECE) return;
  char name[CITY_LINE_PIECE + 1];
  if (SendDlgItemMessage(dialog, IDC_CITY_BOX, CB_GETLBTEXT, static_cast<WPARAM>(selected),
                         reinterpret_cast<LPARAM>(name)) == CB_ERR)
    return;
  ShowCityRules(dialog, cityText, name);
}

void ReadRuleControls(HWND dialog, ClockRecord* table, int slot) {
  if (!ValidSlot(slot)) return;
  ClockRecord& record = table[slot];
  for (int k = 0; k < 4; ++k) {
    LRESULT start = SendDlgItemMessage(dialog, kStartLists[k].id, CB_GETCURSEL, 0, 0);
    LRESULT end = SendDlgItemMessage(dialog, kEndLists[k].id, CB_GETCURSEL, 0, 0);
    *RuleBytes(record.dstStart, k) =
        static_cast<int8_t>(Bounded(static_cast<int>(start), kStartLists[k].highest));
    *RuleBytes(record.dstEnd, k) =
        static_cast<int8_t>(Bounded(static_cast<int>(end), kEndLists[k].highest));
  }
  const LRESULT startHour = SendDlgItemMessage(dialog, IDC_START_HOUR, CB_GETCURSEL, 0, 0);
  record.dstStart.hour = static_cast<int8_t>(Bounded(static_cast<int>(startHour), kLastHour));
  record.dstEnd.hour =
      EndHourOfPosition(SendDlgItemMessage(dialog, IDC_END_HOUR, CB_GETCURSEL, 0, 0));
}

void ToggleCheckBox(HWND dialog, int id) {
  HWND box = GetDlgItem(dialog, id);
  LRESULT state = SendMessage(box, BM_GETCHECK, 0, 0);
  SendMessage(box, BM_SETCHECK, state ? 0 : 1, 0);
}

void HighlightCity(HWND dialog, int index) {
  if (index == static_cast<int>(SendDlgItemMessage(dialog, IDC_CITY_BOX, CB_GETCURSEL, 0, 0)))
    return;
  // Selecting an entry puts its text into the box; the name stays the user's.
  const std::string name = ControlText(dialog, IDC_CITY_BOX);
  SelectPosition(dialog, IDC_CITY_BOX, index);
  SetDlgItemText(dialog, IDC_CITY_BOX, name.c_str());
}

void CityBoxEdited(HWND dialog) {
  HighlightCity(dialog, FindCityByPrefix(dialog, IDC_CITY_BOX,
                                         ControlText(dialog, IDC_CITY_BOX).c_str()));
}

BOOL TakeTypedCity(HWND dialog, HLOCAL cityText) {
  const int index =
      FindCityByName(dialog, IDC_CITY_BOX, ControlText(dialog, IDC_CITY_BOX).c_str());
  if (index < 0) return FALSE;
  SelectPosition(dialog, IDC_CITY_BOX, index);
  CityBoxSelectionChanged(dialog, cityText);
  return TRUE;
}

BOOL CityNameFits(HWND dialog) {
  if (TextLength(dialog, IDC_CITY_BOX) < CITY_NAME_SIZE) return TRUE;
  Refuse(dialog, IDC_CITY_BOX, kNameTooLong);
  return FALSE;
}

BOOL ReadOffsetBox(HWND dialog, const char* opened, int16_t* hoursOut, int16_t* minutesOut) {
  char offset[OFFSET_TEXT_BUFFER];
  GetDlgItemText(dialog, IDC_GMT_OFFSET, offset, sizeof offset);
  const bool fits = TextLength(dialog, IDC_GMT_OFFSET) < OFFSET_TEXT_BUFFER;
  int16_t hours = 0, minutes = 0, seconds = 0;
  const bool parsed = ParseTimeOfDay(offset, OFFSET_TEXT_BUFFER, &hours, &minutes, &seconds) == 0;
  const int total = hours * 60 + minutes;
  const bool untouched = fits && opened != nullptr && strcmp(offset, opened) == 0;
  const bool ok = fits && OffsetForm(offset) && parsed && total >= kLowestOffset &&
                  total <= kHighestOffset;
  if (!ok && !untouched) {
    Refuse(dialog, IDC_GMT_OFFSET, kOffsetRefused);
    return FALSE;
  }
  *hoursOut = hours;
  *minutesOut = minutes;
  return TRUE;
}

BOOL StoreCityControls(HWND dialog, ClockRecord* table, int slot, const char* name,
                       const char* openedOffset) {
  int16_t hours, minutes;
  if (!ReadOffsetBox(dialog, openedOffset, &hours, &minutes)) return FALSE;
  if (!ValidSlot(slot)) return TRUE;
  SetCityFromBase(table[slot], name, table[GMT_SLOT], hours, minutes);
  ReadRuleControls(dialog, table, slot);
  return TRUE;
}

BOOL OpenCityText(HWND dialog, HLOCAL* cityText) {
  if (*cityText) LocalFree(*cityText);
  *cityText = AllocCityText();
  if (*cityText) return TRUE;
  EndDialog(dialog, 1);
  return FALSE;
}

void CloseCityDialog(HWND dialog, HLOCAL* cityText) {
  if (*cityText) LocalFree(*cityText);
  *cityText = nullptr;
  EndDialog(dialog, 1);
}
