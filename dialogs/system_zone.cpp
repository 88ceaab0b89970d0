/*
 * Turns a time zone, named by the system or by a caller, into a clock's city, offset and daylight
 * saving rules. SystemZoneName finds the name; SetClockToZone then tries the city list, the list
 * again under the name an alias links to, and last a fit from the database. The binding functions
 * also tie a table slot to its zone. BindListedCities does this for a whole table, binding clocks
 * that still match their city's line and refreshing those already bound. Records hold offsets on a
 * 12:00 base, which OffsetText takes off again for display.
 */
#include "dialogs/system_zone.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "config/search_path.h"
#include "config/zone_fallback.h"
#include "config/zone_fit.h"
#include "dialogs/city_list.h"
#include "platform/translation.h"

namespace {

constexpr int kStoredBaseMinutes = 12 * 60;  // stored offsets are 12 h plus the zone's
constexpr int kFitYears = 2;

// A name the database could hold: letters, digits and "_-+./", relative, never "..". A POSIX
// rule ("EST5EDT,M3.2.0,M11.1.0", "<+03>-3") fails here or later finds no database file.
bool PlainZoneName(const char* name) {
  // The name is later appended to the database folder, so a leading slash or a ".." must not get
  // through.
  if (name[0] == '\0' || name[0] == '/' || strstr(name, "..") != nullptr) return false;
  for (const char* p = name; *p != '\0'; ++p) {
    // isalnum is undefined for a negative char, which a byte above 127 can be.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!isalnum(c) && strchr("_-+./", c) == nullptr) return false;
  }
  return true;
}

// Refuses a name that does not fit instead of cutting it, since a shortened name could be another
// zone's. On FALSE out is left as it was.
BOOL PutZoneName(const char* name, char* out, size_t outSize) {
  if (!PlainZoneName(name) || strlen(name) >= outSize || strlen(name) >= ZONE_NAME_SIZE) {
    return FALSE;
  }
  memcpy(out, name, strlen(name) + 1);
  return TRUE;
}

// The zone of a path into a zoneinfo folder; the posix/ and right/ trees hold the same zones.
BOOL ZoneOfPath(const char* path, char* out, size_t outSize) {
  const char* name = nullptr;
  // The last "zoneinfo/" in the path counts, so "/usr/share/zoneinfo/posix/Europe/Paris" first
  // leaves "posix/Europe/Paris" and, with the tree taken off below, "Europe/Paris".
  for (const char* p = strstr(path, "zoneinfo/"); p != nullptr; p = strstr(p + 1, "zoneinfo/")) {
    name = p + strlen("zoneinfo/");
  }
  if (name == nullptr) return FALSE;
  for (const char* tree : {"posix/", "right/"}) {
    if (strncmp(name, tree, strlen(tree)) == 0) name += strlen(tree);
  }
  return PutZoneName(name, out, outSize);
}

// What the list's dialogs show as none for a number outside its list.
int8_t Bounded(int value, int highest) {
  return static_cast<int8_t>(value >= 0 && value <= highest ? value : 0);
}

// n holds month, day, week and weekday in that order; the hour comes separately because a city
// line's numbers keep both hours apart from the two groups of four. Starting from old carries over
// the reserved bytes.
DstRule RuleOfNumbers(const int16_t* n, int hour, DstRule old) {
  DstRule rule = old;
  rule.month = Bounded(n[0], 12);
  rule.day = Bounded(n[1], 31);
  rule.week = Bounded(n[2], 5);
  rule.weekday = Bounded(n[3], 7);
  rule.hour = Bounded(hour, 23);
  return rule;
}

// A fitted or empty rule replaces the whole struct, so the record's reserved bytes have to be put
// back.
DstRule KeepReserved(DstRule rule, DstRule old) {
  rule.reserved = old.reserved;
  return rule;
}

// The dialogs store offsets from the GMT clock, which holds 12:00. Slot 50 holds it only after
// the first paint, so start-up makes its own.
ClockRecord GmtBase() {
  ClockRecord gmt;
  SetCityAndOffset(gmt, "GMT", 12, 0);
  return gmt;
}

// The offset and rules of the line of the city name in the text, when that line names zone.
BOOL SetFromCityLine(ClockRecord& record, const CityText* text, char* name, const char* zone) {
  char offset[CITY_OFFSET_SIZE];
  int16_t n[CITY_RULE_NUMBERS];
  char lineZone[CITY_ZONE_SIZE];
  if (!LookUpCityText(text, name, offset, n, lineZone) || strcmp(lineZone, zone) != 0) {
    return FALSE;
  }
  int16_t hours, minutes, seconds;
  ParseTimeOfDay(offset, CITY_OFFSET_SIZE, &hours, &minutes, &seconds);
  SetCityFromBase(record, name, GmtBase(), hours, minutes);
  record.dstStart = RuleOfNumbers(&n[0], n[CITY_START_HOUR], record.dstStart);
  record.dstEnd = RuleOfNumbers(&n[4], n[CITY_END_HOUR], record.dstEnd);
  return TRUE;
}

// The zone's line in the city list, looked up as a picked city is. FALSE when no line names
// the zone, or the line of that city name is another zone's.
BOOL SetFromCityList(ClockRecord& record, const char* zone) {
  FILE* file = OpenConfigFile(CITY_LIST_FILE, "rt");
  if (file == nullptr) return FALSE;
  std::unique_ptr<CityText> text = std::make_unique<CityText>();
  ReadCityText(file, text.get());
  fclose(file);

  char name[CITY_LINE_PIECE + 1];
  if (!FindCityOfZone(text.get(), zone, name, sizeof name)) return FALSE;
  return SetFromCityLine(record, text.get(), name, zone);
}

// "America/Argentina/Buenos_Aires" is "Buenos Aires".
void CityOfZone(const char* zone, char* out, size_t outSize) {
  // A zone without a slash, such as "UTC", is its own city name.
  const char* slash = strrchr(zone, '/');
  SetMemberString(out, outSize, slash != nullptr ? slash + 1 : zone);
  for (char* p = out; *p != '\0'; ++p) {
    if (*p == '_') *p = ' ';
  }
}

// The name the database files an alias under ("US/Eastern" is a link to America/New_York),
// empty when the zone is no link inside the database.
std::string CanonicalZone(const char* zone) {
  const std::string dir = ZoneDatabaseDir();
  // Both paths are resolved, so the prefix test below still works when the database folder is
  // itself reached through a link.
  char realDir[PATH_MAX], realZone[PATH_MAX];
  if (realpath(dir.c_str(), realDir) == nullptr ||
      realpath((dir + "/" + zone).c_str(), realZone) == nullptr) {
    return {};
  }
  const size_t length = strlen(realDir);
  // The slash test keeps a sibling folder such as "zoneinfo-old" from passing as part of
  // "zoneinfo".
  if (strncmp(realZone, realDir, length) != 0 || realZone[length] != '/') return {};
  const char* name = realZone + length + 1;
  // An alias that is a copy or a hard link resolves to its own name and so gives an empty result,
  // as a zone that is no alias does.
  return PlainZoneName(name) && strcmp(name, zone) != 0 ? name : "";
}

// The last resort of SetClockToZone. Division truncates toward zero, so a base of -210 minutes is
// passed on as -3 hours and -30 minutes, both carrying the sign.
BOOL SetFromDatabase(ClockRecord& record, const char* zone, int year) {
  ZoneFit fit;
  if (!FitZone(zone, year, kFitYears, &fit)) return FALSE;
  char name[CITY_NAME_SIZE];
  CityOfZone(zone, name, sizeof name);
  SetCityFromBase(record, name, GmtBase(), fit.baseMinutes / 60, fit.baseMinutes % 60);
  record.dstStart = KeepReserved(fit.start, record.dstStart);
  record.dstEnd = KeepReserved(fit.end, record.dstEnd);
  return TRUE;
}

// One number for the stored offset, base included: GMT is 720, +9:00 is 1260 and -3:30 is 510.
int StoredMinutes(const ClockRecord& r) { return r.gmtOffsetHours * 60 + r.gmtOffsetMinutes; }

// An hour outside 0 to 23 counts as midnight, so rules holding 24 and 0 compare as equal.
int SwitchHour(int8_t hour) { return hour >= 0 && hour <= 23 ? hour : 0; }

// The day is left out of the test: a rule with a day but no month, week or weekday still counts as
// empty.
bool EmptyRule(const DstRule& r) { return r.month == 0 && r.week == 0 && r.weekday == 0; }

// A rule with month, week and weekday gets its day computed, so its stored day says nothing.
bool SameRule(const DstRule& a, const DstRule& b) {
  // Two empty rules are equal whatever day or hour is left in them; an empty one never equals a
  // filled one.
  if (EmptyRule(a) || EmptyRule(b)) return EmptyRule(a) && EmptyRule(b);
  const bool computedDay = a.month != 0 && a.week != 0 && a.weekday != 0;
  return a.month == b.month && a.week == b.week && a.weekday == b.weekday &&
         (computedDay || a.day == b.day) && SwitchHour(a.hour) == SwitchHour(b.hour);
}

}  // namespace

