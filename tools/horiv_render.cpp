// horiv-render: loads a configuration as the program's start-up does, sets the PC clock,
// lays the clocks out for a client size and performs one paint's computations, then
// reports the result.
//   horiv-render --list [--at 'YYYY-MM-DD HH:MM:SS'] [--size WxH] [CONFIG]
// --list prints one tab-separated line per cell: cell, slot, city, HH:MM:SS, the clock's own
// date YYYY-MM-DD, night 0/1, dst 0/1, left,top,right,bottom. Message boxes go to standard
// error as "caption: text"; a start-up that fails exits 1, a bad command line 2.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clocks/clock_record.h"
#include "config/startup_load.h"
#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

struct RenderOptions {
  bool list = false;
  const char* at = nullptr;  // the PC's local date and time; default: the system clock
  int width = 0;             // client size; 0: the configuration's window rectangle
  int height = 0;
  const char* config = nullptr;
};

int Usage(const char* problem) {
  if (problem != nullptr) fprintf(stderr, "horiv-render: %s\n", problem);
  fprintf(stderr,
          "usage: horiv-render --list [--at 'YYYY-MM-DD HH:MM:SS'] [--size WxH] [CONFIG]\n");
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

// Returns 0, or the exit code of a bad command line.
int ParseOptions(int argc, char** argv, RenderOptions* options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (strcmp(arg, "--list") == 0) {
      options->list = true;
    } else if (strcmp(arg, "--at") == 0) {
      if (!hasValue) return Usage("--at needs a date and time");
      options->at = argv[++i];
    } else if (strcmp(arg, "--size") == 0) {
      if (!hasValue || !ParseSize(argv[i + 1], &options->width, &options->height)) {
        return Usage("--size needs WIDTHxHEIGHT");
      }
      ++i;
    } else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
      Usage(nullptr);
      exit(0);
    } else if (arg[0] == '-' && arg[1] != '\0') {
      return Usage((std::string("unknown option ") + arg).c_str());
    } else if (options->config == nullptr) {
      options->config = arg;
    } else {
      return Usage("only one configuration file may be named");
    }
  }
  if (!options->list) return Usage("nothing to do: give --list");
  return 0;
}

int PrintMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
  fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "", text != nullptr ? text : "");
  return IDOK;
}

// The computations of one paint, in the paint's order, without drawing.
void ComputePaint(RECT client) {
  LayoutClockCells(clockTable, clockCount, client);
  EvaluateDst(clockTable[LOCAL_SLOT]);
  ReadLocalClock(clockTable[LOCAL_SLOT]);
  RebuildGmtClock(clockTable);
  for (int i = 1; i < clockCount; ++i) {
    EvaluateDst(clockTable[i]);
    ComputeClockTime(clockTable[i], clockTable[LOCAL_SLOT]);
  }
}

void PrintListing() {
  for (int cell = 0; cell < clockCount; ++cell) {
    const ClockRecord& r = clockTable[cell == 0 ? GMT_SLOT : cell];
    char city[CITY_NAME_SIZE + 1];
    CopyMemberString(city, sizeof(city), r.cityName, sizeof(r.cityName));
    const ClockDate date = BreakDownTimeValue(r.timeValue);
    printf("%d\t%d\t%s\t%02d:%02d:%02d\t%04d-%02d-%02d\t%d\t%d\t%d,%d,%d,%d\n", cell,
           cell == 0 ? GMT_SLOT : cell, city, r.hour, r.minute, r.second, date.year,
           date.month + 1, date.day, r.isNight != 0 ? 1 : 0, r.dstActive != 0 ? 1 : 0,
           r.rect.left, r.rect.top, r.rect.right, r.rect.bottom);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RenderOptions options;
  if (const int bad = ParseOptions(argc, argv, &options)) return bad;
  SetMessageBoxHook(PrintMessageBox);

  // The PC clock stands still at one reading for the whole run.
  if (options.at != nullptr) {
    DWORD seconds = 0;
    if (!ParseLocalTimeText(options.at, &seconds)) {
      return Usage("--at needs 'YYYY-MM-DD HH:MM:SS' between 1970 and 2106");
    }
    SetLocalTimeOverride(seconds);
  } else {
    SetLocalTimeOverride(GetLocalTimeSeconds());
  }

  if (!LoadStartupConfiguration(options.config != nullptr ? options.config : "")) return 1;

  RECT client = {0, 0, 0, 0};
  if (options.width > 0) {
    client.right = static_cast<int16_t>(options.width);
    client.bottom = static_cast<int16_t>(options.height);
  } else {
    client.right = static_cast<int16_t>(windowRect.right - windowRect.left);
    client.bottom = static_cast<int16_t>(windowRect.bottom - windowRect.top);
  }
  ComputePaint(client);
  if (options.list) PrintListing();
  return fflush(stdout) == 0 ? 0 : 1;
}
