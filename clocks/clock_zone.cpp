#include "clocks/clock_zone.h"

#include <absl/time/internal/cctz/include/cctz/civil_time.h>
#include <absl/time/internal/cctz/include/cctz/time_zone.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/calendar.h"

namespace cctz = absl::time_internal::cctz;

ClockZone clockZones[CLOCK_SLOTS];

namespace {

using Seconds = std::chrono::time_point<std::chrono::system_clock, cctz::seconds>;

struct LoadedZone {
  std::string name;
  uint32_t generation;
  cctz::time_zone zone;
  std::string path;  // of the zone's file
  FILESTAMP stamp;   // of that file as the zone was read
};

std::mutex zonesMutex;
std::vector<LoadedZone> loadedZones;
std::atomic<uint32_t> databaseGeneration{0};

constexpr int64_t kForever = std::numeric_limits<int64_t>::max();
constexpr int64_t kNever = std::numeric_limits<int64_t>::min();

uint32_t CurrentGeneration() { return databaseGeneration.load(std::memory_order_relaxed); }

bool IsPlainName(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[0] == '/' || name[0] == ':') return false;
  const size_t length = strnlen(name, ZONE_NAME_SIZE);
  return length < ZONE_NAME_SIZE && strstr(name, "..") == nullptr;
}

// The library keeps every zone it loaded for the life of the process, by the name it was
// asked for. A reading after the files changed asks for the same file by another spelling of
// its path, one more slash per reading, so the zone is read anew.
bool LoadFresh(const std::string& name, uint32_t generation, cctz::time_zone* out) {
  if (generation == 0) return cctz::load_time_zone(name, out);
  const std::string path = ZoneDatabaseDir() + std::string(generation, '/') + "/" + name;
  return cctz::load_time_zone(path, out);
}

// The index of the loaded zone of that name in this reading of the database, -1 when the
// database lacks it.
int32_t LoadZone(const char* name) {
  if (!IsPlainName(name)) return -1;
  std::lock_guard<std::mutex> lock(zonesMutex);
  for (size_t i = 0; i < loadedZones.size(); ++i) {
    if (loadedZones[i].generation == CurrentGeneration() && loadedZones[i].name == name)
      return static_cast<int32_t>(i);
  }
  const uint32_t generation = CurrentGeneration();
  // The stamp before the reading: a change made in between shows at the next look.
  const std::string path = ZoneDatabaseDir() + "/" + name;
  FILESTAMP stamp = {};
  GetFileStamp(path.c_str(), &stamp);
  // The library stands in UTC for a zone it cannot read; only UTC itself may be UTC.
  cctz::time_zone zone;
  if (!LoadFresh(name, generation, &zone)) return -1;
  loadedZones.push_back({name, generation, zone, path, stamp});
  return static_cast<int32_t>(loadedZones.size() - 1);
}

cctz::time_zone ZoneAt(int32_t index) {
  std::lock_guard<std::mutex> lock(zonesMutex);
  return loadedZones[static_cast<size_t>(index)].zone;
}

int64_t NaiveSeconds(const cctz::civil_second& c) {
  return calendar::SecondsFromCivil(static_cast<int>(c.year()), c.month(), c.day(), c.hour(),
                                    c.minute(), c.second());
}

// The span of the zone around utc: from its last transition at or before utc to its next.
ZoneSpan SpanAt(const cctz::time_zone& zone, int64_t utc) {
  const Seconds moment{cctz::seconds{utc}};
  const cctz::time_zone::absolute_lookup here = zone.lookup(moment);
  ZoneSpan span;
  span.offsetSeconds = here.offset;
  span.isDst = here.is_dst ? 1 : 0;
  cctz::time_zone::civil_transition t;
  // A transition's civil times are in the offsets on either side of it: "to" in this span's.
  span.from = zone.prev_transition(moment + cctz::seconds{1}, &t) ? NaiveSeconds(t.to) - here.offset
                                                                  : kNever;
  span.until = zone.next_transition(moment, &t) ? NaiveSeconds(t.from) - here.offset : kForever;
  return span;
}

}  // namespace

