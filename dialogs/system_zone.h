// The PC's own time zone as the system names it, and a clock set to a named zone from the
// city list, or from the time-zone database for a zone the list lacks.
#pragma once

#include <cstddef>

#include "clocks/clock_record.h"
#include "clocks/clock_zone.h"
#include "platform/win.h"

// Where the system's zone is read: the TZ value (null when TZ is unset) and the link that
// names the zone when TZ is unset.
struct ZoneSources {
  const char* tz;
  const char* localtimeLink;
};

// This process's TZ and /etc/localtime.
ZoneSources SystemZoneSources();

// The zone's tz name ("Europe/Paris"): TZ with or without its leading ":" (an empty TZ is the
// C library's UTC), else the part of the link's target after "zoneinfo/". FALSE when TZ holds
// a rule rather than a zone name or a name that leaves the database ("..", or a path outside
// a zoneinfo folder), or when TZ is unset and the link names no zone.
BOOL SystemZoneName(const ZoneSources& sources, char* out, size_t outSize);

// Gives the record the zone's name, offset and both rules with their switch hours, from the
// zone's line in cityname.txt (or the line of the zone an alias links to), else fitted from
// the database over year and the next (named after the zone's city). The reserved rule bytes
// and everything else stay. FALSE, with the record untouched, when neither the list nor the
// database knows the zone.
BOOL SetClockToZone(ClockRecord& record, const char* zone, int year);

struct CityText;

// Binds the slot to the zone of the line of city (null: the record's own name) in the list
// when the record holds exactly that line's offset and rules (a city picked and left as the
// list gives it); unbinds it otherwise. TRUE when it is bound.
// table is the wall's, whose slots have the zone bindings (clocks/clock_zone.h); so for the
// calls below that take one.
BOOL BindIfListedCity(ClockRecord* table, int slot, const CityText* cityText,
                      const char* city = nullptr);
// BindIfListedCity on every unbound clock of the table, from cityname.txt: the clocks of a
// wall made by picking cities follow their zones. A bound clock's offset and rules are those
// of its zone's line, for readers that know no zones (the list is fitted anew with each
// database), or fitted from the database for a zone the list lacks. Nothing is marked
// modified.
void BindListedCities(ClockRecord* table, int count);

// SetClockToZone on a slot of the clock table, which then follows the zone from the database.
BOOL BindSlotToZone(ClockRecord* table, int slot, const char* zone, int year);

// The record of a TZ that holds a rule rather than a zone of the database ("IST-5:30",
// "EST5EDT,M3.2.0,M11.1.0"): "Local" at the rule's standard offset, as the C library runs it
// now, without rules of its own. FALSE, record untouched, when TZ is unset, empty or starts
// with ":".
BOOL SetClockToSystemRule(ClockRecord& record, const ZoneSources& sources);

// The local clock (slot 0) in the system's zone, for the year of the PC clock, bound to it.
// A TZ that names no zone the list or the database knows ("EST5EDT,M3.2.0,M11.1.0", "JST-9")
// makes it SetClockToSystemRule's clock, following the C library's local time. FALSE, with
// nothing changed, when the system names no such zone and TZ holds no rule.
BOOL SetLocalClockToSystemZone(ClockRecord* table, const ZoneSources& sources);

// TRUE when both records keep the same time: the same offset and rules that switch on the
// same days and hours.
BOOL SameZone(const ClockRecord& a, const ClockRecord& b);

// The record's name and plain GMT offset as the dialogs show it: "New York (GMT -5:00)",
// "Paris (GMT +1:00)".
void DescribeZone(const ClockRecord& record, char* out, size_t outSize);
// The same with the daylight saving added inside the brackets, to tell two zones of one
// offset apart: "London (GMT +0:00, daylight saving from the last Sunday of March)",
// "UTC (GMT +0:00, no daylight saving)".
void DescribeZoneWithDst(const ClockRecord& record, char* out, size_t outSize);
