/*
 * Reads hour, minute and second texts into three signed numbers and uses them to set a clock
 * record's afternoon and night flags. ParseTimeOfDay cuts the text at its first two colons, has
 * ConvertPart turn each piece into a bounded number and returns 1 when a part is out of range.
 * UpdateDayNight parses both limits of the record and falls back to fixed hours when either is
 * rejected.
 */
#include <climits>

#include "clocks/clock_record.h"

namespace {

// Like atol, but the value saturates so that it, and its negation, fit an int16.
int ConvertPart(const char* p, const char* end) {
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  int sign = 1;
  if (p < end && (*p == '+' || *p == '-')) {
    if (*p == '-') sign = -1;
    ++p;
  }
  int value = 0;
  while (p < end && *p >= '0' && *p <= '9') {
    // A step starts from at most 32766 and so gives at most 327669, which fits an int; later
    // digits are skipped.
    if (value < INT16_MAX) value = value * 10 + (*p - '0');
    ++p;
  }
  if (value > INT16_MAX) value = INT16_MAX;
  return sign * value;
}

const char* FindColon(const char* p, const char* end) {
  while (p < end && *p != ':') ++p;
  // Equals end when there is no colon, which the caller takes as no further part.
  return p;
}

}  // namespace

int16_t ParseTimeOfDay(const char* text, int length, int16_t* hoursOut, int16_t* minutesOut,
                       int16_t* secondsOut) {
  int n = 0;
  // A null or empty text leaves n at 0, so the three parts are 0 and the result is 0.
  if (text != nullptr) {
    while (n < length && text[n] != '\0') ++n;
  }
  const char* p = text;
  const char* end = text + n;
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  int sign = 1;
  // The sign comes off before the range check and goes back on at the outputs: "-5:30" passes as 5
  // and 30 and gives -5 and -30.
  if (p < end && *p == '-') {
    sign = -1;
    ++p;
  }
  const char* colon1 = FindColon(p, end);
  const char* colon2 = colon1 < end ? FindColon(colon1 + 1, end) : end;
  const int hours = ConvertPart(p, colon1);
  const int minutes = colon1 < end ? ConvertPart(colon1 + 1, colon2) : 0;
  const int seconds = colon2 < end ? ConvertPart(colon2 + 1, end) : 0;

  const int16_t result =
      (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) ? 1
                                                                                              : 0;
  if (hoursOut != nullptr) *hoursOut = static_cast<int16_t>(sign * hours);
  if (minutesOut != nullptr) *minutesOut = static_cast<int16_t>(sign * minutes);
  if (secondsOut != nullptr) *secondsOut = static_cast<int16_t>(sign * seconds);
  return result;
}

void UpdateDayNight(ClockRecord& record) {
  const int h = record.hour;
  const int m = record.minute;
  record.isPm = h >= 12 ? 1 : 0;

  int16_t nh = 0, nm = 0, ns = 0, dh = 0, dm = 0, ds = 0;
  if (ParseTimeOfDay(record.nightStart, TIME_TEXT_SIZE, &nh, &nm, &ns) != 0 ||
      ParseTimeOfDay(record.dayStart, TIME_TEXT_SIZE, &dh, &dm, &ds) != 0) {
    record.isNight = ((h >= 18 && h <= 24) || (h >= 0 && h < 6)) ? 1 : 0;
    return;
  }
  const bool evening = h <= 24 && (h > nh || (h == nh && m >= nm));
  // The morning test compares the following hour with the day-start hour.
  const int next = (h + 1) % 24;
  const bool morning = h >= 0 && (next < dh || (next == dh && m >= dm));
  record.isNight = (evening || morning) ? 1 : 0;
}
