// A fixture that runs the program's start-up in this process on a configuration of its own,
// with message boxes and dialogs answered through the layer's automation hook.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/commands.h"
#include "app/win_main.h"
#include "clocks/clock_record.h"
#include "platform/win.h"
#include "platform/win_automation.h"

// A record for a fixture: name, stored offset and style.
ClockRecord MakeClock(const char* name, int hours, int minutes, uint16_t style);

// The bytes of a configuration file in the program's format.
std::vector<uint8_t> ConfigBytes(const std::vector<ClockRecord>& records, RECT rect,
                                 const char* magic = "CLOCKSV201", uint8_t textFill = 0);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);
// A small valid 24-bit bitmap file (a user picture).
void WriteBitmapFile(const std::string& path);

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The directory of this test: the profile's User Configuration Directory and the current
  // directory, so clocks.dat is read from and saved to it.
  const std::string& Dir() const { return dir_; }
  std::string PathIn(const std::string& name) const { return dir_ + "/" + name; }
  // Writes clocks.dat with these records and rectangle.
  void WriteDefaultConfig(const std::vector<ClockRecord>& records, RECT rect);
  // Points the User Configuration Directory somewhere else (for failing saves).
  void SetUserDirectory(const std::string& dir);

  BOOL Start(const char* commandLine = "", HINSTANCE previous = nullptr);
  // Starts on four clocks (analog GMT/local, analog, digital, analog) at 30,30-430,430.
  void StartOnFourClocks();
  void Pump() { AutoPumpMessages(); }
  void Command(WPARAM id) {
    SendMessage(mainWindow, WM_COMMAND, id, 0);
    Pump();
  }
  void ClickCell(int slot);
  BOOL WindowOpen() const { return mainWindow != nullptr && IsWindow(mainWindow); }
  std::vector<std::string> BoxTexts() const;
  // Puts a stand-in horiv beside this test program whose shell commands record what it was
  // started with; false when a horiv is there already (another test's).
  bool PutStandInHoriv(const std::string& record);
  // Runs File New on path through the file dialog and returns what the stand-in recorded
  // (empty when it did not run within five seconds); the stand-in is removed.
  std::string NewThroughStandIn(const std::string& path);

  RECT startRect_ = {30, 30, 430, 430};

 private:
  void ResetProgramState();
  std::string dir_;
};
