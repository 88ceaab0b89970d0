#include "display/refresh_cycle.h"

#include "clocks/clock_record.h"
#include "clocks/clock_sun.h"
#include "clocks/clock_zone.h"
#include "config/zone_fallback.h"
#include "display/cell_drawing.h"
#include "display/grid_layout.h"
#include "render/clock_drawing.h"
#include "render/digital_face.h"
#include "render/labels.h"

namespace {

// The slots shown besides the GMT clock: 1 to the count - 1, within the table.
int LastCitySlot(const ClockWall& wall) {
  const int count = *wall.count > MAX_CLOCKS ? MAX_CLOCKS : *wall.count;
  return count - 1;
}

// A tzdata update reaches the bound clocks at the next tick, and their records' offset and
// rules, which readers that know no zones run, are fitted to it.
void ReloadZones(ClockRecord* table) {
  if (!ReloadChangedZones()) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  RefitBoundClocks(table, now.wYear);
}

void DrawSelection(const ClockWall& wall, HDC dc) {
  const int selected = *wall.selected;
  if (*wall.markOn == 1 && selected >= 0 && selected < CLOCK_SLOTS) {
    DrawSelectionMark(wall.table[selected], dc);
  }
}

// What a clock shows before its recomputation, to tell what must be drawn again.
struct Shown {
  int16_t isNight;
  char time[TIME_TEXT_LENGTH + 1];
  uint32_t day;    // the date line is the day's alone,
  bool dateWords;  // unless the program gives it words of its own
};

Shown Remember(const ClockRecord& record) {
  Shown shown;
  shown.isNight = record.isNight;
  FormatTime(record, shown.time);
  shown.day = record.timeValue / 86400;
  shown.dateWords = DateLineHasWords(record);
  return shown;
}

// The face outlines reach one column and one row past the cell. A paint draws the later
// cells over them; a tick that redraws this cell alone would leave them on its neighbours.
void RedrawInsideCell(ClockRecord* table, ClockRecord& record, HDC dc, HINSTANCE instance) {
  const RECT& r = record.rect;
  SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  DrawCellBackground(table, record, dc, instance);
  DrawClockTime(record, dc, nullptr);
  RestoreDC(dc, -1);
}

// A day/night or date line change redraws the whole cell, otherwise only the hands or the
// characters that changed.
void DrawChanges(ClockRecord* table, ClockRecord& record, const Shown& before, HDC dc,
                 HINSTANCE instance) {
  const bool dateChanged =
      (record.dateStyle == DATE_MDY || record.dateStyle == DATE_WMDY) &&
      (record.timeValue / 86400 != before.day || DateLineHasWords(record) != before.dateWords);
  if (record.isNight != before.isNight || dateChanged) {
    RedrawInsideCell(table, record, dc, instance);
  } else {
    DrawClockTime(record, dc, before.time);
  }
}

// The moment every clock shows, and what the unbound clocks are computed from.
struct Moment {
  int64_t utc;
  ClockRecord base;
};

// The local clock's moment of the reading before, for a local clock set to a zone other than
// the PC's: it tells the two passes of that zone's repeated hour apart.
int64_t previousLocalMoment = 0;

// The PC's reading taken as the time of the local clock's own zone. When the PC runs that
// zone, the C library knows the moment, the two passes of the repeated hour and the hour
// before a switch included. Else, inside the zone's repeated hour the reading is the later
// pass once the clock went back, or once the moment before already lay past the switch.
int64_t MomentInLocalZone(ClockZone& zone, const PcClockReading& reading, uint32_t previous) {
  const DWORD localSeconds = reading.localSeconds;
  int64_t earlier = 0, later = 0;
  ZoneMomentOfLocal(zone, localSeconds, false, &earlier);
  ZoneMomentOfLocal(zone, localSeconds, true, &later);
  if (reading.utcSeconds == earlier || reading.utcSeconds == later) return reading.utcSeconds;
  if (earlier == later) return earlier;
  ZoneSpan after;
  LookUpZone(zone, later, &after);
  return localSeconds < previous || previousLocalMoment >= after.from ? later : earlier;
}

// Reads the PC clock into the local clock and decides its daylight saving from that
// reading as well as from the previous one. Deciding from the previous reading alone would
// show every clock an hour off for a whole tick after a switch, and at the first paint
// after a load (the file's date, often years old) until the first tick.
// The PC's clock going back into the end day's repeated hour is the switch itself: from the
// reading alone that hour cannot be told from the daylight hour before it.
// A local clock of the PC's own zone takes its offset and flag from the C library, which
// tells the two passes of the repeated hour apart; one set to a database zone takes them from
// the zone.
Moment ReadLocalClockWithDst(ClockRecord& local) {
  if (FollowsPcZone(local)) {
    PcClockReading reading;
    ReadPcClock(&reading);
    SetLocalReading(local, reading.localSeconds);
    local.dstActive = reading.isDst ? 1 : 0;
    return Moment{reading.utcSeconds, PlainOffsetBase(local, reading.offsetSeconds)};
  }
  if (IsClockBound(LOCAL_SLOT, local)) {
    ClockZone& zone = clockZones[LOCAL_SLOT];
    const uint32_t previous = local.timeValue;
    PcClockReading reading;
    ReadPcClock(&reading);
    const int64_t utc = MomentInLocalZone(zone, reading, previous);
    previousLocalMoment = utc;
    ComputeZoneClockTime(local, zone, utc);
    ZoneSpan span;
    LookUpZone(zone, utc, &span);
    return Moment{utc, PlainOffsetBase(local, span.offsetSeconds)};
  }
  EvaluateDst(local);
  const uint32_t previous = local.timeValue;
  ReadLocalClock(local);
  EvaluateDst(local);
  if (local.timeValue < previous && InRepeatedHour(local)) local.dstActive = 0;
  return Moment{static_cast<int64_t>(local.timeValue) - RecordOffsetSeconds(local), local};
}

// Computes a city clock from the local clock; when the computed date turns its rule on or
// off, the time is computed again under the new state. A bound clock is its zone's time at
// the moment shown.
void ComputeClockOfSlot(ClockRecord* table, int slot, const Moment& moment) {
  ClockRecord& record = table[slot];
  if (IsClockBound(slot, record)) {
    ComputeZoneClockTime(record, clockZones[slot], moment.utc);
    return;
  }
  EvaluateDst(record);
  ComputeClockTime(record, moment.base);
  const uint8_t active = record.dstActive;
  EvaluateDst(record);
  if (record.dstActive != active) ComputeClockTime(record, moment.base);
}

// A clock by the sun takes its day or night from the sun at its city, once its time is known.
void ComputeCityClock(ClockRecord* table, int slot, const Moment& moment) {
  ComputeClockOfSlot(table, slot, moment);
  if (FollowsSun(slot)) ApplySunDayNight(table[slot], clockSuns[slot], moment.utc);
}

}  // namespace

