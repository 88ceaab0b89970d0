// The clock record, its operations and the wall of clocks the layers are handed.
// A ClockRecord is the same 228 bytes in memory and in a configuration file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win.h"

// Face kind (low byte of the style word) and hour mode (high byte).
#define STYLE_ANALOG 0x0001
#define STYLE_DIGITAL 0x0080  // the digital faces are 0x80 and up
#define STYLE_WORLD 0x0081    // digital on the built-in star-field picture
#define STYLE_BITMAP 0x0082   // digital on the picture file named by bitmapPath
#define STYLE_24H 0x0100
#define STYLE_12H 0x0200
#define STYLE_FACE_MASK 0x00FF
#define STYLE_HOURS_MASK 0xFF00

// Date line kinds.
#define DATE_NONE 0
#define DATE_MDY 5
#define DATE_WMDY 6

#define CLOCK_SLOTS 51  // slot 0 local clock, 1..49 city clocks, 50 GMT clock
#define MAX_CLOCKS 50
#define LOCAL_SLOT 0
#define GMT_SLOT 50

#define CITY_NAME_SIZE 40
#define BITMAP_PATH_SIZE 68
#define FONT_FACE_SIZE 32
#define TIME_TEXT_SIZE 5

#pragma pack(push, 1)
// month 0 = no rule; week 1..4, 5 = last; weekday 1 = Sunday .. 7 = Saturday.
// hour is the switch hour: a start rule begins daylight saving at hour:00 standard time, an
// end rule ends it at hour:00 daylight time; 0 (and anything outside 0..23) means the start
// of the start day and the end of the end day, as files from before switch hours hold.
// A plain aggregate: DstRule{} is the empty rule.
struct DstRule {
  int8_t month;
  int8_t day;
  int8_t week;
  int8_t weekday;
  int8_t hour;
  int8_t reserved;
};

struct ClockRecord {
  int16_t hour = 0;
  int16_t minute = 0;
  int16_t second = 0;
  int16_t gmtOffsetHours = 0;    // 12 + the zone's offset from GMT, hours part
  int16_t gmtOffsetMinutes = 0;  // minutes part, with the sign of the total
  int16_t isPm = 0;
  int16_t isNight = 0;
  uint16_t style = STYLE_ANALOG;
  DstRule dstStart = {};
  DstRule dstEnd = {};
  // The clock's local date and time as seconds since 1970 with no zone applied
  // (broken down as gmtime does), unsigned so that dates stay right until 2106.
  uint32_t timeValue = 0;
  uint8_t dateStyle = DATE_NONE;
  uint8_t reserved1[2] = {0, 0};
  int16_t fontHeight = 0;
  int16_t fontWeight = 0;
  uint8_t fontItalic = 0;
  char cityName[CITY_NAME_SIZE] = {};
  RECT rect = {0, 0, 0, 0};
  COLORREF nightColor = 0x00400000;
  COLORREF dayColor = 0x00FF0000;
  COLORREF tickColor = 0x0000FF00;
  COLORREF pointerColor = 0x0000FFFF;
  COLORREF textColor = 0x00000080;
  COLORREF alarmColor = 0x000000FF;
  char dayStart[TIME_TEXT_SIZE] = {'0', '6', ':', '0', '0'};    // no terminator
  char nightStart[TIME_TEXT_SIZE] = {'1', '8', ':', '0', '0'};  // no terminator
  uint8_t dstActive = 0;
  uint8_t reserved2[5] = {0, 0, 0, 0, 0};
  char bitmapPath[BITMAP_PATH_SIZE] = {};
  char fontFace[FONT_FACE_SIZE] = {};

  explicit ClockRecord(const char* name = "TEMPLATE", int hours = 0, int minutes = 0);
};

// The configuration file's 40-byte header block; windowRect lives inside it.
struct ConfigHeaderBlock {
  uint8_t reserved1[16];
  RECT windowRect;
  uint8_t reserved2[16];
};
#pragma pack(pop)

static_assert(sizeof(DstRule) == 6);
static_assert(offsetof(DstRule, month) == 0);
static_assert(offsetof(DstRule, day) == 1);
static_assert(offsetof(DstRule, week) == 2);
static_assert(offsetof(DstRule, weekday) == 3);
static_assert(offsetof(DstRule, hour) == 4);
static_assert(offsetof(DstRule, reserved) == 5);

static_assert(sizeof(ClockRecord) == 228);
static_assert(offsetof(ClockRecord, hour) == 0);
static_assert(offsetof(ClockRecord, minute) == 2);
static_assert(offsetof(ClockRecord, second) == 4);
static_assert(offsetof(ClockRecord, gmtOffsetHours) == 6);
static_assert(offsetof(ClockRecord, gmtOffsetMinutes) == 8);
static_assert(offsetof(ClockRecord, isPm) == 10);
static_assert(offsetof(ClockRecord, isNight) == 12);
static_assert(offsetof(ClockRecord, style) == 14);
static_assert(offsetof(ClockRecord, dstStart) == 16);
static_assert(offsetof(ClockRecord, dstEnd) == 22);
static_assert(offsetof(ClockRecord, timeValue) == 28);
static_assert(offsetof(ClockRecord, dateStyle) == 32);
static_assert(offsetof(ClockRecord, reserved1) == 33);
static_assert(offsetof(ClockRecord, fontHeight) == 35);
static_assert(offsetof(ClockRecord, fontWeight) == 37);
static_assert(offsetof(ClockRecord, fontItalic) == 39);
static_assert(offsetof(ClockRecord, cityName) == 40);
static_assert(offsetof(ClockRecord, rect) == 80);
static_assert(offsetof(ClockRecord, nightColor) == 88);
static_assert(offsetof(ClockRecord, dayColor) == 92);
static_assert(offsetof(ClockRecord, tickColor) == 96);
static_assert(offsetof(ClockRecord, pointerColor) == 100);
static_assert(offsetof(ClockRecord, textColor) == 104);
static_assert(offsetof(ClockRecord, alarmColor) == 108);
static_assert(offsetof(ClockRecord, dayStart) == 112);
static_assert(offsetof(ClockRecord, nightStart) == 117);
static_assert(offsetof(ClockRecord, dstActive) == 122);
static_assert(offsetof(ClockRecord, reserved2) == 123);
static_assert(offsetof(ClockRecord, bitmapPath) == 128);
static_assert(offsetof(ClockRecord, fontFace) == 196);

