// Clocks bound to a zone of the system's time-zone database. A bound clock shows the zone's
// own offset and daylight saving at the moment shown; its record's offset and rule bytes are
// only what a reader that knows no zones falls back on. The binding of each slot sits beside
// the clock table and moves with its record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "clocks/clock_record.h"

#define ZONE_NAME_SIZE 64  // a tz name: 63 characters and the terminator

// What the zone says between two of its transitions, kept so that a tick inside that span
// asks the database nothing.
struct ZoneSpan {
  int64_t from;   // first second of the span (UTC)
  int64_t until;  // first second after it
  int32_t offsetSeconds;
  uint8_t isDst;
};

// A change of a zone's offset: its moment and the offsets either side of it.
struct ZoneChange {
  int64_t at;  // UTC
  int32_t offsetBefore;
  int32_t offsetAfter;
};

// A binding holds while the record keeps the offset and rules it had when bound: a hand
// change of either unbinds the clock, which then runs them as any unbound clock does.
struct ClockZone {
  char name[ZONE_NAME_SIZE] = {};  // empty: the clock runs its record's rules
  uint8_t followsPc = 0;           // the local clock shows the C library's local time
  int16_t boundHours = 0, boundMinutes = 0;
  DstRule boundStart = {}, boundEnd = {};
  int32_t zone = -1;             // index of the loaded zone, -1 before the first look-up
  uint32_t generation = 0;       // the reading of the database the zone comes from
  ZoneSpan span = {1, 0, 0, 0};  // holds no moment yet
  // The next change of offset of every moment from changeFrom to before changeUntil.
  int64_t changeFrom = 1, changeUntil = 0;
  ZoneChange change = {};
};

extern ClockZone clockZones[CLOCK_SLOTS];

// The folder of the system's time-zone database: $TZDIR when set, else /usr/share/zoneinfo.
std::string ZoneDatabaseDir();

// TRUE when the database has the zone: a plain tz name ("Europe/Paris", "UTC"), no path.
BOOL ZoneExists(const char* name);
// The bindings are kept per slot of the wall's table; each call that asks about one is
// handed the slot's record as it stands.
// Binds slot to the zone as record, its record, stands (FALSE, nothing changed, when the
// database lacks it) or unbinds it.
BOOL BindClockZone(int slot, const ClockRecord& record, const char* name);
void UnbindClockZone(int slot);
// The local clock shows the PC's own local time, whatever rule the C library runs (a POSIX TZ
// included); name is the database's name of that zone, or null when it has none.
void FollowPcZone(const ClockRecord& local, const char* name);
// TRUE while slot is bound and its record keeps the offset and rules it was bound with.
BOOL IsClockBound(int slot, const ClockRecord& record);
BOOL FollowsPcZone(const ClockRecord& local);
// The zone name of a bound slot, else null.
const char* ClockZoneName(int slot, const ClockRecord& record);
void UnbindAllClocks();
// Moves the binding with its record, as the table's records move.
void CopyClockZone(int to, int from);

// The zone's offset and daylight saving at utc. FALSE for an unknown zone.
BOOL LookUpZone(ClockZone& zone, int64_t utc, ZoneSpan* out);
// The moment at which the zone's clocks read localSeconds. In a repeated hour the later
// moment when preferLater, the earlier otherwise; in a skipped hour the moment the reading
// would have had before the switch. FALSE for an unknown zone.
BOOL ZoneMomentOfLocal(ClockZone& zone, int64_t localSeconds, bool preferLater, int64_t* utc);

// The zone's first change of offset after utc; a transition that changes only the zone's
// abbreviation or daylight flag is none. FALSE for an unknown zone or one that changes no more.
BOOL NextZoneChange(ClockZone& zone, int64_t utc, ZoneChange* out);
// The same for a zone of the database named by name.
BOOL NextChangeOfZone(const char* name, int64_t utc, ZoneChange* out);

// The zone files may have changed: every binding reads the database again at its next look-up.
void ReloadZoneDatabase();
// Reads the database again when the file of a zone in use changed since it was read (a
// tzdata update replaces them). The file stamps answer from memory while nothing changed.
// TRUE when it did.
BOOL ReloadChangedZones();

// A bound clock's time at the moment utc: the record's time of day, date, day or night and
// daylight-saving flag from the zone.
void ComputeZoneClockTime(ClockRecord& record, ClockZone& zone, int64_t utc);
