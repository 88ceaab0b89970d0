/*
 * Moves one clock's city name, GMT offset and daylight-saving rules between its record and the
 * dialog's controls. FillCityControls shows the record and builds the city rows; typing then
 * filters those rows, and choosing one looks up its rules and offset in the city text.
 * StoreCityControls checks the offset before it writes the record. The rows vector is shared by
 * the list functions and must keep its order while the list stands, because each entry refers to
 * its row by index. The city text is opened first and freed when the dialog closes.
 */
#include "dialogs/city_controls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "clocks/clock_record.h"
#include "dialogs/city_language.h"
#include "dialogs/city_list.h"
#include "dialogs/city_rows.h"
#include "dialogs/city_search.h"
#include "platform/locale_date.h"
#include "platform/translation.h"

// The lists show their entries in the user's language (AddListEntries).
const char* const monthEntries[] = {EnglishText("NONE"), EnglishText("JAN"),
                                    EnglishText("FEB"),  EnglishText("MAR"),
                                    EnglishText("APR"),  EnglishText("MAY"),
                                    EnglishText("JUN"),  EnglishText("JUL"),
                                    EnglishText("AUG"),  EnglishText("SEPT"),
                                    EnglishText("OCT"),  EnglishText("NOV"),
                                    EnglishText("DEC"),  nullptr};
// In the month, day, week and weekday tables an entry's position is the rule byte itself: NONE is
// 0, day 31 is position 31. Reordering entries would change what is stored.
const char* const dayEntries[] = {"NONE", "1",  "2",  "3",  "4",  "5",    "6",  "7",  "8",
                                  "9",    "10", "11", "12", "13", "14",   "15", "16", "17",
                                  "18",   "19", "20", "21", "22", "23",   "24", "25", "26",
                                  "27",   "28", "29", "30", "31", nullptr};
// Last stands at position 5 and is stored as week 5, distinct from the 4th.
const char* const weekEntries[] = {EnglishText("NONE"),
                                   EnglishText("1st"),
                                   EnglishText("2nd"),
                                   EnglishText("3rd"),
                                   EnglishText("4th"),
                                   EnglishText("Last"),
                                   nullptr};
const char* const weekdayEntries[] = {EnglishText("NONE"), EnglishText("SUN"), EnglishText("MON"),
                                      EnglishText("TUE"),  EnglishText("WED"), EnglishText("THU"),
                                      EnglishText("FRI"),  EnglishText("SAT"), nullptr};
const char* const startHourEntries[] = {
    "00:00", "01:00", "02:00", "03:00", "04:00", "05:00", "06:00", "07:00", "08:00",
    "09:00", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00", "17:00",
    "18:00", "19:00", "20:00", "21:00", "22:00", "23:00", nullptr};
// The end hours begin at 01:00, so a position is one less than its hour, except for the last
// entry: 24:00 at position 23 is stored as hour 0.
const char* const endHourEntries[] = {"01:00", "02:00", "03:00", "04:00", "05:00", "06:00", "07:00",
                                      "08:00", "09:00", "10:00", "11:00", "12:00", "13:00", "14:00",
                                      "15:00", "16:00", "17:00", "18:00", "19:00", "20:00", "21:00",
                                      "22:00", "23:00", "24:00", nullptr};

