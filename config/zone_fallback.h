// The offset and rule bytes of a bound clock, which only a reader that knows no zones runs:
// fitted from the clock's zone as the database now has it.
#pragma once

#include "clocks/clock_record.h"

// Gives a bound slot of table (the wall's) the offset and rules its zone fits best over year
// and the next; the binding holds and nothing is marked modified. TRUE when the clock's offset
// or a rule changed (a weekday rule's computed day is no change); FALSE, record untouched, for
// an unbound slot.
BOOL RefitBoundClock(ClockRecord* table, int slot, int year);
// RefitBoundClock on every bound slot, after the database was read anew.
void RefitBoundClocks(ClockRecord* table, int year);
