#include "clocks/clock_change.h"

#include <cstdio>

#include "platform/calendar.h"
#include "platform/translation.h"

namespace {

constexpr const char* kWeekdays[] = {EnglishText("Sunday"),   EnglishText("Monday"),
                                     EnglishText("Tuesday"),  EnglishText("Wednesday"),
                                     EnglishText("Thursday"), EnglishText("Friday"),
                                     EnglishText("Saturday")};
constexpr const char* kMonths[] = {
    EnglishText("January"), EnglishText("February"), EnglishText("March"),
    EnglishText("April"),   EnglishText("May"),      EnglishText("June"),
    EnglishText("July"),    EnglishText("August"),   EnglishText("September"),
    EnglishText("October"), EnglishText("November"), EnglishText("December")};

// The wall time of the change as the zone's clocks show it just before.
calendar::CivilTime WallTimeBefore(const ZoneChange& change) {
  return calendar::CivilFromSeconds(change.at + change.offsetBefore);
}

int ChangeMinutes(const ZoneChange& change) {
  const int minutes = (change.offsetAfter - change.offsetBefore) / 60;
  return minutes < 0 ? -minutes : minutes;
}

// "1 hour", "2 hours", "30 minutes", "1 hour 30 minutes".
std::string LongAmount(int minutes) {
  std::string text;
  if (minutes >= 60) {
    text = TranslateFormat(minutes >= 120 ? EnglishText("%s hours") : EnglishText("%s hour"),
                           {std::to_string(minutes / 60)});
  }
  if (minutes % 60 != 0) {
    const std::string part =
        TranslateFormat(minutes % 60 == 1 ? EnglishText("%s minute") : EnglishText("%s minutes"),
                        {std::to_string(minutes % 60)});
    text += (text.empty() ? "" : " ") + part;
  }
  return text;
}

// "+1 h", "-30 min", "+1 h 30 min".
std::string ShortAmount(const ZoneChange& change) {
  const int minutes = ChangeMinutes(change);
  std::string text;
  if (minutes >= 60) text = TranslateFormat("%s h", {std::to_string(minutes / 60)});
  if (minutes % 60 != 0) {
    const std::string part = TranslateFormat("%s min", {std::to_string(minutes % 60)});
    text += (text.empty() ? "" : " ") + part;
  }
  return (change.offsetAfter > change.offsetBefore ? "+" : "-") + text;
}

// "+1 h" as the date line shows it, in English as the date line's names are.
std::string EnglishShortAmount(const ZoneChange& change) {
  const int minutes = ChangeMinutes(change);
  std::string text = change.offsetAfter > change.offsetBefore ? "+" : "-";
  if (minutes >= 60) text += std::to_string(minutes / 60) + " h";
  if (minutes % 60 != 0) text += (minutes >= 60 ? " " : "") + std::to_string(minutes % 60) + " min";
  return text;
}

std::string HourMinute(const calendar::CivilTime& t) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", t.hour % 100, t.minute % 100);
  return text;
}

// The moment a bound clock shows: the one its zone's span gives the clock's reading, found
// anew when the reading lies outside that span.
int64_t MomentShown(ClockZone& zone, const ClockRecord& record) {
  const int64_t reading = record.timeValue;
  const int64_t utc = reading - zone.span.offsetSeconds;
  if (utc >= zone.span.from && utc < zone.span.until) return utc;
  int64_t found = utc;
  ZoneMomentOfLocal(zone, reading, false, &found);
  return found;
}

}  // namespace

bool ChangeWithinNotice(const ZoneChange& change, int64_t utc) {
  return change.at > utc && change.at - utc <= kChangeNoticeSeconds;
}

BOOL ComingClockChange(int slot, const ClockRecord& record, ZoneChange* out) {
  ZoneChange change;
  int64_t utc = 0;
  if (IsClockBound(slot, record)) {
    ClockZone& zone = clockZones[slot];
    utc = MomentShown(zone, record);
    if (!NextZoneChange(zone, utc, &change)) return FALSE;
  } else {
    // A clock set by hand switches by its rule's hour, both ways.
    int64_t wall = 0;
    BOOL forward = FALSE;
    if (!NextRuleSwitch(record, &wall, &forward)) return FALSE;
    const int32_t before = RecordOffsetSeconds(record);
    utc = static_cast<int64_t>(record.timeValue) - before;
    change = {wall - before, before, before + (forward ? 3600 : -3600)};
  }
  if (!ChangeWithinNotice(change, utc)) return FALSE;
  if (out != nullptr) *out = change;
  return TRUE;
}

std::string ChangeNotice(const ZoneChange& change) {
  const calendar::CivilTime t = WallTimeBefore(change);
  // TRANSLATORS: how far, the weekday, the day of the month, the month and the time, such
  // as "Clocks go forward 1 hour on Sunday 29 March at 02:00".
  const char* format = change.offsetAfter > change.offsetBefore
                           ? EnglishText("Clocks go forward %1$s on %2$s %3$s %4$s at %5$s")
                           : EnglishText("Clocks go back %1$s on %2$s %3$s %4$s at %5$s");
  return TranslateFormat(
      format, {LongAmount(ChangeMinutes(change)), TranslateText(kWeekdays[t.weekday % 7]),
               std::to_string(t.day), TranslateText(kMonths[(t.month + 11) % 12]), HourMinute(t)});
}

std::string ChangeNote(const ZoneChange& change, int64_t utc) {
  const calendar::CivilTime t = WallTimeBefore(change);
  std::string month = TranslateText(kMonths[(t.month + 11) % 12]);
  if (change.at - utc >= 365 * int64_t{86400}) month += " " + std::to_string(t.year);
  // TRANSLATORS: how far, the day of the month, the month and the time: "+1 h on 28 March
  // at 02:00".
  return TranslateFormat("%1$s on %2$s %3$s at %4$s",
                         {ShortAmount(change), std::to_string(t.day), month, HourMinute(t)});
}

void FormatChangeDateLine(const ZoneChange& change, bool withWeekday, char* text, size_t size) {
  if (size == 0) return;
  const calendar::CivilTime t = WallTimeBefore(change);
  std::string line = EnglishShortAmount(change) + " ";
  if (withWeekday) line += std::string(kWeekdays[t.weekday % 7]).substr(0, 3) + ",";
  line += std::string(kMonths[(t.month + 11) % 12]).substr(0, 3) + " " + (t.day < 10 ? "0" : "") +
          std::to_string(t.day) + " " + HourMinute(t);
  std::snprintf(text, size, "%s", line.c_str());
}
