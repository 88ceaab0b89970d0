// The PC's local clock. Local seconds count the local date and time as timegm counts, so
// they break down with gmtime into the same fields whatever the zone setting is.
#include <time.h>

#include <cstdio>
#include <mutex>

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
  return static_cast<DWORD>(timegm(&local));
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
  const time_t seconds = static_cast<time_t>(ReadSeconds(&ms));
  struct tm fields = {};
  gmtime_r(&seconds, &fields);
  time->wYear = static_cast<WORD>(fields.tm_year + 1900);
  time->wMonth = static_cast<WORD>(fields.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
  time->wDay = static_cast<WORD>(fields.tm_mday);
  time->wHour = static_cast<WORD>(fields.tm_hour);
  time->wMinute = static_cast<WORD>(fields.tm_min);
  time->wSecond = static_cast<WORD>(fields.tm_sec);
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
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] ||
      (month == 2 && day == 29 && !leap) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    return FALSE;
  }
  struct tm fields = {};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  const long long value = static_cast<long long>(timegm(&fields));
  if (value < 0 || value > 0xFFFFFFFFLL) return FALSE;
  if (localSeconds != nullptr) *localSeconds = static_cast<DWORD>(value);
  return TRUE;
}
