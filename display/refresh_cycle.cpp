#include "display/refresh_cycle.h"

#include "clocks/clock_record.h"
#include "display/cell_drawing.h"
#include "display/grid_layout.h"
#include "render/clock_drawing.h"
#include "render/digital_face.h"
#include "render/picture_face.h"

namespace {

// The slots shown besides the GMT clock: 1 to clockCount - 1, within the table.
int LastCitySlot() {
  const int count = clockCount > MAX_CLOCKS ? MAX_CLOCKS : clockCount;
  return count - 1;
}

void DrawSelection(HDC dc) {
  if (selectionOn == 1 && selectedClock >= 0 && selectedClock < CLOCK_SLOTS) {
    DrawSelectionMark(clockTable[selectedClock], dc);
  }
}

// What a clock shows before its recomputation, to tell what must be drawn again.
struct Shown {
  int16_t isNight;
  char time[TIME_TEXT_LENGTH + 1];
  uint32_t day;  // the date line is the day's alone
};

Shown Remember(const ClockRecord& record) {
  Shown shown;
  shown.isNight = record.isNight;
  FormatTime(record, shown.time);
  shown.day = record.timeValue / 86400;
  return shown;
}

// The face outlines reach one column and one row past the cell. A paint draws the later
// cells over them; a tick that redraws this cell alone would leave them on its neighbours.
void RedrawInsideCell(ClockRecord& record, HDC dc, HINSTANCE instance) {
  const RECT& r = record.rect;
  SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  DrawCellBackground(record, dc, instance);
  DrawClockTime(record, dc, nullptr);
  RestoreDC(dc, -1);
}

// A day/night or date line change redraws the whole cell, otherwise only the hands or the
// characters that changed.
void DrawChanges(ClockRecord& record, const Shown& before, HDC dc, HINSTANCE instance) {
  const bool dateChanged = (record.dateStyle == DATE_MDY || record.dateStyle == DATE_WMDY) &&
                           record.timeValue / 86400 != before.day;
  if (record.isNight != before.isNight || dateChanged) {
    RedrawInsideCell(record, dc, instance);
  } else {
    DrawClockTime(record, dc, before.time);
  }
}

// Reads the PC clock into the local clock and decides its daylight saving from that
// reading as well as from the previous one. Deciding from the previous reading alone would
// show every clock an hour off for a whole tick after a switch, and at the first paint
// after a load (the file's date, often years old) until the first tick.
// The PC's clock going back into the end day's repeated hour is the switch itself: from the
// reading alone that hour cannot be told from the daylight hour before it.
void ReadLocalClockWithDst(ClockRecord& local) {
  EvaluateDst(local);
  const uint32_t previous = local.timeValue;
  ReadLocalClock(local);
  EvaluateDst(local);
  if (local.timeValue < previous && InRepeatedHour(local)) local.dstActive = 0;
}

// Computes a city clock from the local clock; when the computed date turns its rule on or
// off, the time is computed again under the new state.
void ComputeCityClock(ClockRecord& record, const ClockRecord& local) {
  EvaluateDst(record);
  ComputeClockTime(record, local);
  const uint8_t active = record.dstActive;
  EvaluateDst(record);
  if (record.dstActive != active) ComputeClockTime(record, local);
}

}  // namespace

void PaintClocks(HDC dc, RECT client, HINSTANCE instance, HWND owner) {
  if (clockCount < 1) return;
  SetPictureMessageOwner(owner);
  // The cells look up their pictures and the profile many times over; one reading of the
  // file changes serves them all.
  BeginFileStampBatch();
  SaveDC(dc);
  LayoutClockCells(clockTable, clockCount > MAX_CLOCKS ? MAX_CLOCKS : clockCount, client);
  ReadLocalClockWithDst(clockTable[LOCAL_SLOT]);
  RebuildGmtClock(clockTable);
  DrawCellBackground(clockTable[GMT_SLOT], dc, instance);
  DrawClockTime(clockTable[GMT_SLOT], dc, nullptr);
  for (int i = 1; i <= LastCitySlot(); ++i) {
    ClockRecord& record = clockTable[i];
    ComputeCityClock(record, clockTable[LOCAL_SLOT]);
    DrawCellBackground(record, dc, instance);
    DrawClockTime(record, dc, nullptr);
  }
  DrawSelection(dc);
  RestoreDC(dc, -1);
  EndFileStampBatch();
}

void RefreshClocks(HDC dc, HINSTANCE instance, HWND owner) {
  if (clockCount < 1) return;
  SetPictureMessageOwner(owner);
  BeginFileStampBatch();
  ClockRecord& gmt = clockTable[GMT_SLOT];
  const int16_t gmtNight = gmt.isNight;
  EraseClockHands(gmt, dc);
  Shown shown = Remember(gmt);
  shown.isNight = gmtNight;
  ReadLocalClockWithDst(clockTable[LOCAL_SLOT]);
  RebuildGmtClock(clockTable);
  DrawChanges(gmt, shown, dc, instance);
  for (int i = 1; i <= LastCitySlot(); ++i) {
    ClockRecord& record = clockTable[i];
    EraseClockHands(record, dc);
    shown = Remember(record);
    ComputeCityClock(record, clockTable[LOCAL_SLOT]);
    DrawChanges(record, shown, dc, instance);
  }
  DrawSelection(dc);
  EndFileStampBatch();
}
