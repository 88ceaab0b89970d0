// The one calendar of the program and its layer: the proleptic Gregorian calendar of
// <chrono>, for times counted as seconds since 1970 with no zone applied (as timegm counts
// them). Header only, so every layer can use it without a library of its own.
#pragma once

#include <chrono>
#include <cstdint>

namespace calendar {

// month 1..12, weekday 0 = Sunday .. 6 = Saturday.
struct CivilTime {
  int year;
  int month;
  int day;
  int weekday;
  int hour;
  int minute;
  int second;
};

// The month month - 1 months after January of year: a month outside 1..12 lands in a
// neighbouring year, as mktime carries it.
inline std::chrono::year_month CarriedMonth(int year, int month) {
  return std::chrono::year{year} / std::chrono::January + std::chrono::months{month - 1};
}

// Days since 1970-01-01; month and day outside their ranges carry into the neighbouring
// months and years, as timegm carries them.
inline int64_t DaysFromCivil(int year, int month, int day) {
  const std::chrono::sys_days first{CarriedMonth(year, month) / std::chrono::day{1}};
  return (first + std::chrono::days{day - 1}).time_since_epoch().count();
}

inline int64_t SecondsFromCivil(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, month, day) * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 +
         second;
}

inline CivilTime CivilFromSeconds(int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds moment{std::chrono::seconds{seconds}};
  const sys_days date = floor<days>(moment);
  const year_month_day ymd{date};
  const hh_mm_ss<std::chrono::seconds> time{moment - date};
  return CivilTime{static_cast<int>(ymd.year()),
                   static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day())),
                   static_cast<int>(weekday{date}.c_encoding()),
                   static_cast<int>(time.hours().count()),
                   static_cast<int>(time.minutes().count()),
                   static_cast<int>(time.seconds().count())};
}

// The number of days of month (1..12) in year.
inline int DaysInMonth(int year, int month) {
  const std::chrono::year_month_day_last last{CarriedMonth(year, month) / std::chrono::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

// A real day of a real month, as a date written out must name.
inline bool IsCivilDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

inline int DayOfMonth(std::chrono::sys_days date) {
  return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day{date}.day()));
}

// Day of the month of the first weekday (0 = Sunday .. 6) in month (carried as above) of
// year, and of the last one.
inline int FirstWeekdayDay(int year, int month, int weekday) {
  const std::chrono::weekday w{static_cast<unsigned>(weekday)};
  return DayOfMonth(std::chrono::sys_days{CarriedMonth(year, month) / w[1]});
}

inline int LastWeekdayDay(int year, int month, int weekday) {
  const std::chrono::weekday w{static_cast<unsigned>(weekday)};
  return DayOfMonth(std::chrono::sys_days{CarriedMonth(year, month) / w[std::chrono::last]});
}

}  // namespace calendar
