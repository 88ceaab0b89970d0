#include <ctime>

#include "clocks/clock_record.h"

namespace {

bool IsEmptyRule(const DstRule& rule) {
  return rule.month == 0 && rule.week == 0 && rule.weekday == 0;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Day of the month of the week-th weekday of month in year. A month outside 1..12 is
// carried into the neighbouring year as mktime would, and the month length is that of the
// month it lands in. With lastAdjust, week 4 or 5 means the last such weekday.
int RuleDay(const DstRule& rule, int year, bool lastAdjust) {
  struct tm first = {};
  first.tm_year = year - 1900;
  first.tm_mon = rule.month - 1;
  first.tm_mday = 1;
  first.tm_hour = 4;
  const time_t t = timegm(&first);
  struct tm normal = {};
  gmtime_r(&t, &normal);

  static const int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int monthDays = kDaysInMonth[normal.tm_mon];
  // February has 29 days in leap years, or a last-Sunday rule lands a week early.
  if (normal.tm_mon == 1 && IsLeapYear(normal.tm_year + 1900)) monthDays = 29;

  const int firstDay = ((rule.weekday - 1 - normal.tm_wday) % 7 + 7) % 7 + 1;
  int day = (rule.week - 1) * 7 + firstDay;
  if (lastAdjust) {
    if (monthDays >= day + 7) day += 7;
    if (monthDays < day) day -= 7;
  }
  return day;
}

bool HasWeekdayForm(const DstRule& rule) {
  return rule.month != 0 && rule.week != 0 && rule.weekday != 0;
}

// The switch hour of a rule; a byte outside 0..23 (a damaged or foreign file) reads as 0.
int SwitchHour(const DstRule& rule) { return rule.hour >= 0 && rule.hour <= 23 ? rule.hour : 0; }

}  // namespace

void EvaluateDst(ClockRecord& record) {
  const ClockDate date = BreakDownTimeValue(record.timeValue);
  const int m = date.month;
  const int d = date.day;

  if (IsEmptyRule(record.dstStart) || IsEmptyRule(record.dstEnd)) record.dstActive = 0;
  const bool spansNewYear = record.dstStart.month > record.dstEnd.month;

  if (HasWeekdayForm(record.dstStart)) {
    record.dstStart.day =
        static_cast<int8_t>(RuleDay(record.dstStart, date.year, record.dstStart.week == 5));
  }
  // The end day is computed for the clock's own year even when the rule spans the new year:
  // it is only compared in the end month, which then lies in this year. Week 5 gives the
  // last such weekday, as for the start rule; week 4 keeps its adjustment to the last one.
  if (HasWeekdayForm(record.dstEnd)) {
    record.dstEnd.day = static_cast<int8_t>(
        RuleDay(record.dstEnd, date.year, record.dstEnd.week == 4 || record.dstEnd.week == 5));
  }

  if (record.dstStart.month == 0 || record.dstStart.day == 0) return;
  const int s = record.dstStart.month - 1;
  const int e = record.dstEnd.month - 1;
  const int sd = record.dstStart.day;
  const int ed = record.dstEnd.day;
  const int h = record.hour;
  const int startHour = SwitchHour(record.dstStart);
  // Hour 0 of an end rule is 24:00, the end of the end day.
  const int endHour = SwitchHour(record.dstEnd) == 0 ? 24 : SwitchHour(record.dstEnd);
  uint8_t active = record.dstActive;

  if (spansNewYear) {
    if (s < m || e > m) active = 1;
  } else if (s < m && m < e) {
    active = 1;
  }
  if (s == m && sd <= d) active = 1;
  if (e == m) {
    if (ed > d) active = 1;
    if (ed == d && h < endHour - 1) active = 1;
  }
  if (spansNewYear) {
    if (s > m && e < m) active = 0;
  } else if (s > m || e < m) {
    active = 0;
  }
  if (e == m && ed < d) active = 0;
  // The hour the clocks go back is shown twice: in daylight time just before the switch and
  // in standard time just after it. That hour keeps the flag, so a clock running through the
  // switch turns at the switch itself.
  if (e == m && ed == d && h >= endHour) active = 0;
  if (s == m && sd > d) active = 0;
  if (s == m && sd == d && h < startHour) active = 0;
  record.dstActive = active;
}

BOOL InRepeatedHour(const ClockRecord& record) {
  if (record.dstEnd.month == 0 || record.dstEnd.day == 0) return FALSE;
  const ClockDate date = BreakDownTimeValue(record.timeValue);
  const int endHour = SwitchHour(record.dstEnd) == 0 ? 24 : SwitchHour(record.dstEnd);
  return date.month == record.dstEnd.month - 1 && date.day == record.dstEnd.day &&
         record.hour == endHour - 1;
}
