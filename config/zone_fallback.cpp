/*
 * Replaces a zone-bound clock's stored offset and daylight-saving rules with those FitZone finds
 * for the given year and the next. The new values are compared first, and the record is written
 * and bound again only when one differs.
 */
#include "config/zone_fallback.h"

#include "clocks/clock_zone.h"
#include "config/zone_fit.h"

namespace {

// Zones west of GMT stay non-negative this way, so division and remainder split cleanly: -3:30 is
// 720 - 210 = 510, stored as 8 h 30 min.
constexpr int kStoredBaseMinutes = 12 * 60;  // stored offsets are 12 h plus the zone's
constexpr int kFitYears = 2;

// A fitted weekday rule has day 0, while EvaluateDst writes the computed day into the clock's
// rule; comparing that day would report a change where there is none.
bool SameRule(const DstRule& a, const DstRule& b) {
  const bool computedDay = a.month != 0 && a.week != 0 && a.weekday != 0;
  return a.month == b.month && a.week == b.week && a.weekday == b.weekday && a.hour == b.hour &&
         (computedDay || a.day == b.day);
}

DstRule WithReserved(DstRule rule, const DstRule& old) {
  rule.reserved = old.reserved;
  return rule;
}

}  // namespace

BOOL RefitBoundClock(ClockRecord* table, int slot, int year) {
  if (slot < 0 || slot >= CLOCK_SLOTS || !IsClockBound(slot, table[slot])) return FALSE;
  ClockRecord& record = table[slot];
  char zone[ZONE_NAME_SIZE];
  SetMemberString(zone, sizeof zone, ClockZoneName(slot, record));
  ZoneFit fit;
  if (!FitZone(zone, year, kFitYears, &fit)) return FALSE;
  const int stored = kStoredBaseMinutes + fit.baseMinutes;
  const int16_t hours = static_cast<int16_t>(stored / 60);
  const int16_t minutes = static_cast<int16_t>(stored % 60);
  if (record.gmtOffsetHours == hours && record.gmtOffsetMinutes == minutes &&
      SameRule(fit.start, record.dstStart) && SameRule(fit.end, record.dstEnd)) {
    return FALSE;
  }
  record.gmtOffsetHours = hours;
  record.gmtOffsetMinutes = minutes;
  record.dstStart = WithReserved(fit.start, record.dstStart);
  record.dstEnd = WithReserved(fit.end, record.dstEnd);
  // The binding holds what the record was bound with: bound again to the new bytes.
  const bool followsPc = clockZones[slot].followsPc != 0;
  BindClockZone(slot, record, zone);
  clockZones[slot].followsPc = followsPc ? 1 : 0;
  return TRUE;
}

void RefitBoundClocks(ClockRecord* table, int year) {
  for (int i = 0; i < CLOCK_SLOTS; ++i) {
    if (i != GMT_SLOT) RefitBoundClock(table, i, year);
  }
}
