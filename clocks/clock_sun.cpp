#include "clocks/clock_sun.h"

#include <cstdio>
#include <cstring>

ClockSun clockSuns[CLOCK_SLOTS];

namespace {

constexpr int64_t kDaySeconds = 86400;

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool ValidSlot(int slot) { return slot >= 0 && slot < CLOCK_SLOTS; }

// A time of day in the record's five bytes, no terminator.
void WriteTimeText(char* member, const char* text) { memcpy(member, text, TIME_TEXT_SIZE); }

// To the nearest minute, as almanacs give them.
void WriteClockTime(char* member, int64_t localSeconds) {
  const int64_t minutes = FloorDiv(localSeconds + 30, 60);
  const int64_t inDay = minutes - FloorDiv(minutes, 1440) * 1440;
  char text[8];
  snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(inDay / 60),
           static_cast<int>(inDay % 60));
  WriteTimeText(member, text);
}

// The record's times that make UpdateDayNight show the day the sun gives, as near as its
// whole minutes and its one span of day allow: "-1:00" starts the day before any hour (no
// night before it) and "23:59" ends it with the last minute; a sunset past the clock's
// midnight cannot be told, and ends the day at 23:59 too.
void WriteDayTimes(ClockRecord& record, const SunDay& day, int32_t offset) {
  const int64_t rise = day.rise + offset, set = day.set + offset;
  switch (day.kind) {
    case SunDayKind::kRiseAndSet:
      WriteClockTime(record.dayStart, rise);
      if (FloorDiv(set, kDaySeconds) > FloorDiv(rise, kDaySeconds)) {
        WriteTimeText(record.nightStart, "23:59");
      } else {
        WriteClockTime(record.nightStart, set);
      }
      break;
    case SunDayKind::kRiseOnly:
      WriteClockTime(record.dayStart, rise);
      WriteTimeText(record.nightStart, "23:59");
      break;
    case SunDayKind::kSetOnly:
      WriteTimeText(record.dayStart, "-1:00");
      WriteClockTime(record.nightStart, set);
      break;
    case SunDayKind::kPolarDay:
      WriteTimeText(record.dayStart, "-1:00");
      WriteTimeText(record.nightStart, "23:59");
      break;
    case SunDayKind::kPolarNight:
      WriteTimeText(record.dayStart, "00:00");
      WriteTimeText(record.nightStart, "00:00");
      break;
  }
}

void FormatEvent(bool has, int64_t localSeconds, char* out) {
  if (!has) {
    memcpy(out, "--:--", 6);
    return;
  }
  char text[TIME_TEXT_SIZE] = {};
  WriteClockTime(text, localSeconds);
  memcpy(out, text, TIME_TEXT_SIZE);
  out[TIME_TEXT_SIZE] = '\0';
}

}  // namespace

bool ValidClockPlace(int32_t latitude, int32_t longitude) {
  return latitude >= -90 * kMicroDegrees && latitude <= 90 * kMicroDegrees &&
         longitude >= -180 * kMicroDegrees && longitude <= 180 * kMicroDegrees;
}

void SetClockPlace(int slot, const ClockPlace& place) {
  if (!ValidSlot(slot)) return;
  ClockSun& sun = clockSuns[slot];
  sun = ClockSun{};
  sun.place = place;
  if (!ValidClockPlace(place.latitude, place.longitude)) sun.place.known = 0;
  if (sun.place.known == 0) sun.place.latitude = sun.place.longitude = 0;
}

ClockPlace ClockPlaceOf(int slot) { return ValidSlot(slot) ? clockSuns[slot].place : ClockPlace{}; }

bool FollowsSun(int slot) {
  return ValidSlot(slot) && clockSuns[slot].place.known != 0 && clockSuns[slot].place.bySun != 0;
}

void ClearClockSun(int slot) {
  if (ValidSlot(slot)) clockSuns[slot] = ClockSun{};
}

void ClearAllClockSuns() {
  for (ClockSun& sun : clockSuns) sun = ClockSun{};
}

void CopyClockSun(int to, int from) {
  if (ValidSlot(to) && ValidSlot(from)) clockSuns[to] = clockSuns[from];
}

void ApplySunDayNight(ClockRecord& record, ClockSun& sun, int64_t utc) {
  const double latitude = static_cast<double>(sun.place.latitude) / kMicroDegrees;
  const double longitude = static_cast<double>(sun.place.longitude) / kMicroDegrees;
  const int64_t heldStart = sun.day.start, heldEnd = sun.day.end;
  bool up = false;
  if (!IsSunUp(&sun.day, latitude, longitude, utc, &up)) return;
  const int32_t offset = static_cast<int32_t>(static_cast<int64_t>(record.timeValue) - utc);
  // A new day, or the clock's offset changed under the same day (a daylight-saving switch):
  // the record's times follow.
  if (sun.day.start != heldStart || sun.day.end != heldEnd || offset != sun.shownOffset) {
    sun.shownOffset = offset;
    WriteDayTimes(record, sun.day, offset);
  }
  record.isNight = up ? 0 : 1;
}

void FormatSunTimes(const ClockSun& sun, char* rise, char* set) {
  const bool held = sun.day.end > sun.day.start;
  const SunDayKind kind = sun.day.kind;
  FormatEvent(held && (kind == SunDayKind::kRiseAndSet || kind == SunDayKind::kRiseOnly),
              sun.day.rise + sun.shownOffset, rise);
  FormatEvent(held && (kind == SunDayKind::kRiseAndSet || kind == SunDayKind::kSetOnly),
              sun.day.set + sun.shownOffset, set);
}
