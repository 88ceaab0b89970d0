// Clocks whose day and night follow the sun at their city, through the program's paint and
// timer refresh: the faces against published sunrise and sunset, the polar days, the record's
// own times a reader without places runs, and clocks at fixed times left as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "clocks/clock_record.h"
#include "clocks/clock_sun.h"
#include "clocks/clock_zone.h"
#include "display/refresh_cycle.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "resources/resources.h"

namespace {

constexpr RECT kClient = {0, 0, 300, 200};

ClockPlace Place(double latitude, double longitude, bool bySun) {
  return ClockPlace{1, static_cast<uint8_t>(bySun ? 1 : 0),
                    static_cast<int32_t>(latitude * kMicroDegrees),
                    static_cast<int32_t>(longitude * kMicroDegrees)};
}

// The local clock at GMT with no rule, so the PC's reading is the moment in UTC; slot 1 by
// the sun and slot 2 the same city at fixed times.
class SunDaylight : public testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(savedTable_, clockTable, sizeof clockTable);
    savedCount_ = clockCount;
    RegisterResources(&worldBitmapResources);
    for (ClockRecord& r : clockTable) r = ClockRecord();
    UnbindAllClocks();
    ClearAllClockSuns();
    clockTable[LOCAL_SLOT] = ClockRecord("Local", 12, 0);
    clockCount = 3;
    dc_ = CreateOffscreenDC(kClient.right, kClient.bottom);
  }
  void TearDown() override {
    DeleteDC(dc_);
    std::memcpy(clockTable, savedTable_, sizeof clockTable);
    clockCount = savedCount_;
    ClearAllClockSuns();
    ClearLocalTimeOverride();
  }

  void SetCity(const char* name, int hours, int minutes, double latitude, double longitude) {
    for (int slot : {1, 2}) {
      clockTable[slot] = ClockRecord(name, hours, minutes);
      SetClockPlace(slot, Place(latitude, longitude, slot == 1));
    }
  }
  void Paint(int64_t utc) {
    SetLocalTimeOverride(static_cast<DWORD>(utc));
    PaintClocks(ProgramWall(), dc_, kClient, nullptr);
  }
  void Tick(int seconds) {
    AdvanceLocalTimeOverride(seconds);
    RefreshClocks(ProgramWall(), dc_, nullptr);
  }

  HDC dc_ = nullptr;

 private:
  ClockRecord savedTable_[CLOCK_SLOTS];
  int16_t savedCount_ = 0;
};

int64_t Utc(int year, int month, int day, int hour, int minute) {
  return MakeTimeValue(year, month, day, hour, minute, 0);
}

// The night face a reader that knows no places shows for the record as it stands.
int16_t ReadersFace(ClockRecord record) {
  UpdateDayNight(record);
  return record.isNight;
}

TEST_F(SunDaylight, FacesFollowTheSunAtTheCityAndStayAtFixedTimesOtherwise) {
  struct Case {
    const char* city;
    int hours, minutes;  // the clock's offset, 12 for GMT
    double latitude, longitude;
    int64_t utc;
    int16_t bySun, atFixedTimes;  // night 1, day 0
    // A reader that runs the record's times alone shows the same face: but for the hour of
    // sunrise, which it tells only by the hour, and for the hour before midnight, which it
    // takes for the small hours of the next morning.
    bool reader;
  } cases[] = {
      // Past 23:00 in midsummer the sun is still up; it sets after midnight.
      {"Reykjavik", 12, 0, 64.1466, -21.9426, Utc(2027, 6, 21, 23, 30), 0, 1, false},
      // Near the equator it sets past 19:00 all year; 18:30 is still day.
      {"Singapore", 20, 0, 1.3521, 103.8198, Utc(2027, 6, 21, 10, 30), 0, 1, true},
      // Polar day: 02:00 is day.
      {"Longyearbyen", 14, 0, 78.2232, 15.6267, Utc(2027, 6, 21, 0, 0), 0, 1, true},
      // Polar night: noon is night.
      {"Longyearbyen", 13, 0, 78.2232, 15.6267, Utc(2027, 12, 21, 11, 0), 1, 0, true},
      {"McMurdo", 24, 0, -77.85, 166.67, Utc(2027, 6, 21, 0, 0), 1, 0, true},
      {"McMurdo", 25, 0, -77.85, 166.67, Utc(2027, 12, 21, 12, 0), 0, 1, true},
      {"Utqiagvik", 4, 0, 71.2906, -156.7886, Utc(2027, 12, 1, 21, 0), 1, 0, true},
      // The equinox: London's sun sets near 18:15 and rises near 06:03.
      {"London", 12, 0, 51.5074, -0.1278, Utc(2027, 3, 20, 18, 10), 0, 1, true},
      {"London", 12, 0, 51.5074, -0.1278, Utc(2027, 3, 20, 18, 25), 1, 1, true},
      {"London", 12, 0, 51.5074, -0.1278, Utc(2027, 3, 20, 6, 0), 1, 0, false},
      // The solstices south of the equator: Sydney's winter sunset is near 16:54.
      {"Sydney", 22, 0, -33.8688, 151.2093, Utc(2027, 6, 21, 7, 0), 1, 0, true},
      {"Sydney", 23, 0, -33.8688, 151.2093, Utc(2027, 12, 21, 8, 50), 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.utc));
    SetCity(c.city, c.hours, c.minutes, c.latitude, c.longitude);
    Paint(c.utc);
    EXPECT_EQ(clockTable[1].isNight, c.bySun);
    EXPECT_EQ(clockTable[2].isNight, c.atFixedTimes);
    // The record's own times give a reader without places the same face.
    if (c.reader) EXPECT_EQ(ReadersFace(clockTable[1]), c.bySun);
    Tick(30);
    EXPECT_EQ(clockTable[1].isNight, c.bySun);
  }
}

