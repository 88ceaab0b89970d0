// horiv-render: loads a configuration as the program's start-up does, sets the PC clock,
// runs the program's paint on an offscreen surface of the client size, then reports the
// result.
//   horiv-render [--list] [--png FILE] [--at 'YYYY-MM-DD HH:MM:SS'] [--size WxH]
//                [--ticks N [--step S]] [--select CELL] [--] [CONFIG]
// --list prints one tab-separated line per cell: cell, slot, city (UTF-8), HH:MM:SS, the
// clock's own date YYYY-MM-DD, night 0/1, dst 0/1, left,top,right,bottom, the zone or "-",
// and for a clock by the sun the day's sunrise and sunset HH:MM ("--:--" for none). --png
// writes the picture. --ticks runs N timer refreshes after the paint, the PC clock moved on
// S seconds (default 30) before each; --list and --png then report the state after the last
// one.
// --select turns the selection mark on for a cell (0 is the GMT clock); "--" ends the
// options. An option's value never begins with '-' (but for a negative number), so a missing
// value does not take the next argument. --png replaces only a PNG picture or an empty file:
// anything else of that name is left as it was. Message boxes go to standard error as
// "caption: text" (UTF-8) and are answered with OK; a start-up that fails exits 1, a bad
// command line 2, a picture that cannot be written 3.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "app/app_state.h"
#include "clocks/clock_record.h"
#include "clocks/clock_sun.h"
#include "clocks/clock_zone.h"
#include "config/config_file.h"
#include "config/startup_load.h"
#include "dialogs/system_zone.h"
#include "display/picture_faults.h"
#include "display/refresh_cycle.h"
#include "platform/program_text.h"
#include "platform/translation.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "platform/win_toolkit.h"
#include "resources/resources.h"

namespace {

struct RenderOptions {
  bool list = false;
  const char* at = nullptr;  // the PC's local date and time; default: the system clock
  int width = 0;             // client size; 0: the configuration's window rectangle
  int height = 0;
  const char* config = nullptr;
  const char* png = nullptr;
  long ticks = 0;
  long step = 30;
  long select = -1;  // a cell, or -1 for no selection mark
};

int Usage(const char* problem) {
  if (problem != nullptr) fprintf(stderr, "horiv-render: %s\n", TranslateText(problem));
  fputs(TranslateText(
            "usage: horiv-render [--list] [--png FILE] [--at 'YYYY-MM-DD HH:MM:SS'] [--size WxH]\n"
            "                    [--ticks N [--step S]] [--select CELL] [--] [CONFIG]\n"),
        stderr);
  return 2;
}

bool ParseSize(const char* text, int* width, int* height) {
  char* end = nullptr;
  const long w = strtol(text, &end, 10);
  if (end == text || (*end != 'x' && *end != 'X')) return false;
  const char* hText = end + 1;
  const long h = strtol(hText, &end, 10);
  if (end == hText || *end != '\0' || w < 1 || h < 1 || w > 32767 || h > 32767) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

// A whole number in min..max, nothing after it.
bool ParseNumber(const char* text, long min, long max, long* out) {
  char* end = nullptr;
  const long value = strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < min || value > max) return false;
  *out = value;
  return true;
}

// The argument after an option as its value: present and not itself an option, so that
// "--png --list clocks.dat" cannot make the configuration the picture's name.
bool HasValue(int argc, char** argv, int i) {
  if (i + 1 >= argc) return false;
  const char* next = argv[i + 1];
  return next[0] != '-' || isdigit(static_cast<unsigned char>(next[1]));
}

// Returns 0, or the exit code of a bad command line.
int ParseOptions(int argc, char** argv, RenderOptions* options) {
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const bool hasValue = HasValue(argc, argv, i);
    if (optionsEnd || arg[0] != '-' || arg[1] == '\0') {
      if (options->config != nullptr) return Usage("only one configuration file may be named");
      options->config = arg;
    } else if (strcmp(arg, "--") == 0) {
      optionsEnd = true;
    } else if (strcmp(arg, "--list") == 0) {
      options->list = true;
    } else if (strcmp(arg, "--at") == 0) {
      if (!hasValue) return Usage("--at needs a date and time");
      options->at = argv[++i];
    } else if (strcmp(arg, "--size") == 0) {
      if (!hasValue || !ParseSize(argv[i + 1], &options->width, &options->height)) {
        return Usage("--size needs WIDTHxHEIGHT");
      }
      ++i;
    } else if (strcmp(arg, "--png") == 0) {
      if (!hasValue) return Usage("--png needs a file name");
      options->png = argv[++i];
    } else if (strcmp(arg, "--ticks") == 0) {
      if (!hasValue || !ParseNumber(argv[i + 1], 0, 1000000, &options->ticks)) {
        return Usage("--ticks needs a count from 0 to 1000000");
      }
      ++i;
    } else if (strcmp(arg, "--step") == 0) {
      if (!hasValue || !ParseNumber(argv[i + 1], -86400, 86400, &options->step)) {
        return Usage("--step needs seconds from -86400 to 86400");
      }
      ++i;
    } else if (strcmp(arg, "--select") == 0) {
      if (!hasValue || !ParseNumber(argv[i + 1], 0, MAX_CLOCKS - 1, &options->select)) {
        return Usage("--select needs a cell from 0 to 49");
      }
      ++i;
    } else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
      Usage(nullptr);
      exit(0);
    } else {
      return Usage(TranslateFormat("unknown option %s", {arg}).c_str());
    }
  }
  if (!options->list && options->png == nullptr) {
    return Usage("nothing to do: give --list or --png");
  }
  return 0;
}

