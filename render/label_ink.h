// Where the labels of a clock leave ink: found once for each look of them (cell size, name,
// font, date line) by drawing them aside, so that a tick can tell whether the hands it
// covers reached them without drawing them again.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

// The box about the cell centre (right and bottom excluded) that holds every pixel
// DrawLabels changes for the record, with a pixel to spare on each side. False when it is not
// known: the labels may then reach anywhere.
bool FindLabelInk(const ClockRecord& record, RECT* box);
// Forgets every box found.
void DropLabelInk();