BOOL ZoneExists(const char* name) { return LoadZone(name) >= 0 ? TRUE : FALSE; }

namespace {

void Snapshot(ClockZone& z, const ClockRecord& r) {
  z.boundHours = r.gmtOffsetHours;
  z.boundMinutes = r.gmtOffsetMinutes;
  z.boundStart = r.dstStart;
  z.boundEnd = r.dstEnd;
}

bool SameRuleBytes(const DstRule& a, const DstRule& b) {
  // The day of a weekday rule is recomputed as the clock runs: it is no hand change.
  const bool computedDay = a.month != 0 && a.week != 0 && a.weekday != 0;
  return a.month == b.month && a.week == b.week && a.weekday == b.weekday && a.hour == b.hour &&
         (computedDay || a.day == b.day);
}

bool KeepsBoundRecord(int slot, const ClockRecord& r) {
  const ClockZone& z = clockZones[slot];
  return z.boundHours == r.gmtOffsetHours && z.boundMinutes == r.gmtOffsetMinutes &&
         SameRuleBytes(z.boundStart, r.dstStart) && SameRuleBytes(z.boundEnd, r.dstEnd);
}

}  // namespace

std::string ZoneDatabaseDir() {
  const char* dir = getenv("TZDIR");
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

BOOL BindClockZone(int slot, const ClockRecord& record, const char* name) {
  if (slot < 0 || slot >= CLOCK_SLOTS) return FALSE;
  const int32_t index = LoadZone(name);
  if (index < 0) return FALSE;
  ClockZone& z = clockZones[slot];
  z = ClockZone{};
  SetMemberString(z.name, sizeof(z.name), name);
  z.zone = index;
  z.generation = CurrentGeneration();
  Snapshot(z, record);
  return TRUE;
}

void FollowPcZone(const ClockRecord& local, const char* name) {
  ClockZone& z = clockZones[LOCAL_SLOT];
  if (name == nullptr || !BindClockZone(LOCAL_SLOT, local, name)) {
    z = ClockZone{};
    Snapshot(z, local);
  }
  z.followsPc = 1;
}

BOOL FollowsPcZone(const ClockRecord& local) {
  return clockZones[LOCAL_SLOT].followsPc != 0 && KeepsBoundRecord(LOCAL_SLOT, local) ? TRUE
                                                                                      : FALSE;
}

const char* ClockZoneName(int slot, const ClockRecord& record) {
  return IsClockBound(slot, record) ? clockZones[slot].name : nullptr;
}

void UnbindClockZone(int slot) {
  if (slot < 0 || slot >= CLOCK_SLOTS) return;
  clockZones[slot] = ClockZone{};
}

BOOL IsClockBound(int slot, const ClockRecord& record) {
  return slot >= 0 && slot < CLOCK_SLOTS && clockZones[slot].name[0] != '\0' &&
                 KeepsBoundRecord(slot, record)
             ? TRUE
             : FALSE;
}

void UnbindAllClocks() {
  for (int i = 0; i < CLOCK_SLOTS; ++i) UnbindClockZone(i);
}

void CopyClockZone(int to, int from) {
  if (to < 0 || to >= CLOCK_SLOTS || from < 0 || from >= CLOCK_SLOTS) return;
  clockZones[to] = clockZones[from];
}

namespace {

// Loads the zone again when the database was read anew since; false when it is gone.
bool EnsureLoaded(ClockZone& zone) {
  const uint32_t generation = CurrentGeneration();
  if (zone.zone < 0 || zone.generation != generation) {
    zone.zone = LoadZone(zone.name);
    zone.generation = generation;
    zone.span = ZoneSpan{1, 0, 0, 0};
    zone.changeFrom = 1;
    zone.changeUntil = 0;
  }
  return zone.zone >= 0;
}

}  // namespace

BOOL LookUpZone(ClockZone& zone, int64_t utc, ZoneSpan* out) {
  if (zone.name[0] == '\0') return FALSE;
  if (utc < zone.span.from || utc >= zone.span.until || zone.generation != CurrentGeneration()) {
    if (!EnsureLoaded(zone)) return FALSE;
    zone.span = SpanAt(ZoneAt(zone.zone), utc);
  }
  if (out != nullptr) *out = zone.span;
  return TRUE;
}

BOOL ZoneMomentOfLocal(ClockZone& zone, int64_t localSeconds, bool preferLater, int64_t* utc) {
  if (zone.name[0] == '\0' || !EnsureLoaded(zone)) return FALSE;
  const calendar::CivilTime c = calendar::CivilFromSeconds(localSeconds);
  const cctz::civil_second civil(c.year, c.month, c.day, c.hour, c.minute, c.second);
  using Lookup = cctz::time_zone::civil_lookup;
  const Lookup found = ZoneAt(zone.zone).lookup(civil);
  const Seconds moment = found.kind == Lookup::REPEATED && preferLater ? found.post : found.pre;
  if (utc != nullptr) *utc = moment.time_since_epoch().count();
  return TRUE;
}

namespace {

// Transitions that change no offset are passed over, a bounded number of them: a zone has
// at most a few in a row.
constexpr int kTransitionsSearched = 64;

bool FindNextChange(const cctz::time_zone& zone, int64_t utc, ZoneChange* out) {
  const int32_t before = zone.lookup(Seconds{cctz::seconds{utc}}).offset;
  int64_t at = utc;
  cctz::time_zone::civil_transition t;
  for (int i = 0; i < kTransitionsSearched; ++i) {
    if (!zone.next_transition(Seconds{cctz::seconds{at}}, &t)) return false;
    at = NaiveSeconds(t.from) - before;
    const int32_t after = zone.lookup(Seconds{cctz::seconds{at}}).offset;
    if (after != before) {
      *out = ZoneChange{at, before, after};
      return true;
    }
  }
  return false;
}

}  // namespace

BOOL NextZoneChange(ClockZone& zone, int64_t utc, ZoneChange* out) {
  ZoneSpan span;
  if (!LookUpZone(zone, utc, &span)) return FALSE;
  if (utc < zone.changeFrom || utc >= zone.changeUntil) {
    // Every moment of the span has the same next change; at kForever the zone has none.
    ZoneChange change = {kForever, span.offsetSeconds, span.offsetSeconds};
    FindNextChange(ZoneAt(zone.zone), utc, &change);
    zone.change = change;
    zone.changeFrom = span.from;
    zone.changeUntil = span.until;
  }
  if (zone.change.at == kForever) return FALSE;
  if (out != nullptr) *out = zone.change;
  return TRUE;
}

BOOL NextChangeOfZone(const char* name, int64_t utc, ZoneChange* out) {
  ClockZone zone;
  SetMemberString(zone.name, sizeof zone.name, name != nullptr ? name : "");
  return NextZoneChange(zone, utc, out);
}

void ReloadZoneDatabase() { databaseGeneration.fetch_add(1, std::memory_order_relaxed); }

BOOL ReloadChangedZones() {
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(zonesMutex);
    const uint32_t generation = CurrentGeneration();
    for (const LoadedZone& z : loadedZones) {
      if (z.generation != generation) continue;
      FILESTAMP now = {};
      GetFileStamp(z.path.c_str(), &now);
      if (!SameFileStamp(&now, &z.stamp)) {
        changed = true;
        break;
      }
    }
  }
  if (changed) ReloadZoneDatabase();
  return changed ? TRUE : FALSE;
}

void ComputeZoneClockTime(ClockRecord& record, ClockZone& zone, int64_t utc) {
  ZoneSpan span;
  if (!LookUpZone(zone, utc, &span)) return;
  const int64_t shown = utc + span.offsetSeconds;
  const ClockDate date = BreakDownTimeValue(static_cast<uint32_t>(shown));
  record.timeValue = static_cast<uint32_t>(shown);
  record.hour = static_cast<int16_t>(date.hour);
  record.minute = static_cast<int16_t>(date.minute);
  record.second = static_cast<int16_t>(date.second);
  record.dstActive = span.isDst;
  UpdateDayNight(record);
}