namespace {

// The eight lists in rule byte order: month, day, week, weekday of the start, then the end.
struct RuleList {
  int id;
  // The highest list position and also the highest valid rule byte; Bounded turns anything beyond
  // it into 0.
  int highest;
};
// Index k means the same field here, in kEndLists, in RuleBytes and in the entry tables of
// FillCityControls; the four orders must stay in step.
constexpr RuleList kStartLists[4] = {
    {IDC_START_MONTH, 12}, {IDC_START_DAY, 31}, {IDC_START_WEEK, 5}, {IDC_START_WEEKDAY, 7}};
constexpr RuleList kEndLists[4] = {
    {IDC_END_MONTH, 12}, {IDC_END_DAY, 31}, {IDC_END_WEEK, 5}, {IDC_END_WEEKDAY, 7}};

// An invalid value becomes 0 and is not clamped to the nearest end: month 13 reads as NONE, not
// DEC. The -1 that a list without a selection returns becomes 0 too.
int Bounded(int value, int highest) { return value >= 0 && value <= highest ? value : 0; }

// Position -1 clears the selection, which HighlightCity uses when no city is meant.
void SelectPosition(HWND dialog, int listId, int position) {
  SendDlgItemMessage(dialog, listId, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

// The pointer leads into the caller's rule, so it serves for reading and writing. k must be 0 to
// 3; it is not checked here.
int8_t* RuleBytes(DstRule& rule, int k) {
  int8_t* bytes[4] = {&rule.month, &rule.day, &rule.week, &rule.weekday};
  return bytes[k];
}

bool ValidSlot(int slot) { return slot >= 0 && slot < CLOCK_SLOTS; }

// A switch hour outside 0..23 reads as 0, which for the end rule is 24:00, the last entry.
constexpr int kLastHour = 23;
int StartHourPosition(int hour) { return Bounded(hour, kLastHour); }
// Hour 1 gives position 0, hour 23 gives 22, and hour 0 gives 23.
int EndHourPosition(int hour) {
  const int bounded = Bounded(hour, kLastHour);
  return bounded == 0 ? kLastHour : bounded - 1;
}
// The inverse of EndHourPosition: position 0 gives hour 1 and 22 gives 23. Position 23 and a
// missing selection both give 0, the stored form of 24:00.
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
constexpr const char* kNoCity =
    EnglishText("No city of that name: the clock keeps GMT %s as shown");
constexpr const char* kSeveralCities = EnglishText(
    "Several cities have that name: pick one in the list, or the clock keeps GMT %s as shown");
// Both limits are in minutes and inclusive: -720 and 840.
constexpr int kLowestOffset = -12 * 60;
constexpr int kHighestOffset = 14 * 60;

// The focus moves only after the message box has closed, so the user lands on the control that
// needs changing.
void Refuse(HWND dialog, int id, const char* text) {
  MessageBox(dialog, text, kCaption, MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dialog, id));
}

int TextLength(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, WM_GETTEXTLENGTH, 0, 0));
}

// The whole text of a control, however long the user made it.
std::string ControlText(HWND dialog, int id) {
  // One extra byte holds the terminator, and a negative length counts as an empty text.
  std::string text(static_cast<size_t>(std::max(TextLength(dialog, id), 0)) + 1, '\0');
  GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
  // The length is taken again from the text received, which drops the terminator and any unused
  // room from the string.
  text.resize(strlen(text.c_str()));
  return text;
}

// The end of the digits is returned even when ok is false; the caller must test ok before it goes
// on from there.
const char* SkipDigitsUpTo2(const char* text, bool* ok) {
  const char* end = SkipDigits(text);
  *ok = end > text && end - text <= 2;
  return end;
}

// Blanks, a sign, hours and up to two parts after colons of one or two digits each, blanks.
// The parser alone would take "5abc" as 5 and wrap "65541" round to 5.
bool OffsetForm(const char* text) {
  const char* p = SkipBlanks(text);
  // Blanks after the sign are allowed because FillCityControls itself writes a one-digit negative
  // offset as "- 5:30".
  if (*p == '+' || *p == '-') p = SkipBlanks(p + 1);
  bool ok;
  p = SkipDigitsUpTo2(p, &ok);
  // "5:" fails because the part after the colon has no digit. A third colon is left unread by the
  // loop and fails the final test for the end of the text.
  for (int part = 0; ok && part < 2 && *p == ':'; ++part) p = SkipDigitsUpTo2(p + 1, &ok);
  return ok && *SkipBlanks(p) == '\0';
}

// Minutes east of GMT of an offset text as the city list writes it; 0 for one that is none.
int OffsetMinutes(const char* offset) {
  int16_t hours = 0, minutes = 0, seconds = 0;
  if (ParseTimeOfDay(offset, CITY_OFFSET_SIZE, &hours, &minutes, &seconds) != 0) return 0;
  return hours * 60 + minutes;
}

// Both records hold their offsets on the same stored base, so it cancels out: 17:30 against a GMT
// clock at 12:00 gives 5:30, or 330 minutes. OffsetDifference gives both parts one sign, which the
// sum needs.
int RecordOffsetMinutes(const ClockRecord& record, const ClockRecord& gmt) {
  int16_t hours, minutes, gmtHours, gmtMinutes, shownHours, shownMinutes;
  GetCityAndOffset(record, nullptr, &hours, &minutes);
  GetCityAndOffset(gmt, nullptr, &gmtHours, &gmtMinutes);
  OffsetDifference(&shownHours, &shownMinutes, hours, minutes, gmtHours, gmtMinutes);
  return shownHours * 60 + shownMinutes;
}

