// A clock table and a city list of the test's own, and helpers that read a dialog's controls
// while a script drives it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "clocks/clock_record.h"
#include "clocks/clock_zone.h"
#include "config/search_path.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "resources/resources.h"

inline std::string ControlText(HWND dialog, int id) {
  char text[300] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

inline int Selected(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0));
}

// The eight rule lists in rule byte order: start month, day, week, weekday, then the end.
inline std::vector<int> RuleSelections(HWND dialog) {
  std::vector<int> positions;
  for (int id : {262, 263, 266, 267, 268, 269, 270, 271}) positions.push_back(Selected(dialog, id));
  return positions;
}

inline std::vector<int> RuleBytes(const ClockRecord& r) {
  return {r.dstStart.month, r.dstStart.day, r.dstStart.week, r.dstStart.weekday,
          r.dstEnd.month,   r.dstEnd.day,   r.dstEnd.week,   r.dstEnd.weekday};
}

inline void SetRules(ClockRecord& r, std::vector<int> b) {
  r.dstStart.month = static_cast<int8_t>(b[0]);
  r.dstStart.day = static_cast<int8_t>(b[1]);
  r.dstStart.week = static_cast<int8_t>(b[2]);
  r.dstStart.weekday = static_cast<int8_t>(b[3]);
  r.dstEnd.month = static_cast<int8_t>(b[4]);
  r.dstEnd.day = static_cast<int8_t>(b[5]);
  r.dstEnd.week = static_cast<int8_t>(b[6]);
  r.dstEnd.weekday = static_cast<int8_t>(b[7]);
}

// The switch hour lists, start then end: positions and the texts shown.
inline std::vector<int> HourSelections(HWND dialog) {
  return {Selected(dialog, 272), Selected(dialog, 273)};
}
inline std::vector<std::string> HourTexts(HWND dialog) {
  return {ControlText(dialog, 272), ControlText(dialog, 273)};
}

inline std::vector<int> Hours(const ClockRecord& r) { return {r.dstStart.hour, r.dstEnd.hour}; }

inline std::vector<int> Offset(const ClockRecord& r) {
  return {r.gmtOffsetHours, r.gmtOffsetMinutes};
}

// A long line whose second piece holds the comma: its entry is 11 'x', with the line's values.
inline const std::string kLongEntry(11, 'x');

inline const char* kTestCityList =
    "# Test cities\n"
    "Berlin,+1:00,3,0,5,1,10,0,4,1\n"
    "Kolkata,+5:30,0,0,0,0,0,0,0,0\n"
    "Sydney,10:00,10,0,1,1,4,0,1,7\n"
    "Rome   ,+1:00,3,0,5,1,10,0,4,1\n"
    "Odd,+2:00,13,40,6,9,3,0,5,1\n";

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearResources();
    RegisterResources(&cityDialogResources);
    // Short names: the profile's directory values are read up to 99 characters.
    static int counter = 0;
    const std::string name = "dlg" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    const char* tmp = getenv("HORIV_TEST_TMP");
    dir_ = std::string(tmp ? tmp : "/tmp") + "/" + name;
    if (dir_.size() > 80) dir_ = "/tmp/" + name;
    mkdir(dir_.c_str(), 0700);
    std::string ini = dir_ + "/win.ini";
    WriteFile(ini, "[HORIVAN]\nUser Configuration Directory=" + dir_ +
                       "\nGlobal Configuration Directory=" + dir_ + "/none\n");
    setenv("HORIVAN_WININI", ini.c_str(), 1);
    SetMemberString(startDirectory, sizeof startDirectory, (dir_ + "/none").c_str());
    WriteCityList(std::string(kTestCityList) + std::string(260, 'x') + ",+1:00\n");
    for (ClockRecord& slot : clockTable) slot = ClockRecord();
    UnbindAllClocks();
    SetCityAndOffset(clockTable[GMT_SLOT], "GMT", 12, 0);
    clockCount = 3;
    selectedClock = 1;
    configModified = 0;
    blocks_ = GetLiveMemoryBlockCount();
  }

  void TearDown() override {
    EXPECT_TRUE(AutoUnfinishedDialogs().empty());
    EXPECT_EQ(AutoPendingDialogScripts(), 0);
    EXPECT_EQ(GetLiveMemoryBlockCount(), blocks_);  // the city text is freed on every way out
    AutomationReset();
    SetAllocationFailureAfter(-1);
    unsetenv("HORIVAN_WININI");
    chmod(ListPath().c_str(), 0600);
    unlink(ListPath().c_str());
    unlink((dir_ + "/win.ini").c_str());
    rmdir(dir_.c_str());
    ClearResources();
  }

  std::string ListPath() const { return dir_ + "/cityname.txt"; }
  void WriteCityList(const std::string& content) { WriteFile(ListPath(), content); }

  static void WriteFile(const std::string& path, const std::string& content) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(content.data(), 1, content.size(), f);
    fclose(f);
  }

  std::string dir_;
  int blocks_ = 0;
};