// The tz pointer is the environment's own string, so the result should be used before anything
// changes TZ.
ZoneSources SystemZoneSources() { return ZoneSources{getenv("TZ"), "/etc/localtime"}; }

// A TZ that is set decides alone: when its value is no usable name the answer is FALSE, and the
// link is not tried.
BOOL SystemZoneName(const ZoneSources& sources, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return FALSE;
  out[0] = '\0';
  if (sources.tz != nullptr) {
    const char* value = sources.tz[0] == ':' ? sources.tz + 1 : sources.tz;
    if (value[0] == '\0') return PutZoneName("UTC", out, outSize);
    if (value[0] == '/') return ZoneOfPath(value, out, outSize);
    return PutZoneName(value, out, outSize);
  }
  if (sources.localtimeLink == nullptr) return FALSE;
  char target[PATH_MAX];
  // readlink adds no terminator, hence the byte kept free here and the zero written below. It
  // fails on a plain file, so a copied zone file gives no name.
  const ssize_t length = readlink(sources.localtimeLink, target, sizeof target - 1);
  if (length <= 0) return FALSE;
  target[length] = '\0';
  return ZoneOfPath(target, out, outSize);
}

BOOL SetClockToZone(ClockRecord& record, const char* zone, int year) {
  if (zone == nullptr || !PlainZoneName(zone)) return FALSE;
  // The sources write to a copy, so the record stays untouched when all of them fail. On success
  // the name, offset and rules alone are copied back, whatever else the copy went through.
  ClockRecord zoned = record;
  const std::string canonical = CanonicalZone(zone);
  // The order matters: a list line for the zone as asked wins over one for its canonical name, and
  // the database is read when neither exists. The database fit uses the asked name, so the clock
  // is called after the alias's city.
  if (!SetFromCityList(zoned, zone) &&
      (canonical.empty() || !SetFromCityList(zoned, canonical.c_str())) &&
      !SetFromDatabase(zoned, zone, year)) {
    return FALSE;
  }
  memcpy(record.cityName, zoned.cityName, sizeof record.cityName);
  record.gmtOffsetHours = zoned.gmtOffsetHours;
  record.gmtOffsetMinutes = zoned.gmtOffsetMinutes;
  record.dstStart = zoned.dstStart;
  record.dstEnd = zoned.dstEnd;
  return TRUE;
}

