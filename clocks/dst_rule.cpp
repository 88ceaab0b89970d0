#include "clocks/clock_record.h"
#include "platform/calendar.h"

namespace {

bool IsEmptyRule(const DstRule& rule) {
  return rule.month == 0 && rule.week == 0 && rule.weekday == 0;
}

// A rule's weekday byte, 1 = Sunday .. 7 = Saturday, counted round the week whatever it holds.
int RuleWeekday(const DstRule& rule) { return ((rule.weekday - 1) % 7 + 7) % 7; }

// Day of the month of the week-th weekday of month in year. A month outside 1..12 is carried
// into the neighbouring year as mktime would. With meansLast the rule names the last such
// weekday of the month that month lands in, in a leap February too.
int RuleDay(const DstRule& rule, int year, bool meansLast) {
  const int weekday = RuleWeekday(rule);
  if (meansLast) return calendar::LastWeekdayDay(year, rule.month, weekday);
  return calendar::FirstWeekdayDay(year, rule.month, weekday) + (rule.week - 1) * 7;
}

// Week 5 is the last weekday of the month in either rule; an end rule's week 4 is the last
// one as well, which in a month of five such weekdays is the fifth.
bool StartMeansLast(const DstRule& rule) { return rule.week == 5; }
bool EndMeansLast(const DstRule& rule) { return rule.week == 4 || rule.week == 5; }

bool HasWeekdayForm(const DstRule& rule) {
  return rule.month != 0 && rule.week != 0 && rule.weekday != 0;
}

// The switch hour of a rule; a byte outside 0..23 (a damaged or foreign file) reads as 0.
int SwitchHour(const DstRule& rule) { return rule.hour >= 0 && rule.hour <= 23 ? rule.hour : 0; }

// The day of the month of a rule's switch in year as EvaluateDst finds it.
int SwitchDay(const DstRule& rule, int year, bool isEnd) {
  if (!HasWeekdayForm(rule)) return rule.day;
  return RuleDay(rule, year, isEnd ? EndMeansLast(rule) : StartMeansLast(rule));
}

}  // namespace

void EvaluateDst(ClockRecord& record) {
  const ClockDate date = BreakDownTimeValue(record.timeValue);
  const int m = date.month;
  const int d = date.day;

  if (IsEmptyRule(record.dstStart) || IsEmptyRule(record.dstEnd)) record.dstActive = 0;
  const bool spansNewYear = record.dstStart.month > record.dstEnd.month;

  if (HasWeekdayForm(record.dstStart)) {
    record.dstStart.day =
        static_cast<int8_t>(RuleDay(record.dstStart, date.year, StartMeansLast(record.dstStart)));
  }
  // The end day is computed for the clock's own year even when the rule spans the new year:
  // it is only compared in the end month, which then lies in this year.
  if (HasWeekdayForm(record.dstEnd)) {
    record.dstEnd.day =
        static_cast<int8_t>(RuleDay(record.dstEnd, date.year, EndMeansLast(record.dstEnd)));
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

BOOL NextRuleSwitch(const ClockRecord& record, int64_t* wallBefore, BOOL* forward) {
  if (IsEmptyRule(record.dstStart) || IsEmptyRule(record.dstEnd)) return FALSE;
  const bool on = record.dstActive != 0;
  const DstRule& rule = on ? record.dstEnd : record.dstStart;
  if (rule.month < 1 || rule.month > 12) return FALSE;
  const int year = BreakDownTimeValue(record.timeValue).year;
  for (int y = year; y <= year + 1; ++y) {
    const int day = SwitchDay(rule, y, on);
    if (day < 1 || day > calendar::DaysInMonth(y, rule.month)) continue;
    const int hour = on && SwitchHour(rule) == 0 ? 24 : SwitchHour(rule);
    const int64_t at = calendar::SecondsFromCivil(y, rule.month, day, hour, 0, 0);
    if (at <= static_cast<int64_t>(record.timeValue)) continue;
    if (wallBefore != nullptr) *wallBefore = at;
    if (forward != nullptr) *forward = on ? FALSE : TRUE;
    return TRUE;
  }
  return FALSE;
}
