// Notice of a clock's coming change of offset, in words: the week before its zone or its rule
// puts the clocks forward or back, the clock says when and by how much.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "clocks/clock_record.h"
#include "clocks/clock_zone.h"

// How long before a change a clock gives notice of it.
constexpr int64_t kChangeNoticeSeconds = 7 * 86400;

// TRUE when the change comes after utc and no more than the notice's seven days after it.
bool ChangeWithinNotice(const ZoneChange& change, int64_t utc);
// The next change of a clock's offset when it comes within the notice of the moment the
// clock shows: its zone's for a bound clock, its own rule's switch for one set by hand.
// FALSE when none does.
BOOL ComingClockChange(int slot, const ClockRecord& record, ZoneChange* out);

// "Clocks go forward 1 hour on Sunday 29 March at 02:00" ("go back" when the offset falls),
// at the wall time the zone's clocks show just before the change.
std::string ChangeNotice(const ZoneChange& change);
// "+1 h on 28 March at 01:00", for the note on the zone a clock follows: short, with the year
// when the change is a year or more after utc.
std::string ChangeNote(const ZoneChange& change, int64_t utc);
// "+1 h Mar 28 01:00", "+1 h Sun,Mar 28 01:00" with the weekday: the change in the order of
// the date line; text takes at most size bytes, terminated.
void FormatChangeDateLine(const ZoneChange& change, bool withWeekday, char* text, size_t size);
