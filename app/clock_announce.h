// The clock wall as screen readers read it: one item per cell, named by what the cell shows,
// and the selected clock as the focused item.
#pragma once

#include <string>

#include "clocks/clock_record.h"

// What a clock shows, in words, and how far it is from the local clock:
// "Tokyo · 01:05 Tuesday · 9 h ahead", then the notice of its coming change when there is one
// (" · Clocks go forward 1 hour on Sunday 28 March at 01:00"). The time is the clock's own
// digits (12-hour ones end in AM or PM); the weekday is always said, whatever the date line
// shows. Program text, as the city name is.
std::string ClockAnnouncement(const ClockRecord& record, const ClockRecord& local,
                              const std::string& notice = std::string());
// "9 h ahead", "5 h 30 min behind", "same time": the difference of two clocks' times.
std::string ClockDifference(const ClockRecord& record, const ClockRecord& local);

// Publishes the cells of the main window in grid order (cell 0 the GMT clock of slot 50) and
// the selection. Cheap when nothing changed: the layer announces only differences.
void AnnounceClocks();
