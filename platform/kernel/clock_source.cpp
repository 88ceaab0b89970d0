// The PC's local clock. Local seconds count the local date and time as timegm counts, so
// they break down without a zone into the same fields whatever the zone setting is.
#include <time.h>

#include <cstdio>
#include <mutex>

#include "platform/calendar.h"
#include "platform/kernel/kernel_internal.h"
#include "platform/win_kernel.h"

namespace {

std::mutex clockMutex;
bool overrideSet = false;
bool overrideIsUtc = false;
DWORD overrideSeconds = 0;
int64_t overrideUtc = 0;

DWORD LocalSecondsOf(const struct tm& local) {
  return static_cast<DWORD>(calendar::SecondsFromCivil(local.tm_year + 1900, local.tm_mon + 1,
                                                       local.tm_mday, local.tm_hour, local.tm_min,
                                                       local.tm_sec));
}

// The C library reads TZ again only when asked to: a TZ set since the last reading counts.
void ReadingAt(time_t moment, PcClockReading* reading) {
  tzset();
  struct tm local = {};
  localtime_r(&moment, &local);
  reading->localSeconds = LocalSecondsOf(local);
  reading->utcSeconds = moment;
  reading->offsetSeconds = static_cast<LONG>(local.tm_gmtoff);
  reading->isDst = local.tm_isdst > 0 ? TRUE : FALSE;
}

// A local reading set by hand names its moment through the C library's zone; in a repeated
// hour that is whichever of the two the C library takes.
void ReadingOfLocal(DWORD localSeconds, PcClockReading* reading) {
  const calendar::CivilTime c = calendar::CivilFromSeconds(localSeconds);
  struct tm local = {};
  local.tm_year = c.year - 1900;
  local.tm_mon = c.month - 1;
  local.tm_mday = c.day;
  local.tm_hour = c.hour;
  local.tm_min = c.minute;
  local.tm_sec = c.second;
  local.tm_isdst = -1;
  mktime(&local);
  reading->localSeconds = localSeconds;
  reading->offsetSeconds = static_cast<LONG>(local.tm_gmtoff);
  reading->isDst = local.tm_isdst > 0 ? TRUE : FALSE;
  // mktime moves a time inside a skipped hour; the reading keeps the local time that was set.
  reading->utcSeconds = static_cast<int64_t>(localSeconds) - reading->offsetSeconds;
}

void Read(PcClockReading* reading, WORD* milliseconds) {
  {
    std::lock_guard<std::mutex> lock(clockMutex);
    if (overrideSet) {
      if (milliseconds != nullptr) *milliseconds = 0;
      if (overrideIsUtc) {
        ReadingAt(static_cast<time_t>(overrideUtc), reading);
      } else {
        ReadingOfLocal(overrideSeconds, reading);
      }
      return;
    }
  }
  struct timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  if (milliseconds != nullptr) *milliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
  ReadingAt(now.tv_sec, reading);
}

DWORD ReadSeconds(WORD* milliseconds) {
  {
    std::lock_guard<std::mutex> lock(clockMutex);
    if (overrideSet && !overrideIsUtc) {
      if (milliseconds != nullptr) *milliseconds = 0;
      return overrideSeconds;
    }
  }
  PcClockReading reading;
  Read(&reading, milliseconds);
  return reading.localSeconds;
}

DWORD SystemLocalSeconds() {
  PcClockReading reading;
  struct timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  ReadingAt(now.tv_sec, &reading);
  return reading.localSeconds;
}

}  // namespace

void GetLocalTime(SYSTEMTIME* time) {
  if (time == nullptr) return;
  WORD ms = 0;
  const calendar::CivilTime fields = calendar::CivilFromSeconds(ReadSeconds(&ms));
  time->wYear = static_cast<WORD>(fields.year);
  time->wMonth = static_cast<WORD>(fields.month);
  time->wDayOfWeek = static_cast<WORD>(fields.weekday);
  time->wDay = static_cast<WORD>(fields.day);
  time->wHour = static_cast<WORD>(fields.hour);
  time->wMinute = static_cast<WORD>(fields.minute);
  time->wSecond = static_cast<WORD>(fields.second);
  time->wMilliseconds = ms;
}

DWORD GetLocalTimeSeconds() { return ReadSeconds(nullptr); }

void ReadPcClock(PcClockReading* reading) {
  if (reading != nullptr) Read(reading, nullptr);
}

void SetLocalTimeOverride(DWORD localSeconds) {
  std::lock_guard<std::mutex> lock(clockMutex);
  overrideSet = true;
  overrideIsUtc = false;
  overrideSeconds = localSeconds;
}

void SetUtcTimeOverride(int64_t utcSeconds) {
  std::lock_guard<std::mutex> lock(clockMutex);
  overrideSet = true;
  overrideIsUtc = true;
  overrideUtc = utcSeconds;
}

void AdvanceLocalTimeOverride(LONG seconds) {
  std::lock_guard<std::mutex> lock(clockMutex);
  if (!overrideSet) {
    overrideSeconds = SystemLocalSeconds();
    overrideSet = true;
    overrideIsUtc = false;
  }
  if (overrideIsUtc) {
    overrideUtc += seconds;
  } else {
    overrideSeconds += static_cast<DWORD>(seconds);
  }
}

void horiv_kernel::ClearTimeOverride() {
  std::lock_guard<std::mutex> lock(clockMutex);
  overrideSet = false;
}

BOOL ParseLocalTimeText(LPCSTR text, DWORD* localSeconds) {
  if (text == nullptr) return FALSE;
  int year, month, day, hour, minute, second, used = -1;
  if (sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
             &used) != 6 ||
      used < 0 || text[used] != '\0') {
    return FALSE;
  }
  if (year < 1970 || !calendar::IsCivilDate(year, month, day) || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59) {
    return FALSE;
  }
  const long long value = calendar::SecondsFromCivil(year, month, day, hour, minute, second);
  if (value < 0 || value > 0xFFFFFFFFLL) return FALSE;
  if (localSeconds != nullptr) *localSeconds = static_cast<DWORD>(value);
  return TRUE;
}
