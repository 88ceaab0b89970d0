// The PC's local clock. Local seconds count the local date and time as timegm counts, so
// they break down without a zone into the same fields whatever the zone setting is.
#include <time.h>

#include <cstdio>
#include <mutex>

#include "platform/calendar.h"
#include "platform/win_kernel.h"

namespace {

std::mutex clockMutex;
bool overrideSet = false;
DWORD overrideSeconds = 0;

DWORD SystemLocalSeconds(WORD* milliseconds) {
  struct timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local = {};
  localtime_r(&now.tv_sec, &local);
  if (milliseconds != nullptr) *milliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
  return static_cast<DWORD>(calendar::SecondsFromCivil(local.tm_year + 1900, local.tm_mon + 1,
                                                       local.tm_mday, local.tm_hour,
                                                       local.tm_min, local.tm_sec));
}

DWORD ReadSeconds(WORD* milliseconds) {
  {
    std::lock_guard<std::mutex> lock(clockMutex);
    if (overrideSet) {
      if (milliseconds != nullptr) *milliseconds = 0;
      return overrideSeconds;
    }
  }
  return SystemLocalSeconds(milliseconds);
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

void SetLocalTimeOverride(DWORD localSeconds) {
  std::lock_guard<std::mutex> lock(clockMutex);
  overrideSet = true;
  overrideSeconds = localSeconds;
}

void AdvanceLocalTimeOverride(LONG seconds) {
  std::lock_guard<std::mutex> lock(clockMutex);
  if (!overrideSet) {
    overrideSeconds = SystemLocalSeconds(nullptr);
    overrideSet = true;
  }
  overrideSeconds += static_cast<DWORD>(seconds);
}

void ClearLocalTimeOverride() {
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
