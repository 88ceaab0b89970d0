#include "tests/app/app_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "clocks/clock_zone.h"
#include "config/config_file.h"
#include "config/search_path.h"
#include "resources/resources.h"

namespace {

void Put16(std::vector<uint8_t>& out, size_t at, int16_t v) {
  out[at] = static_cast<uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

ClockRecord MakeClock(const char* name, int hours, int minutes, uint16_t style) {
  ClockRecord r(name, hours, minutes);
  r.style = style;
  return r;
}

std::vector<uint8_t> ConfigBytes(const std::vector<ClockRecord>& records, RECT rect,
                                 const char* magic, uint8_t textFill) {
  std::vector<uint8_t> out(308 + 228 * records.size(), 0);
  memcpy(out.data(), magic, 10);
  for (int i = 0; i < 16; ++i) out[10 + i] = static_cast<uint8_t>(0xA0 + i);
  Put16(out, 26, rect.left);
  Put16(out, 28, rect.top);
  Put16(out, 30, rect.right);
  Put16(out, 32, rect.bottom);
  for (int i = 0; i < 256; ++i) out[50 + i] = textFill;
  Put16(out, 306, static_cast<int16_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) memcpy(&out[308 + 228 * i], &records[i], 228);
  return out;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
}

void WriteBitmapFile(const std::string& path) {
  std::vector<uint8_t> bmp(70, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, 70);
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);  // width
  put32(22, 2);  // height
  bmp[26] = 1;   // planes
  bmp[28] = 24;  // bits per pixel
  put32(34, 16);
  for (size_t i = 54; i < 70; ++i) bmp[i] = static_cast<uint8_t>(i * 37);
  WriteBytes(path, bmp);
}

void AppTest::ResetProgramState() {
  for (ClockRecord& r : clockTable) r = ClockRecord();
  UnbindAllClocks();
  clockCount = 0;
  selectedClock = 0;
  selectionOn = 0;
  configModified = 0;
  configError = 0;
  memset(&configHeaderBlock, 0, sizeof configHeaderBlock);
  memset(configTextBlock, 0, sizeof configTextBlock);
  memset(startDirectory, 0, sizeof startDirectory);
  mainWindow = nullptr;
  appInstance = nullptr;
  memset(className, 0, sizeof className);
}

void AppTest::SetUp() {
  // Short names: the profile's directory values are read up to 99 characters.
  static int counter = 0;
  const std::string name = "app" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  const char* base = getenv("HORIV_TEST_TMP");
  dir_ = std::string(base ? base : "/tmp") + "/" + name;
  if (dir_.size() > 80) dir_ = "/tmp/" + name;
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  SetUserDirectory(dir_);
  WriteBitmapFile(dir_ + "/stars.bmp");
  ASSERT_EQ(chdir(dir_.c_str()), 0);

  ResetProgramState();
  RegisterProgramResources();
  AutomationReset();
  SetMessageBoxHook(AutoMessageBoxRecorder);
  SetLocalTimeOverride(MakeTimeValue(2026, 6, 21, 10, 15, 42));
}

void AppTest::TearDown() {
  if (WindowOpen()) DestroyWindow(mainWindow);
  AutoPumpMessages();
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  mainWindow = nullptr;
  AutomationReset();
  ClearLocalTimeOverride();
  // A failed test leaves its files for a look.
  if (!HasFailure()) std::filesystem::remove_all(dir_);
}

void AppTest::SetUserDirectory(const std::string& dir) {
  const std::string ini = dir_ + "/win.ini";
  std::ofstream f(ini, std::ios::trunc);
  f << "[HORIVAN]\nUser Configuration Directory=" << dir << "\n";
  f.close();
  setenv("HORIVAN_WININI", ini.c_str(), 1);
}

void AppTest::WriteDefaultConfig(const std::vector<ClockRecord>& records, RECT rect) {
  WriteBytes(PathIn("clocks.dat"), ConfigBytes(records, rect));
}

BOOL AppTest::Start(const char* commandLine, HINSTANCE previous) {
  const BOOL started =
      StartApplication(HandleFromValue<HINSTANCE>(1), previous, commandLine, SW_SHOWNORMAL);
  Pump();
  return started;
}

void AppTest::StartOnFourClocks() {
  WriteDefaultConfig(
      {MakeClock("Local", 12, 0, STYLE_ANALOG), MakeClock("Paris", 13, 0, STYLE_ANALOG),
       MakeClock("Tokyo", 21, 0, STYLE_DIGITAL | STYLE_24H), MakeClock("Lima", 7, 0, STYLE_ANALOG)},
      startRect_);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(WindowOpen());
}

void AppTest::ClickCell(int slot) {
  const RECT& r = clockTable[slot].rect;
  SendMessage(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON,
              MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  Pump();
}

std::vector<std::string> AppTest::BoxTexts() const {
  std::vector<std::string> texts;
  for (const AUTO_MESSAGEBOX& box : AutoMessageBoxes()) texts.push_back(box.text);
  return texts;
}

bool AppTest::PutStandInHoriv(const std::string& record) {
  const std::string fake = ExecutableDirectory() + "/horiv";
  if (access(fake.c_str(), F_OK) == 0) return false;
  {
    // Written aside and moved into place, so the test never reads half a record.
    std::ofstream script(fake);
    script << "#!/bin/sh\n{ " << record << "; } > \"$HORIV_FAKE_OUT.tmp\"\n"
           << "mv \"$HORIV_FAKE_OUT.tmp\" \"$HORIV_FAKE_OUT\"\n";
  }
  chmod(fake.c_str(), 0755);
  return true;
}

std::string AppTest::NewThroughStandIn(const std::string& path) {
  const std::string out = PathIn("stand-in.txt");
  setenv("HORIV_FAKE_OUT", out.c_str(), 1);
  AutoScriptDialog("filedlg", {AutoType(1152, path.c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_NEW);
  for (int i = 0; i < 100 && access(out.c_str(), F_OK) != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  unlink((ExecutableDirectory() + "/horiv").c_str());
  unsetenv("HORIV_FAKE_OUT");
  std::ifstream in(out);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
