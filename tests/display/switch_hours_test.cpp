// Clocks with switch hours, run through the paint and the timer refresh on a PC on GMT, show
// their zone's real wall time around every daylight-saving switch: a second before it, at it
// and a second after it, and on the 30-second ticks of the minutes around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "clocks/clock_record.h"
#include "display/refresh_cycle.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "resources/resources.h"

namespace {

struct ZoneClock {
  const char* zone;
  int storedHours;  // 12 + the standard offset
  DstRule start, end;
};

// The rules and hours the city list gives these zones.
const ZoneClock kClocks[] = {
    {"Europe/Paris", 13, {3, 0, 5, 1, 2, 0}, {10, 0, 5, 1, 3, 0}},
    {"Europe/London", 12, {3, 0, 5, 1, 1, 0}, {10, 0, 5, 1, 2, 0}},
    {"America/New_York", 7, {3, 0, 2, 1, 2, 0}, {11, 0, 1, 1, 2, 0}},
    {"Australia/Sydney", 22, {10, 0, 1, 1, 2, 0}, {4, 0, 1, 1, 3, 0}},
    {"America/Santiago", 8, {9, 0, 1, 1, 0, 0}, {4, 0, 1, 7, 0, 0}},  // end 24:00
    {"America/Havana", 7, {3, 0, 2, 1, 0, 0}, {11, 0, 1, 1, 1, 0}},
};
constexpr int kCount = sizeof kClocks / sizeof kClocks[0];

struct WallTime {
  int year, month, day, hour, minute, second;
  bool operator==(const WallTime&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WallTime& w) {
  char text[32];
  snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", w.year, w.month, w.day, w.hour,
           w.minute, w.second);
  return out << text;
}

// The C library's zone setting for a scope, restored afterwards.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    const char* old = getenv("TZ");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    if (hadOld_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool hadOld_;
  std::string old_;
};

WallTime RealWallTime(const char* zone, time_t utc) {
  ZoneScope scope(zone);
  struct tm tm;
  localtime_r(&utc, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

long OffsetAt(time_t utc) {
  struct tm tm;
  localtime_r(&utc, &tm);
  return tm.tm_gmtoff;
}

// The moments of 2026-27 at which the zone's offset changes, to the second.
std::vector<time_t> SwitchesOf(const char* zone) {
  ZoneScope scope(zone);
  std::vector<time_t> switches;
  const time_t from = MakeTimeValue(2026, 1, 1, 0, 0, 0);
  const time_t to = MakeTimeValue(2028, 1, 1, 0, 0, 0);
  for (time_t t = from; t < to; t += 3600) {
    if (OffsetAt(t) == OffsetAt(t + 3600)) continue;
    time_t lo = t, hi = t + 3600;  // old offset at lo, new at hi
    while (hi - lo > 1) {
      const time_t mid = lo + (hi - lo) / 2;
      (OffsetAt(mid) == OffsetAt(lo) ? lo : hi) = mid;
    }
    switches.push_back(hi);
  }
  return switches;
}

WallTime Shown(const ClockRecord& record) {
  const ClockDate d = BreakDownTimeValue(record.timeValue);
  return {d.year, d.month + 1, d.day, record.hour, record.minute, record.second};
}

class SwitchHours : public testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(savedTable_, clockTable, sizeof clockTable);
    savedCount_ = clockCount;
    RegisterResources(&worldBitmapResources);
    SetMessageBoxHook(AutoMessageBoxRecorder);
    clockTable[LOCAL_SLOT] = ClockRecord("Local", 12, 0);
    for (int i = 0; i < kCount; ++i) {
      ClockRecord& r = clockTable[i + 1];
      r = ClockRecord(kClocks[i].zone, kClocks[i].storedHours, 0);
      r.dstStart = kClocks[i].start;
      r.dstEnd = kClocks[i].end;
    }
    clockCount = kCount + 1;
    dc_ = CreateOffscreenDC(kClient.right, kClient.bottom);
  }
  void TearDown() override {
    DeleteDC(dc_);
    std::memcpy(clockTable, savedTable_, sizeof clockTable);
    clockCount = savedCount_;
    ClearLocalTimeOverride();
    SetMessageBoxHook(nullptr);
    AutoClearMessageBoxes();
  }

  void ExpectRealTime(time_t utc) {
    for (int i = 0; i < kCount; ++i) {
      EXPECT_EQ(Shown(clockTable[i + 1]), RealWallTime(kClocks[i].zone, utc))
          << kClocks[i].zone << " at " << WallTime(RealWallTime("UTC", utc)) << " UTC";
    }
  }

  static constexpr RECT kClient = {0, 0, 420, 280};
  HDC dc_ = nullptr;

 private:
  ClockRecord savedTable_[CLOCK_SLOTS];
  int16_t savedCount_ = 0;
};

// The clocks run from New Year 2026 on, the timer jumping from one switch to the next: a few
// minutes before it the ticks come every 30 seconds, and at the switch a second apart.
TEST_F(SwitchHours, EveryClockShowsTheRealWallTimeAroundEverySwitchOf2026And2027) {
  std::vector<time_t> switches;
  for (const ZoneClock& zone : kClocks) {
    const std::vector<time_t> own = SwitchesOf(zone.zone);
    EXPECT_EQ(own.size(), 4u) << zone.zone;
    switches.insert(switches.end(), own.begin(), own.end());
  }
  std::sort(switches.begin(), switches.end());
  switches.erase(std::unique(switches.begin(), switches.end()), switches.end());

  SetLocalTimeOverride(MakeTimeValue(2026, 1, 1, 0, 0, 0));
  PaintClocks(ProgramWall(), dc_, kClient, nullptr);
  for (time_t at : switches) {
    SCOPED_TRACE(testing::Message() << "switch at " << RealWallTime("UTC", at) << " UTC");
    std::vector<time_t> ticks;
    for (time_t t = at - 300; t < at; t += 30) ticks.push_back(t);
    ticks.insert(ticks.end(), {at - 1, at, at + 1});
    for (time_t t = at + 30; t <= at + 300; t += 30) ticks.push_back(t);
    for (time_t t : ticks) {
      SetLocalTimeOverride(static_cast<DWORD>(t));
      RefreshClocks(ProgramWall(), dc_, nullptr);
      ExpectRealTime(t);
    }
  }
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

}  // namespace