// The rows of the cities of the city text, in its order, each under its name in the user's
// language where the tables beside the list give one.
std::vector<CityRow> ReadCityRows(HLOCAL cityText, int localOffsetMinutes) {
  // The rows come back empty when the city text cannot be locked, leaving a dialog with no cities
  // to pick.
  std::vector<CityRow> rows;
  const auto* text = static_cast<const CityText*>(LocalLock(cityText));
  if (!text) return rows;
  CityNameTable names;
  LoadCityNamesOfLocale(&names);
  // The callback captures nothing, so the rows, the name table and the local offset reach it
  // through the context pointer. They need to live only until ForEachCityEntry returns.
  struct Reading {
    std::vector<CityRow>* rows;
    const CityNameTable* names;
    int localOffsetMinutes;
  } reading = {&rows, &names, localOffsetMinutes};
  ForEachCityEntry(
      text,
      [](void* context, const CityEntry* entry) {
        const auto* r = static_cast<const Reading*>(context);
        r->rows->push_back(MakeCityRow(entry->name, LocalizedCityName(*r->names, entry->name),
                                       entry->place.state, entry->place.country,
                                       OffsetMinutes(entry->offset), r->localOffsetMinutes));
      },
      &reading);
  LocalUnlock(cityText);
  return rows;
}

// Lists the rows of hits in their order, each entry holding its row's shown name and its
// row's index as its data; the name in the box stays the user's.
void ListCityRows(HWND dialog, const std::vector<CityRow>& rows, const std::vector<CityHit>& hits) {
  // Read before the reset, which clears the edit field along with the entries, and put back at the
  // end.
  const std::string typed = ControlText(dialog, IDC_CITY_BOX);
  HWND box = GetDlgItem(dialog, IDC_CITY_BOX);
  SendMessage(box, CB_RESETCONTENT, 0, 0);
  for (const CityHit& hit : hits) {
    const CityRow& row = rows[static_cast<size_t>(hit.row)];
    // Inserting at -1 appends without sorting even in a sorted box, so the order of hits is kept.
    const LRESULT at = SendMessage(box, CB_INSERTSTRING, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(row.shown.c_str()));
    // A negative result is an error or lack of space. The list then ends with the entries already
    // added, and the user's text is still restored.
    if (at < 0) break;
    // The data is the index into rows and not the list position: after filtering, entry 0 may well
    // be row 57.
    SendMessage(box, CB_SETITEMDATA, static_cast<WPARAM>(at), hit.row);
    SetListItemShownText(box, static_cast<int>(at), row.text.c_str());
  }
  SetDlgItemText(dialog, IDC_CITY_BOX, typed.c_str());
}

// The row of the highlighted entry, or nullptr.
const CityRow* HighlightedRow(HWND dialog, const std::vector<CityRow>& rows) {
  // The result points into rows, so it holds only as long as that vector is unchanged.
  const LRESULT selected = SendDlgItemMessage(dialog, IDC_CITY_BOX, CB_GETCURSEL, 0, 0);
  if (selected < 0) return nullptr;
  const LRESULT row =
      SendDlgItemMessage(dialog, IDC_CITY_BOX, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
  // A failed query returns a negative value; that and an index beyond the rows both count as no
  // row.
  return row >= 0 && static_cast<size_t>(row) < rows.size() ? &rows[static_cast<size_t>(row)]
                                                            : nullptr;
}

// What was typed is the whole name of two cities or more: neither is the one meant.
bool NamesSeveral(const std::vector<CityHit>& hits) {
  // Testing the second hit alone is enough only while whole-name matches come ahead of the others
  // in hits.
  return hits.size() > 1 && hits[1].match == kWholeName;
}

std::vector<CityHit> FindTypedCities(HWND dialog, const std::vector<CityRow>& rows) {
  return FilterCityRows(rows, ControlText(dialog, IDC_CITY_BOX).c_str());
}

}  // namespace