BOOL BindIfListedCity(ClockRecord* table, int slot, const CityText* cityText, const char* city) {
  if (slot < 0 || slot >= GMT_SLOT || cityText == nullptr) return FALSE;
  const ClockRecord& record = table[slot];
  char name[CITY_LINE_PIECE + 1];
  if (city != nullptr) {
    SetMemberString(name, sizeof name, city);
  } else {
    CopyMemberString(name, sizeof name, record.cityName, sizeof record.cityName);
  }
  char offset[CITY_OFFSET_SIZE];
  int16_t n[CITY_RULE_NUMBERS];
  char zone[CITY_ZONE_SIZE] = {};
  // Starts as the record, then takes the line's offset and rules, so that the two can be compared
  // field by field.
  ClockRecord line = record;
  // A line that names no zone leaves nothing to bind to and is treated as unlisted.
  bool listed = LookUpCityText(cityText, name, offset, n, zone) && zone[0] != '\0';
  if (listed) {
    int16_t hours, minutes, seconds;
    ParseTimeOfDay(offset, CITY_OFFSET_SIZE, &hours, &minutes, &seconds);
    SetCityFromBase(line, name, GmtBase(), hours, minutes);
    line.dstStart = RuleOfNumbers(&n[0], n[CITY_START_HOUR], record.dstStart);
    line.dstEnd = RuleOfNumbers(&n[4], n[CITY_END_HOUR], record.dstEnd);
    // One changed offset, day or switch hour is enough to leave the clock unbound, so times set by
    // hand are not overwritten by the zone's.
    listed = StoredMinutes(line) == StoredMinutes(record) &&
             SameRule(line.dstStart, record.dstStart) && SameRule(line.dstEnd, record.dstEnd);
  }
  // A record that does not match and a binding that fails end alike: an older binding of the slot
  // is removed too.
  if (listed && BindClockZone(slot, record, zone)) return TRUE;
  UnbindClockZone(slot);
  return FALSE;
}

