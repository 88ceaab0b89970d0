// A private profile, start directory and folders for configuration tests, and helpers that
// make configuration files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clocks/clock_record.h"
#include "config/config_file.h"
#include "config/config_text.h"
#include "config/search_path.h"
#include "temp_dir.h"

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HORIVAN_WININI", dir_.File("win.ini").c_str(), 1);
    std::filesystem::create_directories(dir_.File("start"));
    std::filesystem::create_directories(dir_.File("user"));
    std::filesystem::create_directories(dir_.File("global"));
    SetMemberString(startDirectory, sizeof(startDirectory), dir_.File("start").c_str());
    configHeaderBlock = ConfigHeaderBlock{};
    memset(configTextBlock, 0, sizeof(configTextBlock));
    for (ClockRecord& r : table_) r = ClockRecord();
  }
  void TearDown() override {
    unsetenv("HORIVAN_WININI");
    startDirectory[0] = '\0';
    configHeaderBlock = ConfigHeaderBlock{};
    memset(configTextBlock, 0, sizeof(configTextBlock));
  }

  void Profile(const std::string& body) { dir_.Write("win.ini", "[HORIVAN]\n" + body); }
  void ProfileDirs(bool user, bool global) {
    std::string body;
    if (user) body += "User Configuration Directory=" + dir_.File("user") + "\n";
    if (global) body += "Global Configuration Directory=" + dir_.File("global") + "\n";
    Profile(body);
  }

  // A configuration file image from the text form.
 public:
  static std::string Image(const std::string& text) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(BuildConfigurationFromText(text, &bytes, &error)) << error;
    return std::string(bytes.begin(), bytes.end());
  }
  static std::string Records(int n, const char* magic = "CLOCKSV201", int count = -1) {
    std::string text = std::string("magic=") + magic + "\nwindowRect=10,20,650,500\n";
    if (count >= 0) text += "count=" + std::to_string(count) + "\n";
    for (int i = 0; i < n; ++i) {
      text +=
          "[record " + std::to_string(i) + "]\ncityName=City " + std::to_string(i) +
          "\nfontFace=Arial\nfontHeight=-20\nfontWeight=400\nfontItalic=1\nreserved2=0102030405\n";
    }
    return Image(text);
  }

  TempDir dir_;
  ClockRecord table_[CLOCK_SLOTS];
};