void OffsetDifference(int16_t* hoursOut, int16_t* minutesOut, int firstHours, int firstMinutes,
                      int secondHours, int secondMinutes) {
  int hours = firstHours - secondHours;
  int minutes = firstMinutes - secondMinutes;
  // Borrows an hour: 17:00 less 12:30 starts as 5 h -30 min and becomes 4 h 30 min.
  if (minutes < 0) {
    minutes += 60;
    hours -= 1;
  }
  // Gives both parts the same sign: 8:30 less 12:00 is -4 h 30 min at first and becomes -3 h -30
  // min. For 11:30 less 12:00 the result is 0 h -30 min, so callers must look at the minutes too
  // for the sign.
  if (hours < 0 && minutes > 0) {
    minutes -= 60;
    hours += 1;
  }
  *hoursOut = static_cast<int16_t>(hours);
  *minutesOut = static_cast<int16_t>(minutes);
}

// The table must end with nullptr. Entries are appended to what the list holds, so filling it
// twice would double them and shift the meaning of positions.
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
  // The start and end lists show nearly the same entries, so each name also says which end of the
  // period it belongs to.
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

void FillCityControls(HWND dialog, HLOCAL cityText, ClockRecord* table, int slot,
                      std::vector<CityRow>* rows) {
  // An invalid slot leaves the controls and rows as they are.
  if (!ValidSlot(slot)) return;
  ClockRecord& record = table[slot];
  int start[4], end[4];
  for (int k = 0; k < 4; ++k) {
    // A rule byte out of range opens as NONE; the record itself is not corrected here.
    start[k] = Bounded(*RuleBytes(record.dstStart, k), kStartLists[k].highest);
    end[k] = Bounded(*RuleBytes(record.dstEnd, k), kEndLists[k].highest);
  }

  char name[CITY_NAME_SIZE];
  int16_t hours, minutes, gmtHours, gmtMinutes, shownHours, shownMinutes;
  GetCityAndOffset(record, name, &hours, &minutes);
  GetCityAndOffset(table[GMT_SLOT], nullptr, &gmtHours, &gmtMinutes);
  OffsetDifference(&shownHours, &shownMinutes, hours, minutes, gmtHours, gmtMinutes);
  char offset[OFFSET_TEXT_BUFFER];
  // Either part may carry the sign: half an hour west is 0 h -30 min and would lose its minus if
  // only the hours were tested. It is shown as "- 0:30".
  if (shownHours < 0 || shownMinutes < 0)
    snprintf(offset, sizeof offset, "-%2d:%02d", -shownHours, -shownMinutes);
  else
    snprintf(offset, sizeof offset, "%2d:%02d", shownHours, shownMinutes);

  // The name goes in before the list is built, since ListCityRows keeps whatever text it finds in
  // the box.
  SetDlgItemText(dialog, IDC_CITY_BOX, name);
  SetDlgItemText(dialog, IDC_GMT_OFFSET, offset);
  FillCityList(dialog, IDC_CITY_BOX, CITY_LIST_FILE, cityText);
  *rows = ReadCityRows(cityText, RecordOffsetMinutes(table[LOCAL_SLOT], table[GMT_SLOT]));
  // Sorting must come before listing, because the entries store row indexes that a later sort
  // would make wrong.
  SortCityRows(*rows, UserLocaleName("LC_COLLATE"));
  ListCityRows(dialog, *rows, FilterCityRows(*rows, ""));

  const char* const* tables[4] = {monthEntries, dayEntries, weekEntries, weekdayEntries};
  for (int k = 0; k < 4; ++k) {
    AddListEntries(dialog, kStartLists[k].id, tables[k]);
    SelectPosition(dialog, kStartLists[k].id, start[k]);
    AddListEntries(dialog, kEndLists[k].id, tables[k]);
    SelectPosition(dialog, kEndLists[k].id, end[k]);
  }
  AddListEntries(dialog, IDC_START_HOUR, startHourEntries);
  AddListEntries(dialog, IDC_END_HOUR, endHourEntries);
  // Selected only now that both hour lists have entries; a selection in an empty list would fail.
  SelectHours(dialog, record.dstStart.hour, record.dstEnd.hour);
  // Shows the record's current state only; ReadRuleControls does not read the check box back.
  SendDlgItemMessage(dialog, IDC_DST_CHECK, BM_SETCHECK, record.dstActive ? 1 : 0, 0);
  SetFocus(GetDlgItem(dialog, IDC_CITY_BOX));
}

