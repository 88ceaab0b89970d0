#include "clocks/clock_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/app_state.h"
#include "config/config_file.h"

namespace {

TEST(ClockRecord, FreshSlotHoldsTheDefaultsAndZeroElsewhere) {
  ClockRecord expected("TEMPLATE", 0, 0);
  for (const ClockRecord& slot : {clockTable[0], clockTable[25], clockTable[50], ClockRecord()}) {
    EXPECT_EQ(0, memcmp(&slot, &expected, sizeof(ClockRecord)));
  }
  const ClockRecord& r = clockTable[1];
  EXPECT_EQ(r.style, 1);
  EXPECT_STREQ(r.cityName, "TEMPLATE");
  EXPECT_STREQ(r.bitmapPath, "stars.bmp");
  EXPECT_EQ(0, memcmp(r.dayStart, "06:0018:00", 10));  // no terminator between the two
  EXPECT_EQ(r.nightColor, 0x00400000u);
  EXPECT_EQ(r.dayColor, 0x00FF0000u);
  EXPECT_EQ(r.tickColor, 0x0000FF00u);
  EXPECT_EQ(r.pointerColor, 0x0000FFFFu);
  EXPECT_EQ(r.textColor, 0x00000080u);
  EXPECT_EQ(r.alarmColor, 0x000000FFu);

  // Every byte outside the members with a default is zero.
  ClockRecord cleared = r;
  memset(cleared.cityName, 0, sizeof(cleared.cityName));
  memset(cleared.bitmapPath, 0, sizeof(cleared.bitmapPath));
  memset(cleared.dayStart, 0, 10);
  cleared.style = 0;
  SetColors(cleared, 0, 0, 0, 0, 0, 0);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&cleared);
  for (size_t i = 0; i < sizeof(cleared); ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(ClockRecord, StoredOffsetsFromTheGmtBase) {
  const ClockRecord gmt("GMT", 12, 0);
  struct Case {
    int hours, minutes, storedHours, storedMinutes;
  } cases[] = {
      {-5, -30, 6, 30}, {5, 30, 17, 30}, {-12, -30, 0, -30}, {0, 0, 12, 0}, {14, 0, 26, 0}};
  for (const Case& c : cases) {
    ClockRecord r;
    SetCityFromBase(r, "City", gmt, c.hours, c.minutes);
    EXPECT_EQ(r.gmtOffsetHours, c.storedHours) << c.hours << ":" << c.minutes;
    EXPECT_EQ(r.gmtOffsetMinutes, c.storedMinutes) << c.hours << ":" << c.minutes;
    EXPECT_STREQ(r.cityName, "City");
  }
}

TEST(ClockRecord, GetCityAndOffsetGivesOneSign) {
  struct Case {
    int16_t hours, minutes, outHours, outMinutes;
  } cases[] = {{-1, 30, 0, -30}, {-1, -30, -1, -30}, {7, 0, 7, 0}, {-5, 45, -4, -15}};
  for (const Case& c : cases) {
    ClockRecord r;
    SetCityAndOffset(r, "X", c.hours, c.minutes);
    char name[CITY_NAME_SIZE];
    int16_t h = 99, m = 99;
    GetCityAndOffset(r, name, &h, &m);
    EXPECT_EQ(h, c.outHours);
    EXPECT_EQ(m, c.outMinutes);
    EXPECT_STREQ(name, "X");
  }
}

TEST(ClockRecord, NamesAreCutToFitTheirMember) {
  ClockRecord r;
  const std::string longName(100, 'A');
  const uint8_t before = reinterpret_cast<const uint8_t*>(&r)[offsetof(ClockRecord, rect)];
  SetCityAndOffset(r, longName.c_str(), 1, 2);
  EXPECT_EQ(strlen(r.cityName), 39u);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&r)[offsetof(ClockRecord, rect)], before);
  SetMemberString(r.bitmapPath, sizeof(r.bitmapPath), longName.c_str());
  EXPECT_EQ(strlen(r.bitmapPath), 67u);
  SetMemberString(r.fontFace, sizeof(r.fontFace), longName.c_str());
  EXPECT_EQ(strnlen(r.fontFace, sizeof(r.fontFace)), 31u);

  // A member without its terminator (as a file may hold it) is read to the member's end.
  memset(r.cityName, 'B', sizeof(r.cityName));
  char out[64];
  GetCityAndOffset(r, out, nullptr, nullptr);
  EXPECT_EQ(std::string(out), std::string(39, 'B'));
  CopyMemberString(out, sizeof(out), r.cityName, sizeof(r.cityName));
  EXPECT_EQ(std::string(out), std::string(40, 'B'));
}

TEST(ClockRecord, ColorsInTheirOrder) {
  ClockRecord r;
  SetColors(r, 1, 2, 3, 4, 5, 6);
  COLORREF c[6] = {};
  GetColors(r, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c[i], static_cast<COLORREF>(i + 1));
  EXPECT_EQ(r.nightColor, 1u);
  EXPECT_EQ(r.alarmColor, 6u);
}

TEST(ClockRecord, WindowRectIsInsideTheHeaderBlock) {
  windowRect = RECT{1, 2, 3, 4};
  const uint8_t* block = reinterpret_cast<const uint8_t*>(&configHeaderBlock);
  EXPECT_EQ(block[16], 1);
  EXPECT_EQ(block[18], 2);
  EXPECT_EQ(block[22], 4);
  windowRect = RECT{0, 0, 0, 0};
}

}  // namespace

namespace {

// A UTF-8 name that does not fit loses the whole character at the cut; a Windows-1252 name
// is cut at the byte, each byte being a character.
TEST(ClockRecord, NamesAreNeverCutInsideACharacter) {
  struct Case {
    std::string name;
    std::string stored;
  };
  const std::string a38(38, 'a');
  const std::string a37(37, 'a');
  const Case cases[] = {
      {a38 + "\xC3\xA3", a38},               // two-byte a-tilde at byte 39
      {a37 + "\xC3\xA3", a37 + "\xC3\xA3"},  // fits exactly
      {a37 + "\xE6\x9D\xB1", a37},           // three bytes from 38
      {std::string(13, 'x') + "\xE6\x9D\xB1\xE4\xBA\xAC" + std::string(30, 'y'),
       std::string(13, 'x') + "\xE6\x9D\xB1\xE4\xBA\xAC" + std::string(20, 'y')},
      {a38 + "\xE3\xE3", a38 + "\xE3"},  // Windows-1252
  };
  for (const Case& c : cases) {
    ClockRecord r;
    SetCityAndOffset(r, c.name.c_str(), 0, 0);
    EXPECT_EQ(std::string(r.cityName), c.stored) << c.name;
  }

  // A full member of UTF-8 without its terminator is handed out whole characters only.
  ClockRecord r;
  const std::string full = a38 + "\xC3\xA3";
  memcpy(r.cityName, full.data(), sizeof(r.cityName));
  char out[CITY_NAME_SIZE];
  GetCityAndOffset(r, out, nullptr, nullptr);
  EXPECT_EQ(std::string(out), a38);
}

}  // namespace
