#include <gtest/gtest.h>

#include <ctime>

#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

TEST(LocalClock, OverrideStandsStillAndAdvances) {
  DWORD t = 0;
  ASSERT_TRUE(ParseLocalTimeText("2026-06-21 10:15:42", &t));
  SetLocalTimeOverride(t);
  SYSTEMTIME st;
  GetLocalTime(&st);
  EXPECT_EQ(st.wYear, 2026);
  EXPECT_EQ(st.wMonth, 6);
  EXPECT_EQ(st.wDay, 21);
  EXPECT_EQ(st.wDayOfWeek, 0);  // a Sunday
  EXPECT_EQ(st.wHour, 10);
  EXPECT_EQ(st.wMinute, 15);
  EXPECT_EQ(st.wSecond, 42);
  EXPECT_EQ(GetLocalTimeSeconds(), t);
  AdvanceLocalTimeOverride(30);
  AdvanceLocalTimeOverride(14 * 3600);
  GetLocalTime(&st);
  EXPECT_EQ(st.wDay, 22);
  EXPECT_EQ(st.wHour, 0);
  EXPECT_EQ(st.wMinute, 16);
  EXPECT_EQ(st.wSecond, 12);
  ClearLocalTimeOverride();
}

TEST(LocalClock, SystemClockIsTheLocalWallTime) {
  ClearLocalTimeOverride();
  const time_t now = time(nullptr);
  struct tm local = {};
  localtime_r(&now, &local);
  const long long expected = static_cast<long long>(timegm(&local));
  EXPECT_NEAR(static_cast<double>(GetLocalTimeSeconds()), static_cast<double>(expected), 2.0);
}

TEST(LocalClock, ParseLocalTimeText) {
  struct Case {
    const char* text;
    bool ok;
    DWORD seconds;
  } cases[] = {
      {"1970-01-01 00:00:00", true, 0},
      {"2038-01-19 03:14:08", true, 0x80000000u},
      {"2106-02-07 06:28:15", true, 0xFFFFFFFFu},
      {"2106-02-07 06:28:16", false, 0},
      {"1969-12-31 23:59:59", false, 0},
      {"2026-02-29 10:00:00", false, 0},
      {"2024-02-29 10:00:00", true, 1709200800u},
      {"2026-06-21 24:00:00", false, 0},
      {"2026-06-21 10:15", false, 0},
      {"2026-06-21 10:15:42 extra", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    DWORD t = 12345;
    EXPECT_EQ(ParseLocalTimeText(c.text, &t) != FALSE, c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(t, c.seconds) << c.text;
    }
  }
}

}  // namespace
