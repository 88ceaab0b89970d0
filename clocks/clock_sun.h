// Where each clock's city lies, and whether its day and night faces follow the sun there
// rather than the record's fixed day and night times. Kept per slot beside the clock table,
// as the zone bindings are, and moved with its record.
#pragma once

#include <cstdint>

#include "clocks/clock_record.h"
#include "clocks/sun_times.h"

// A millionth of a degree: a place to within a few inches, in whole numbers.
inline constexpr int32_t kMicroDegrees = 1000000;

struct ClockPlace {
  uint8_t known = 0;      // latitude and longitude hold the city's place
  uint8_t bySun = 0;      // day and night by the sun at the place
  int32_t latitude = 0;   // micro-degrees, north positive, -90..90 degrees
  int32_t longitude = 0;  // micro-degrees, east positive, -180..180 degrees
};

struct ClockSun {
  ClockPlace place;
  SunDay day;               // the solar day the last tick used: the sun is computed once a day
  int32_t shownOffset = 0;  // seconds the clock ran ahead of UTC at that tick
};

extern ClockSun clockSuns[CLOCK_SLOTS];

// TRUE for a place whose latitude and longitude lie in range.
bool ValidClockPlace(int32_t latitude, int32_t longitude);
// Sets slot's place and forgets its solar day; a place out of range is stored as unknown.
void SetClockPlace(int slot, const ClockPlace& place);
ClockPlace ClockPlaceOf(int slot);
// The slot's faces follow the sun: it is chosen and the place is known.
bool FollowsSun(int slot);
void ClearClockSun(int slot);
void ClearAllClockSuns();
// Moves the place with its record, as the table's records move.
void CopyClockSun(int to, int from);

// Sets record.isNight from the sun at the place at the moment utc, the record's time already
// computed for that moment. When the tick enters a new solar day, the record's own dayStart
// and nightStart are rewritten to the day's sunrise and sunset in the clock's time, so that
// a reader that runs the record's times alone shows the same faces for the day. A place that
// cannot be computed leaves the record as its times made it.
void ApplySunDayNight(ClockRecord& record, ClockSun& sun, int64_t utc);
// The sunrise and sunset of the solar day the last ApplySunDayNight used, in the clock's time
// as "HH:MM" (6 bytes each with the terminator); "--:--" for what the day has none of, or
// for a clock whose sun was never computed.
void FormatSunTimes(const ClockSun& sun, char* rise, char* set);
