#include "config/zone_fallback.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/app_state.h"
#include "clocks/clock_zone.h"

namespace {

// A time-zone database compiled with zic from the source given, made the process's TZDIR
// for the test's life.
class CompiledTzdir {
 public:
  explicit CompiledTzdir(const char* source) {
    const char* tmp = getenv("HORIV_TEST_TMP");
    dir_ = std::string(tmp != nullptr ? tmp : "/tmp") + "/tzfallback-" + std::to_string(getpid());
    ok_ = mkdir(dir_.c_str(), 0700) == 0;
    {
      std::ofstream zi(dir_ + "/source.zi");
      zi << source;
    }
    const std::string command = "zic -d '" + dir_ + "' '" + dir_ + "/source.zi' 2>&1";
    ok_ = ok_ && system(command.c_str()) == 0;
    setenv("TZDIR", dir_.c_str(), 1);
    ReloadZoneDatabase();
  }
  ~CompiledTzdir() {
    unsetenv("TZDIR");
    ReloadZoneDatabase();
    const std::string command = "rm -rf '" + dir_ + "'";
    if (system(command.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir_;
  }
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  bool ok_ = false;
};

ClockRecord ParisAsListed() {
  ClockRecord paris("Paris", 13, 0);
  paris.dstStart = DstRule{3, 0, 5, 1, 2, 0};
  paris.dstEnd = DstRule{10, 0, 5, 1, 3, 0};
  paris.dstStart.reserved = 7;
  return paris;
}

}  // namespace

// Paris without summer time and a zone of 3:30 east: the bound clocks' bytes become the fit of
// the database they follow, a second fit changes nothing, an unbound clock keeps its rule.
TEST(ZoneFallback, BoundClocksTakeTheFitOfTheirZone) {
  CompiledTzdir tzdir(
      "Zone Europe/Paris 1:00 - CET\n"
      "Zone Test/Half 3:30 - +0330\n");
  ASSERT_TRUE(tzdir.ok());
  clockTable[1] = ParisAsListed();
  clockTable[2] = ParisAsListed();
  clockTable[3] = ClockRecord("Half", 12, 0);
  ASSERT_TRUE(BindClockZone(1, clockTable[1], "Europe/Paris"));
  ASSERT_TRUE(BindClockZone(3, clockTable[3], "Test/Half"));
  configModified = 0;

  RefitBoundClocks(clockTable, 2027);
  EXPECT_EQ(clockTable[1].gmtOffsetHours, 13);
  EXPECT_EQ(clockTable[1].gmtOffsetMinutes, 0);
  EXPECT_EQ(clockTable[1].dstStart.month, 0);
  EXPECT_EQ(clockTable[1].dstEnd.month, 0);
  EXPECT_EQ(clockTable[1].dstStart.reserved, 7);
  EXPECT_STREQ(ClockZoneName(1, clockTable[1]), "Europe/Paris");
  EXPECT_EQ(clockTable[3].gmtOffsetHours, 15);
  EXPECT_EQ(clockTable[3].gmtOffsetMinutes, 30);
  EXPECT_STREQ(ClockZoneName(3, clockTable[3]), "Test/Half");
  const ClockRecord unbound = ParisAsListed();
  EXPECT_EQ(memcmp(&clockTable[2], &unbound, sizeof unbound), 0);
  EXPECT_EQ(configModified, 0);

  EXPECT_FALSE(RefitBoundClock(clockTable, 1, 2027));
  EXPECT_FALSE(RefitBoundClock(clockTable, 3, 2027));
  EXPECT_FALSE(RefitBoundClock(clockTable, 2, 2027));
  UnbindAllClocks();
  for (int i = 1; i <= 3; ++i) clockTable[i] = ClockRecord();
}

// A clock whose bytes already are its zone's fit is left as it is, its weekday rule's
// computed day included.
TEST(ZoneFallback, AFittingRecordStaysByteForByte) {
  clockTable[1] = ParisAsListed();
  clockTable[1].dstStart.day = 28;  // the computed day of the last Sunday
  ASSERT_TRUE(BindClockZone(1, clockTable[1], "Europe/Paris"));
  const ClockRecord before = clockTable[1];
  EXPECT_FALSE(RefitBoundClock(clockTable, 1, 2027));
  EXPECT_EQ(memcmp(&clockTable[1], &before, sizeof before), 0);
  EXPECT_STREQ(ClockZoneName(1, clockTable[1]), "Europe/Paris");
  UnbindAllClocks();
  clockTable[1] = ClockRecord();
}
