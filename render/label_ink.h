// Where the labels of a clock leave ink: found once for each look of them (cell size, name,
// font, date line) by drawing them aside, so that a tick can tell whether the hands it
// covers reached them without drawing them again.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

// Boxes of ink at most: one for each band of rows with ink (the name, the date line),
// the closest bands joined when there are more.
#define LABEL_INK_BOXES 4

// Boxes about the cell centre (right and bottom excluded) that together hold every pixel
// DrawLabels changes for the record, with a pixel to spare on each side. Returns how many
// it wrote (0: no ink at all), or -1 when that is not known: the labels may then reach
// anywhere.
int FindLabelInk(const ClockRecord& record, RECT boxes[LABEL_INK_BOXES]);
// Forgets every look measured.
void DropLabelInk();