void BindListedCities(ClockRecord* table, int count) {
  FILE* file = OpenConfigFile(CITY_LIST_FILE, "rt");
  // Without the list nothing is changed, and bound clocks are not refitted either.
  if (file == nullptr) return;
  std::unique_ptr<CityText> text = std::make_unique<CityText>();
  ReadCityText(file, text.get());
  fclose(file);
  SYSTEMTIME now;
  GetLocalTime(&now);
  for (int i = 0; i < count && i < MAX_CLOCKS; ++i) {
    ClockRecord& record = table[i];
    if (!IsClockBound(i, record)) {
      BindIfListedCity(table, i, text.get());
      continue;
    }
    char zone[ZONE_NAME_SIZE];
    // Copied out first, because the name is still needed after the record's offset and rules have
    // changed.
    SetMemberString(zone, sizeof zone, ClockZoneName(i, record));
    ClockRecord line = record;
    char name[CITY_LINE_PIECE + 1];
    if (!FindCityOfZone(text.get(), zone, name, sizeof name) ||
        !SetFromCityLine(line, text.get(), name, zone)) {
      // The list has no usable line for this zone, so the clock is fitted from the database for
      // the current year.
      RefitBoundClock(table, i, now.wYear);
      continue;
    }
    // The line's city name is not copied, so a clock the user renamed keeps its name.
    record.gmtOffsetHours = line.gmtOffsetHours;
    record.gmtOffsetMinutes = line.gmtOffsetMinutes;
    record.dstStart = line.dstStart;
    record.dstEnd = line.dstEnd;
    // Saved and put back around BindClockZone, so that binding again cannot change whether the
    // clock follows the PC.
    const bool followsPc = clockZones[i].followsPc != 0;
    BindClockZone(i, record, zone);
    clockZones[i].followsPc = followsPc ? 1 : 0;
  }
}

BOOL BindSlotToZone(ClockRecord* table, int slot, const char* zone, int year) {
  if (slot < 0 || slot >= CLOCK_SLOTS || !SetClockToZone(table[slot], zone, year)) return FALSE;
  // A failed binding still returns TRUE: the clock shows the zone's offset and rules, but the slot
  // is tied to no zone.
  if (!BindClockZone(slot, table[slot], zone)) UnbindClockZone(slot);
  return TRUE;
}

BOOL SetClockToSystemRule(ClockRecord& record, const ZoneSources& sources) {
  if (sources.tz == nullptr || sources.tz[0] == '\0' || sources.tz[0] == ':') return FALSE;
  PcClockReading reading;
  ReadPcClock(&reading);
  // The hour of daylight saving is taken off to get the standard offset: "EST5EDT" in summer reads
  // -14400 seconds, becomes -18000, then -300 minutes, and is stored as 7:00.
  const int minutes = (reading.offsetSeconds - (reading.isDst ? 3600 : 0)) / 60;
  SetCityFromBase(record, "Local", GmtBase(), minutes / 60, minutes % 60);
  record.dstStart = KeepReserved(DstRule{}, record.dstStart);
  record.dstEnd = KeepReserved(DstRule{}, record.dstEnd);
  return TRUE;
}

BOOL SetLocalClockToSystemZone(ClockRecord* table, const ZoneSources& sources) {
  char zone[ZONE_NAME_SIZE];
  SYSTEMTIME now;
  GetLocalTime(&now);
  // A rule such as "JST-9" reads as a name, but no database holds it.
  if (SystemZoneName(sources, zone, sizeof zone) &&
      BindSlotToZone(table, LOCAL_SLOT, zone, now.wYear)) {
    return TRUE;
  }
  // Reached when no zone was found or the slot could not be set to it. The call refuses an unset
  // or empty TZ, so the slot is then left as it was.
  if (!SetClockToSystemRule(table[LOCAL_SLOT], sources)) return FALSE;
  FollowPcZone(table[LOCAL_SLOT], nullptr);
  return TRUE;
}

