#include "clocks/clock_record.h"

#include <cstring>
#include <string_view>

#include "platform/program_text.h"

ClockRecord::ClockRecord(const char* name, int hours, int minutes) {
  SetMemberString(bitmapPath, sizeof(bitmapPath), "stars.bmp");
  SetCityAndOffset(*this, name, hours, minutes);
}

// A UTF-8 name is cut before the character that does not fit, never inside it.
void CopyMemberString(char* out, size_t outSize, const char* member, size_t memberSize) {
  if (out == nullptr || outSize == 0) return;
  const std::string_view text(member, strnlen(member, memberSize));
  const size_t n = ProgramTextFit(text, outSize - 1);
  memcpy(out, text.data(), n);
  out[n] = '\0';
}

void SetMemberString(char* member, size_t memberSize, const char* text) {
  if (memberSize == 0) return;
  size_t n = 0;
  if (text != nullptr) {
    const std::string_view whole(text);
    n = ProgramTextFit(whole, memberSize - 1);
    memcpy(member, whole.data(), n);
  }
  member[n] = '\0';
}

void SetCityAndOffset(ClockRecord& record, const char* name, int hours, int minutes) {
  SetMemberString(record.cityName, sizeof(record.cityName), name);
  record.gmtOffsetHours = static_cast<int16_t>(hours);
  record.gmtOffsetMinutes = static_cast<int16_t>(minutes);
}

void SetCityFromBase(ClockRecord& record, const char* name, ClockRecord base, int hours,
                     int minutes) {
  SetMemberString(record.cityName, sizeof(record.cityName), name);
  const long total = base.gmtOffsetHours * 60L + base.gmtOffsetMinutes + hours * 60L + minutes;
  record.gmtOffsetHours = static_cast<int16_t>(total / 60);
  record.gmtOffsetMinutes = static_cast<int16_t>(total % 60);
}

void GetCityAndOffset(const ClockRecord& record, char* nameOut, int16_t* hoursOut,
                      int16_t* minutesOut) {
  CopyMemberString(nameOut, CITY_NAME_SIZE, record.cityName, sizeof(record.cityName));
  int hours = record.gmtOffsetHours;
  int minutes = record.gmtOffsetMinutes;
  // A pair such as (-1, 30) means -0:30: hand it out with one sign.
  if (hours < 0 && minutes > 0) {
    hours += 1;
    minutes -= 60;
  }
  if (hoursOut != nullptr) *hoursOut = static_cast<int16_t>(hours);
  if (minutesOut != nullptr) *minutesOut = static_cast<int16_t>(minutes);
}

void SetColors(ClockRecord& record, COLORREF night, COLORREF day, COLORREF tick, COLORREF pointer,
               COLORREF text, COLORREF alarm) {
  record.nightColor = night;
  record.dayColor = day;
  record.tickColor = tick;
  record.pointerColor = pointer;
  record.textColor = text;
  record.alarmColor = alarm;
}

void GetColors(const ClockRecord& record, COLORREF* night, COLORREF* day, COLORREF* tick,
               COLORREF* pointer, COLORREF* text, COLORREF* alarm) {
  if (night != nullptr) *night = record.nightColor;
  if (day != nullptr) *day = record.dayColor;
  if (tick != nullptr) *tick = record.tickColor;
  if (pointer != nullptr) *pointer = record.pointerColor;
  if (text != nullptr) *text = record.textColor;
  if (alarm != nullptr) *alarm = record.alarmColor;
}