void ShowCityRules(HWND dialog, HLOCAL cityText, char* cityName) {
  char offset[CITY_OFFSET_SIZE];
  // The numbers come as the four start fields, the four end fields and then the two switch hours,
  // which is why the end of the period is read from n[4 + k].
  int16_t n[CITY_RULE_NUMBERS];
  LookUpCity(cityText, cityName, offset, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7],
             &n[8], &n[9]);
  for (int k = 0; k < 4; ++k) {
    SelectPosition(dialog, kStartLists[k].id, Bounded(n[k], kStartLists[k].highest));
    SelectPosition(dialog, kEndLists[k].id, Bounded(n[4 + k], kEndLists[k].highest));
  }
  // Given as hours and not as list positions; SelectHours converts them, since the end list is
  // shifted by one.
  SelectHours(dialog, n[CITY_START_HOUR], n[CITY_END_HOUR]);
  SetDlgItemText(dialog, IDC_GMT_OFFSET, offset);
  // Redraws the offset at once instead of waiting for the next paint message.
  UpdateWindow(GetDlgItem(dialog, IDC_GMT_OFFSET));
}

void CityBoxSelectionChanged(HWND dialog, HLOCAL cityText, const std::vector<CityRow>& rows) {
  // The row's name as the city list has it, whatever name the entry shows.
  if (const CityRow* row = HighlightedRow(dialog, rows)) {
    // A writable copy, as ShowCityRules takes a non-const name; one longer than CITY_LINE_PIECE
    // does not fit.
    char name[CITY_LINE_PIECE + 1];
    SetMemberString(name, sizeof name, row->name.c_str());
    ShowCityRules(dialog, cityText, name);
  }
}

// The list may show a translated name that the city text does not know. If the row named "Vienna"
// is shown as "Wien", a box holding "Wien" gives "Vienna". With only "Wie" typed the row may be
// highlighted, but the typed text is returned because the two differ.
std::string CityLookUpName(HWND dialog, const std::vector<CityRow>& rows) {
  const std::string inBox = ControlText(dialog, IDC_CITY_BOX);
  const CityRow* row = HighlightedRow(dialog, rows);
  return row != nullptr && row->shown == inBox ? row->name : inBox;
}

// Writes the month, day, week, weekday and hour of both rules and leaves the rest of the record
// alone. A list without a selection is stored as 0.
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
  // The start list begins at 00:00, so its position is already the hour, unlike in the end list.
  record.dstStart.hour = static_cast<int8_t>(Bounded(static_cast<int>(startHour), kLastHour));
  record.dstEnd.hour =
      EndHourOfPosition(SendDlgItemMessage(dialog, IDC_END_HOUR, CB_GETCURSEL, 0, 0));
}

void ToggleCheckBox(HWND dialog, int id) {
  HWND box = GetDlgItem(dialog, id);
  LRESULT state = SendMessage(box, BM_GETCHECK, 0, 0);
  // Any nonzero state, the indeterminate one included, turns to unchecked.
  SendMessage(box, BM_SETCHECK, state ? 0 : 1, 0);
}

// Index -1 removes the highlight. When the entry is highlighted already, the box is left
// untouched.
void HighlightCity(HWND dialog, int index) {
  if (index == static_cast<int>(SendDlgItemMessage(dialog, IDC_CITY_BOX, CB_GETCURSEL, 0, 0)))
    return;
  // Selecting an entry puts its text into the box; the name stays the user's.
  const std::string name = ControlText(dialog, IDC_CITY_BOX);
  SelectPosition(dialog, IDC_CITY_BOX, index);
  SetDlgItemText(dialog, IDC_CITY_BOX, name.c_str());
}

// Runs the search on the text as typed, relists the hits and highlights the best one without
// completing the user's text.
void CityBoxEdited(HWND dialog, const std::vector<CityRow>& rows) {
  const std::vector<CityHit> hits = FindTypedCities(dialog, rows);
  ListCityRows(dialog, rows, hits);
  // The first hit may be no match at all, and with two whole-name matches neither may be chosen
  // for the user. Otherwise position 0 is right, because ListCityRows has just listed the hits in
  // this order.
  const bool found = !hits.empty() && hits[0].match != kNoMatch && !NamesSeveral(hits);
  HighlightCity(dialog, found ? 0 : -1);
}

BOOL TakeHighlightedCity(HWND dialog, HLOCAL cityText, const std::vector<CityRow>& rows) {
  const LRESULT selected = SendDlgItemMessage(dialog, IDC_CITY_BOX, CB_GETCURSEL, 0, 0);
  if (selected < 0) return FALSE;
  // Selecting the same entry again puts its shown name into the box, the very effect HighlightCity
  // had undone while the user was typing.
  SelectPosition(dialog, IDC_CITY_BOX, static_cast<int>(selected));
  CityBoxSelectionChanged(dialog, cityText, rows);
  return TRUE;
}