// The face turns at the first tick after the published minute, within a minute of it.
TEST_F(SunDaylight, TheFaceTurnsAtThePublishedMinuteThroughTheTicks) {
  struct Case {
    const char* city;
    int hours;
    double latitude, longitude;
    int64_t published;  // sunrise or sunset, UTC
    int16_t after;      // the face after it
  } cases[] = {
      {"Reykjavik", 12, 64.1466, -21.9426, Utc(2027, 6, 22, 0, 4), 1},
      {"Singapore", 20, 1.3521, 103.8198, Utc(2027, 6, 21, 11, 12), 1},
      {"London", 12, 51.5074, -0.1278, Utc(2027, 3, 20, 6, 3), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    SetCity(c.city, c.hours, 0, c.latitude, c.longitude);
    Paint(c.published - 5 * 60);
    ASSERT_NE(clockTable[1].isNight, c.after);
    int64_t turned = 0;
    for (int64_t at = c.published - 5 * 60; at < c.published + 5 * 60 && turned == 0; at += 30) {
      Tick(30);
      if (clockTable[1].isNight == c.after) turned = at + 30;
    }
    ASSERT_NE(turned, 0);
    EXPECT_LE(std::llabs(turned - c.published), 60);
    // A minute on, it holds.
    Tick(30);
    Tick(30);
    EXPECT_EQ(clockTable[1].isNight, c.after);
  }
}

// Across the days where polar day and polar night begin the face turns once at each sunrise
// and sunset, never back and forth, and rests on the polar day or night that follows.
TEST_F(SunDaylight, PolarDayAndNightBeginWithoutAFlicker) {
  struct Case {
    const char* city;
    int hours;
    double latitude, longitude;
    int64_t from;
    int16_t last;  // the face of the last day, all day
  } cases[] = {
      {"Longyearbyen", 14, 78.2232, 15.6267, Utc(2027, 4, 15, 0, 0), 0},
      {"Longyearbyen", 13, 78.2232, 15.6267, Utc(2027, 10, 22, 0, 0), 1},
      {"Utqiagvik", 4, 71.2906, -156.7886, Utc(2027, 5, 6, 0, 0), 0},
      {"Utqiagvik", 3, 71.2906, -156.7886, Utc(2027, 11, 14, 0, 0), 1},
  };
  constexpr int kDays = 8, kStep = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.from));
    SetCity(c.city, c.hours, 0, c.latitude, c.longitude);
    Paint(c.from);
    int16_t face = clockTable[1].isNight;
    std::vector<int64_t> turns;
    for (int64_t at = c.from + kStep; at < c.from + kDays * 86400; at += kStep) {
      Tick(kStep);
      if (clockTable[1].isNight == face) continue;
      face = clockTable[1].isNight;
      // A sunrise comes a day after the last one, however short the day between them.
      if (turns.size() >= 2) EXPECT_GT(at - turns[turns.size() - 2], 20 * 3600) << at;
      turns.push_back(at);
    }
    ASSERT_FALSE(turns.empty());
    const int64_t lastTurn = turns.back();
    EXPECT_EQ(face, c.last);
    EXPECT_LT(lastTurn, c.from + (kDays - 1) * 86400);
  }
}

// A clock at fixed times with a known place runs byte for byte as one that has none, and one
// taken off the sun goes back to the fixed times of a new clock.
TEST_F(SunDaylight, FixedTimesRunAsWithoutAPlace) {
  clockTable[1] = ClockRecord("Reykjavik", 12, 0);
  clockTable[2] = clockTable[1];
  SetClockPlace(1, Place(64.1466, -21.9426, false));
  Paint(Utc(2027, 6, 21, 17, 58));
  for (int i = 0; i < 10; ++i) Tick(30);
  ClockRecord a = clockTable[1], b = clockTable[2];
  a.rect = b.rect = RECT{};
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_EQ(std::string(clockTable[1].dayStart, TIME_TEXT_SIZE), "06:00");
  EXPECT_EQ(clockTable[1].isNight, 1);  // 18:03 at fixed times
}

}  // namespace
