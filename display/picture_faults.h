// A user picture that cannot be drawn turns its clock into a star-field clock for good and
// tells the user once. The drawing only reports the fault: the fall-back is made at once, so
// the rest of the paint and every later one draw the star field, while the message waits
// until the drawing is over and the window procedure shows it.
#pragma once

#include "clocks/clock_record.h"
#include "platform/win.h"

// Makes record (a clock of table) a star-field clock, keeping its hour mode, and queues
// message. The first cell's clock is rebuilt from the local clock at every refresh, so its
// fall-back is made in the local clock too.
void FallBackFromPicture(ClockRecord* table, ClockRecord& record, const char* message);
// Shows the queued messages, oldest first, each once, in boxes owned by owner. A box's own
// loop may queue and show more; each message is taken off the queue before its box opens.
void ShowPictureFaults(HWND owner);
