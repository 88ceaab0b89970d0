#include "clocks/clock_change.h"

#include <cstdio>

#include "platform/calendar.h"

namespace {

constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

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
  if (minutes >= 60) text = std::to_string(minutes / 60) + (minutes >= 120 ? " hours" : " hour");
  if (minutes % 60 != 0) {
    text += (text.empty() ? "" : " ") + std::to_string(minutes % 60) +
            (minutes % 60 == 1 ? " minute" : " minutes");
  }
  return text;
}

// "+1 h", "-30 min", "+1 h 30 min".
std::string ShortAmount(const ZoneChange& change) {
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
  const bool forward = change.offsetAfter > change.offsetBefore;
  return std::string("Clocks go ") + (forward ? "forward " : "back ") +
         LongAmount(ChangeMinutes(change)) + " on " + kWeekdays[t.weekday % 7] + " " +
         std::to_string(t.day) + " " + kMonths[(t.month + 11) % 12] + " at " + HourMinute(t);
}

std::string ChangeNote(const ZoneChange& change, int64_t utc) {
  const calendar::CivilTime t = WallTimeBefore(change);
  std::string date =
      std::to_string(t.day) + " " + std::string(kMonths[(t.month + 11) % 12]).substr(0, 3);
  if (change.at - utc >= 365 * int64_t{86400}) date += " " + std::to_string(t.year);
  return ShortAmount(change) + " on " + date + " at " + HourMinute(t);
}

void FormatChangeDateLine(const ZoneChange& change, bool withWeekday, char* text, size_t size) {
  if (size == 0) return;
  const calendar::CivilTime t = WallTimeBefore(change);
  std::string line = ShortAmount(change) + " ";
  if (withWeekday) line += std::string(kWeekdays[t.weekday % 7]).substr(0, 3) + ",";
  line += std::string(kMonths[(t.month + 11) % 12]).substr(0, 3) + " " + (t.day < 10 ? "0" : "") +
          std::to_string(t.day) + " " + HourMinute(t);
  std::snprintf(text, size, "%s", line.c_str());
}