// TRUE means the user accepts a name that picks no single city, with the given offset. Cancelling
// returns to the name with all of it selected, ready to be typed over.
BOOL KeepOwnName(HWND dialog, const std::vector<CityRow>& rows, int hours, int minutes) {
  char offset[OFFSET_TEXT_BUFFER];
  // The sign is written apart from the numbers so that 0 h -30 min comes out as "-0:30"; -3 h -30
  // min gives "-3:30".
  snprintf(offset, sizeof offset, "%c%d:%02d", hours < 0 || minutes < 0 ? '-' : '+',
           hours < 0 ? -hours : hours, minutes < 0 ? -minutes : minutes);
  const char* form = NamesSeveral(FindTypedCities(dialog, rows)) ? kSeveralCities : kNoCity;
  const std::string text = TranslateFormat(form, {offset});
  if (MessageBox(dialog, text.c_str(), kCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
    return TRUE;
  SetFocus(GetDlgItem(dialog, IDC_CITY_BOX));
  SelectCityBoxText(dialog);
  return FALSE;
}

void SelectCityBoxText(HWND dialog) {
  // A range from 0 to -1 means the whole text.
  SendDlgItemMessage(dialog, IDC_CITY_BOX, CB_SETEDITSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
}

BOOL CityNameFits(HWND dialog) {
  // CITY_NAME_SIZE includes the terminator, so a name of exactly that length is already too long.
  if (TextLength(dialog, IDC_CITY_BOX) < CITY_NAME_SIZE) return TRUE;
  Refuse(dialog, IDC_CITY_BOX, kNameTooLong);
  return FALSE;
}

// Writes the outputs only on success. An offset the user has not changed since the dialog opened
// is accepted even outside the limits, so an unusual clock can still be edited; opened may be
// null, and then every text is checked.
BOOL ReadOffsetBox(HWND dialog, const char* opened, int16_t* hoursOut, int16_t* minutesOut) {
  char offset[OFFSET_TEXT_BUFFER];
  GetDlgItemText(dialog, IDC_GMT_OFFSET, offset, sizeof offset);
  // The buffer may hold a cut text that looks valid, so the length is asked of the control itself.
  const bool fits = TextLength(dialog, IDC_GMT_OFFSET) < OFFSET_TEXT_BUFFER;
  int16_t hours = 0, minutes = 0, seconds = 0;
  const bool parsed = ParseTimeOfDay(offset, OFFSET_TEXT_BUFFER, &hours, &minutes, &seconds) == 0;
  const int total = hours * 60 + minutes;
  const bool untouched = fits && opened != nullptr && strcmp(offset, opened) == 0;
  // All conditions must hold: "-12:00" is -720 and passes, while "14:30" is 870 and is refused
  // although its form is right.
  const bool ok =
      fits && OffsetForm(offset) && parsed && total >= kLowestOffset && total <= kHighestOffset;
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
  // This comes first so that a refused offset leaves the name and the rules in the record
  // unchanged as well.
  if (!ReadOffsetBox(dialog, openedOffset, &hours, &minutes)) return FALSE;
  // Nothing is stored for an invalid slot, yet the result is TRUE, as the user has no entry to
  // correct.
  if (!ValidSlot(slot)) return TRUE;
  // The typed offset is relative to the GMT clock, hence that record goes in as the base.
  SetCityFromBase(table[slot], name, table[GMT_SLOT], hours, minutes);
  ReadRuleControls(dialog, table, slot);
  return TRUE;
}

// Frees a text left from an earlier opening, then allocates a new one that the caller's handle
// owns until CloseCityDialog. On FALSE the dialog is already ending, and the caller must not fill
// its controls.
BOOL OpenCityText(HWND dialog, HLOCAL* cityText) {
  if (*cityText) LocalFree(*cityText);
  *cityText = AllocCityText();
  if (*cityText) return TRUE;
  EndDialog(dialog, 1);
  return FALSE;
}

// The handle is cleared after the free, so neither a second close nor the next OpenCityText frees
// it again.
void CloseCityDialog(HWND dialog, HLOCAL* cityText) {
  if (*cityText) LocalFree(*cityText);
  *cityText = nullptr;
  EndDialog(dialog, 1);
}
