// timeValue is the PC's local date and time counted as timegm counts, so breaking it down
// without a zone gives that date and time back whatever the C library's zone setting is.
#include "clocks/clock_record.h"
#include "platform/calendar.h"

ClockDate BreakDownTimeValue(uint32_t timeValue) {
  const calendar::CivilTime t = calendar::CivilFromSeconds(timeValue);
  return ClockDate{t.year, t.month - 1, t.day, t.weekday, t.hour, t.minute, t.second};
}

uint32_t MakeTimeValue(int year, int month, int day, int hour, int minute, int second) {
  return static_cast<uint32_t>(calendar::SecondsFromCivil(year, month, day, hour, minute, second));
}