static_assert(sizeof(ConfigHeaderBlock) == 40);
static_assert(offsetof(ConfigHeaderBlock, windowRect) == 16);

#define CONFIG_TEXT_BLOCK_SIZE 256
#define START_DIRECTORY_SIZE 200

// The clocks of a wall as the program holds them (app/app_state.h), handed to the layers
// below it: they keep no clock table of their own.
struct ClockWall {
  ClockRecord* table;  // CLOCK_SLOTS records
  int16_t* count;      // the clocks in use: slots 0 (shown as the GMT cell) to count - 1
  int16_t* selected;   // the selected slot
  int16_t* markOn;     // 1 while the selection mark shows
};

// Record operations. Every name copied into a member is cut to fit with its terminator
// (39 bytes for cityName), never inside a character of a UTF-8 name; nothing is written past
// a member.
void SetCityAndOffset(ClockRecord& record, const char* name, int hours, int minutes);
void SetCityFromBase(ClockRecord& record, const char* name, ClockRecord base, int hours,
                     int minutes);
// nameOut receives at most CITY_NAME_SIZE bytes, terminated; any output may be null.
void GetCityAndOffset(const ClockRecord& record, char* nameOut, int16_t* hoursOut,
                      int16_t* minutesOut);
void SetColors(ClockRecord& record, COLORREF night, COLORREF day, COLORREF tick, COLORREF pointer,
               COLORREF text, COLORREF alarm);
void GetColors(const ClockRecord& record, COLORREF* night, COLORREF* day, COLORREF* tick,
               COLORREF* pointer, COLORREF* text, COLORREF* alarm);

// Copies up to size - 1 bytes of a possibly unterminated member into out, terminated, whole
// characters only (see ProgramTextFit).
// Every read of cityName, bitmapPath and fontFace goes through this or stops at the member end.
void CopyMemberString(char* out, size_t outSize, const char* member, size_t memberSize);
// Copies text into a member, cut to memberSize - 1 bytes of whole characters and terminated.
void SetMemberString(char* member, size_t memberSize, const char* text);

// Time of day (0 in range, 1 otherwise; outputs always written) and day/night.
int16_t ParseTimeOfDay(const char* text, int length, int16_t* hoursOut, int16_t* minutesOut,
                       int16_t* secondsOut);
void UpdateDayNight(ClockRecord& record);

// Daylight saving from the clock's own date and hour of its previous computation.
void EvaluateDst(ClockRecord& record);
// TRUE when the record's date and hour are the hour of the end day that is shown twice: in
// daylight time before the switch and in standard time after it (the day as EvaluateDst
// last computed it).
BOOL InRepeatedHour(const ClockRecord& record);
// The next switch of the clock's own rule after the time it shows: the start of daylight
// saving while it is off (forward), its end while it is on. wallBefore is the switch's wall
// time as the clock shows it just before. FALSE for an empty rule or one without that switch.
BOOL NextRuleSwitch(const ClockRecord& record, int64_t* wallBefore, BOOL* forward);

// Clock time: the local clock from the PC clock, every other clock from the local clock.
void ReadLocalClock(ClockRecord& record);
// The same for a reading of the PC clock already taken (local seconds since 1970).
void SetLocalReading(ClockRecord& record, uint32_t localSeconds);
void ComputeClockTime(ClockRecord& record, ClockRecord local);
// Makes slot 50 the GMT clock from slot 0 (name "GMT", offset 12:00, no rule) and computes it.
void RebuildGmtClock(ClockRecord* table);
// The same, its time computed from base rather than from slot 0.
void RebuildGmtClockFrom(ClockRecord* table, const ClockRecord& base);
// What unbound clocks are computed from when the local clock's offset at the moment shown is
// offsetSeconds east of GMT: the local clock's time under that plain offset.
ClockRecord PlainOffsetBase(const ClockRecord& local, int32_t offsetSeconds);
// The local clock's offset from GMT in seconds as its own offset and flag give it.
int32_t RecordOffsetSeconds(const ClockRecord& record);

// Calendar fields of a timeValue, broken down without a zone.
struct ClockDate {
  int year;     // e.g. 2026
  int month;    // 0 = January
  int day;      // 1..31
  int weekday;  // 0 = Sunday
  int hour;
  int minute;
  int second;
};
ClockDate BreakDownTimeValue(uint32_t timeValue);
// Seconds since 1970 of a date and time with no zone; month 1..12.
uint32_t MakeTimeValue(int year, int month, int day, int hour, int minute, int second);
