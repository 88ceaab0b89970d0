// timeValue is the PC's local date and time counted as timegm counts, so breaking it down
// with gmtime gives that date and time back whatever the C library's zone setting is.
#include <ctime>

#include "clocks/clock_record.h"

ClockDate BreakDownTimeValue(uint32_t timeValue) {
  const time_t t = static_cast<time_t>(timeValue);
  struct tm fields = {};
  gmtime_r(&t, &fields);
  return ClockDate{fields.tm_year + 1900, fields.tm_mon, fields.tm_mday, fields.tm_wday,
                   fields.tm_hour,        fields.tm_min, fields.tm_sec};
}

uint32_t MakeTimeValue(int year, int month, int day, int hour, int minute, int second) {
  struct tm fields = {};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return static_cast<uint32_t>(timegm(&fields));
}
