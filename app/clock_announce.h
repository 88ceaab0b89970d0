// The clock wall as screen readers read it: one item per cell, named by what the cell shows,
// and the selected clock as the focused item.
#pragma once

#include <string>

#include "clocks/clock_record.h"

// What a clock shows, in words: "Tokyo, 01:05, Friday 25 December, night". The time is the
// clock's own digits (12-hour ones end in AM or PM); the date is always said, whatever the
// date line shows. Program text, as the city name is.
std::string ClockAnnouncement(const ClockRecord& record);

// Publishes the cells of the main window in grid order (cell 0 the GMT clock of slot 50) and
// the selection. Cheap when nothing changed: the layer announces only differences.
void AnnounceClocks();