// A picture may replace a PNG, an empty file or a device, never a file of other contents
// (a configuration named by mistake). False, with the message given, when it may not.
bool MayWritePicture(const char* path) {
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) return true;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  unsigned char head[8] = {};
  FILE* file = OpenRegularFile(path, "rb");
  const bool png = file != nullptr && fread(head, 1, sizeof head, file) == sizeof head &&
                   memcmp(head, kSignature, sizeof head) == 0;
  if (file != nullptr) fclose(file);
  if (!png) {
    fputs(
        TranslateFormat("horiv-render: %s exists and is not a PNG picture; not replaced\n", {path})
            .c_str(),
        stderr);
  }
  return png;
}

int PrintMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
  fprintf(stderr, "%s: %s\n", ProgramTextToUtf8(caption != nullptr ? caption : "").c_str(),
          ProgramTextToUtf8(text != nullptr ? text : "").c_str());
  return IDOK;
}

void PrintListing() {
  for (int cell = 0; cell < clockCount; ++cell) {
    const ClockRecord& r = clockTable[cell == 0 ? GMT_SLOT : cell];
    char city[CITY_NAME_SIZE + 1];
    CopyMemberString(city, sizeof(city), r.cityName, sizeof(r.cityName));
    const ClockDate date = BreakDownTimeValue(r.timeValue);
    const char* zone = cell == 0 ? nullptr : ClockZoneName(cell, clockTable[cell]);
    printf("%d\t%d\t%s\t%02d:%02d:%02d\t%04d-%02d-%02d\t%d\t%d\t%d,%d,%d,%d\t%s", cell,
           cell == 0 ? GMT_SLOT : cell, ProgramTextToUtf8(city).c_str(), r.hour, r.minute, r.second,
           date.year, date.month + 1, date.day, r.isNight != 0 ? 1 : 0, r.dstActive != 0 ? 1 : 0,
           r.rect.left, r.rect.top, r.rect.right, r.rect.bottom, zone != nullptr ? zone : "-");
    if (cell != 0 && FollowsSun(cell)) {
      char rise[6], set[6];
      FormatSunTimes(clockSuns[cell], rise, set);
      printf("\t%s\t%s", rise, set);
    }
    printf("\n");
  }
}

// Text drawing starts Qt, which warns on standard error when XDG_RUNTIME_DIR is unset and
// then uses /tmp/runtime-USER. The tool names that folder itself, so its standard error holds
// only the program's own messages.
void EnsureRuntimeDirectory() {
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return;
  const passwd* user = getpwuid(getuid());
  const std::string dir =
      std::string("/tmp/runtime-") + (user != nullptr ? user->pw_name : std::to_string(getuid()));
  mkdir(dir.c_str(), 0700);
  struct stat info;
  if (stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid()) {
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit fails the write that passes it, which the save reports; the signal
  // would end the program with nothing said.
  signal(SIGXFSZ, SIG_IGN);
  RegisterDesktopToolkit();
  RenderOptions options;
  if (const int bad = ParseOptions(argc, argv, &options)) return bad;
  if (options.png != nullptr && !MayWritePicture(options.png)) return 3;
  SetMessageBoxHook(PrintMessageBox);
  EnsureRuntimeDirectory();

  // The PC clock stands still at one reading, moved on only by the steps of --ticks.
  if (options.at != nullptr) {
    DWORD seconds = 0;
    if (!ParseLocalTimeText(options.at, &seconds)) {
      return Usage("--at needs 'YYYY-MM-DD HH:MM:SS' between 1970 and 2106");
    }
    SetLocalTimeOverride(seconds);
  } else {
    // The moment itself, so that a start inside the PC's repeated hour reads the right pass.
    SetUtcTimeOverride(static_cast<int64_t>(time(nullptr)));
  }

  BOOL ownConfig = FALSE;
  if (!LoadStartupConfiguration(ProgramWall(), options.config != nullptr ? options.config : "",
                                &ownConfig)) {
    return 1;
  }
  BindListedCities(clockTable, clockCount);
  if (!ownConfig) SetLocalClockToSystemZone(clockTable, SystemZoneSources());

  RECT client = {0, 0, 0, 0};
  if (options.width > 0) {
    client.right = static_cast<int16_t>(options.width);
    client.bottom = static_cast<int16_t>(options.height);
  } else {
    client.right = static_cast<int16_t>(windowRect.right - windowRect.left);
    client.bottom = static_cast<int16_t>(windowRect.bottom - windowRect.top);
  }
  if (options.select >= clockCount) {
    return Usage("--select names a cell the configuration does not have");
  }
  if (options.select >= 0) {
    selectedClock = static_cast<int16_t>(options.select == 0 ? GMT_SLOT : options.select);
    selectionOn = 1;
  }

  // The program's own paint and ticks, on a surface of the client size.
  RegisterProgramResources();
  HDC dc =
      CreateOffscreenDC(client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1);
  if (dc == nullptr) return Usage("the client size is too large for a picture");
  PaintClocks(ProgramWall(), dc, client, nullptr);
  ShowPictureFaults(nullptr);
  for (long i = 0; i < options.ticks; ++i) {
    AdvanceLocalTimeOverride(options.step);
    RefreshClocks(ProgramWall(), dc, nullptr);
    ShowPictureFaults(nullptr);
  }
  int status = 0;
  if (options.png != nullptr && WriteSurfacePng(GetDCSurface(dc), options.png) != PNG_OK) {
    fputs(TranslateFormat("horiv-render: cannot write %s\n", {options.png}).c_str(), stderr);
    status = 3;
  }
  DeleteDC(dc);
  if (options.list) PrintListing();
  if (fflush(stdout) != 0) return 1;
  return status;
}
