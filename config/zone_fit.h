// A zone of the system's time-zone database expressed as a clock's offset and rules: the
// standard offset and the daylight-saving rules, switch hours included, that reproduce the
// zone's real offsets best when the display runs them.
#pragma once

#include <string>

#include "clocks/clock_record.h"
#include "clocks/clock_zone.h"

struct ZoneFit {
  int baseMinutes;              // standard offset, minutes east of GMT
  DstRule start, end;           // with switch hours; both empty for a zone without daylight saving
  long hoursRight, hoursTotal;  // over all fitted years
  long aimHoursRight, aimHoursTotal;  // over the first two fitted years
};

// Fits the zone's standard offset and daylight-saving rules (switch hours included) as the
// display runs them, from the system's time-zone database over `years` years from
// `fromYear`. FALSE when the database
// has no such zone (or the name is not a plain tz name: no "..", no leading "/").
BOOL FitZone(const char* zone, int fromYear, int years, ZoneFit* out);

// Scores the offset and rules that fit already holds against the zone over the same years:
// fills the four hour counts and leaves the rest. FALSE as FitZone.
BOOL ScoreZoneRules(const char* zone, int fromYear, int years, ZoneFit* fit);