BOOL SameZone(const ClockRecord& a, const ClockRecord& b) {
  // Names are not compared, so two cities with equal offsets and rules are the same zone here.
  if (StoredMinutes(a) != StoredMinutes(b)) return FALSE;
  // Without a start rule a clock never keeps daylight saving, whatever its end rule says.
  if (EmptyRule(a.dstStart) || EmptyRule(b.dstStart)) {
    return EmptyRule(a.dstStart) && EmptyRule(b.dstStart) ? TRUE : FALSE;
  }
  return SameRule(a.dstStart, b.dstStart) && SameRule(a.dstEnd, b.dstEnd) ? TRUE : FALSE;
}

namespace {

// "+9:00", "-3:30": the clock's standard offset from GMT.
std::string OffsetText(const ClockRecord& record) {
  const int offset = StoredMinutes(record) - kStoredBaseMinutes;
  // The sign is printed apart from the size, since -30 / 60 is 0 and "-0:30" would lose its minus.
  // A stored 8:30 is 510, less 720 is -210, and prints as "-3:30".
  const int size = offset < 0 ? -offset : offset;
  char text[16];
  snprintf(text, sizeof text, "%s%d:%02d", offset < 0 ? "-" : "+", size / 60, size % 60);
  return text;
}

std::string CityNameOf(const ClockRecord& record) {
  char name[CITY_NAME_SIZE];
  CopyMemberString(name, sizeof name, record.cityName, sizeof record.cityName);
  return name;
}

}  // namespace

void DescribeZone(const ClockRecord& record, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return;
  const std::string text = TranslateFormat("%s (GMT %s)", {CityNameOf(record), OffsetText(record)});
  SetMemberString(out, outSize, text.c_str());
}

void DescribeZoneWithDst(const ClockRecord& record, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return;
  // The tables are built once and hold the English words; each word is translated when a text is
  // made.
  static const char* const kWeeks[] = {EnglishText("first"), EnglishText("second"),
                                       EnglishText("third"), EnglishText("fourth"),
                                       EnglishText("last")};
  static const char* const kDays[] = {EnglishText("Sunday"),   EnglishText("Monday"),
                                      EnglishText("Tuesday"),  EnglishText("Wednesday"),
                                      EnglishText("Thursday"), EnglishText("Friday"),
                                      EnglishText("Saturday")};
  static const char* const kMonths[] = {
      EnglishText("January"), EnglishText("February"), EnglishText("March"),
      EnglishText("April"),   EnglishText("May"),      EnglishText("June"),
      EnglishText("July"),    EnglishText("August"),   EnglishText("September"),
      EnglishText("October"), EnglishText("November"), EnglishText("December")};
  const std::string name = CityNameOf(record);
  const std::string offset = OffsetText(record);
  const DstRule& r = record.dstStart;
  std::string text;
  // Checking the month here guards the kMonths index in both branches below. London's start rule,
  // month 3, week 5 and weekday 1, takes the next branch and reads "last Sunday of March".
  if (EmptyRule(r) || r.month < 1 || r.month > 12) {
    text = TranslateFormat("%s (GMT %s, no daylight saving)", {name, offset});
  } else if (r.week >= 1 && r.week <= 5 && r.weekday >= 1 && r.weekday <= 7) {
    // TRANSLATORS: the city, its offset, then "first" Sunday of March and so on.
    text =
        TranslateFormat("%s (GMT %s, daylight saving from the %s %s of %s)",
                        {name, offset, TranslateText(kWeeks[r.week - 1]),
                         TranslateText(kDays[r.weekday - 1]), TranslateText(kMonths[r.month - 1])});
  } else {
    // TRANSLATORS: the city, its offset, then the month and the day of the month.
    text =
        TranslateFormat("%s (GMT %s, daylight saving from %s %s)",
                        {name, offset, TranslateText(kMonths[r.month - 1]), std::to_string(r.day)});
  }
  SetMemberString(out, outSize, text.c_str());
}