void PaintClocks(const ClockWall& wall, HDC dc, RECT client, HINSTANCE instance) {
  const int count = *wall.count;
  if (count < 1) return;
  ClockRecord* table = wall.table;
  // The cells look up their pictures and the profile many times over; one reading of the
  // file changes serves them all.
  BeginFileStampBatch();
  ReloadZones(table);
  SaveDC(dc);
  LayoutClockCells(table, count > MAX_CLOCKS ? MAX_CLOCKS : count, client);
  const Moment moment = ReadLocalClockWithDst(table[LOCAL_SLOT]);
  RebuildGmtClockFrom(table, moment.base);
  DrawCellBackground(table, table[GMT_SLOT], dc, instance);
  DrawClockTime(table[GMT_SLOT], dc, nullptr);
  for (int i = 1; i <= LastCitySlot(wall); ++i) {
    ClockRecord& record = table[i];
    ComputeCityClock(table, i, moment);
    DrawCellBackground(table, record, dc, instance);
    DrawClockTime(record, dc, nullptr);
  }
  DrawSelection(wall, dc);
  RestoreDC(dc, -1);
  EndFileStampBatch();
}

void RefreshClocks(const ClockWall& wall, HDC dc, HINSTANCE instance) {
  if (*wall.count < 1) return;
  ClockRecord* table = wall.table;
  BeginFileStampBatch();
  ReloadZones(table);
  ClockRecord& gmt = table[GMT_SLOT];
  const int16_t gmtNight = gmt.isNight;
  EraseClockHands(gmt, dc);
  Shown shown = Remember(gmt);
  shown.isNight = gmtNight;
  const Moment moment = ReadLocalClockWithDst(table[LOCAL_SLOT]);
  RebuildGmtClockFrom(table, moment.base);
  DrawChanges(table, gmt, shown, dc, instance);
  for (int i = 1; i <= LastCitySlot(wall); ++i) {
    ClockRecord& record = table[i];
    EraseClockHands(record, dc);
    shown = Remember(record);
    ComputeCityClock(table, i, moment);
    DrawChanges(table, record, shown, dc, instance);
  }
  DrawSelection(wall, dc);
  EndFileStampBatch();
}
