// The command line of horiv: options, the configuration path, and the snapshot that stands
// in for the window when there is no display.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/new_window_place.h"
#include "app/win_main.h"
#include "platform/translation.h"
#include "platform/win.h"
#include "platform/win_toolkit.h"
#include "resources/resources.h"

extern char** environ;

namespace {

void PrintUsage() {
  fputs(TranslateText("Usage: horiv [CONFIG]\n"
                      "Shows a wall of world clocks in a window. CONFIG is a configuration file "
                      "(*.dat)\n"
                      "whose clocks replace those of the default configuration clocks.dat.\n"
                      "\n"
                      "  --help     show this help and exit\n"
                      "  --version  show the version and exit\n"
                      "\n"
                      "Without a display, horiv writes a snapshot of the clocks as a PNG file "
                      "instead\n"
                      "and prints its path.\n"),
        stdout);
}

// A platform named in QT_QPA_PLATFORM (offscreen, for measurements) is taken as asked for. A
// variable set to nothing names no display.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// The executable's folder, or the current one when the system does not say.
std::string ProgramDirectory() {
  const std::string dir = ExecutableDirectory();
  return dir.empty() ? "." : dir;
}

// horiv-render beside an installed horiv, or in the build tree's tools folder.
std::string FindRenderer() {
  const std::string dir = ProgramDirectory();
  for (const std::string& candidate : {dir + "/horiv-render", dir + "/../tools/horiv-render"}) {
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// ${XDG_CACHE_HOME:-~/.cache}/horivan/snapshot.png: a folder of the user's own, so no one
// else can put a link where the picture is written.
std::string SnapshotPath() {
  std::string base;
  if (const char* cache = getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
    base = cache;
  } else if (const std::string home = HomeDirectory(); !home.empty()) {
    base = home + "/.cache";
  } else {
    return {};
  }
  mkdir(base.c_str(), 0700);
  const std::string dir = base + "/horivan";
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return dir + "/snapshot.png";
}

int WriteSnapshot(const std::string& config) {
  fputs(TranslateText("horiv: no display (DISPLAY and WAYLAND_DISPLAY are not set or empty)\n"),
        stderr);
  const std::string renderer = FindRenderer();
  if (renderer.empty()) {
    const std::string text =
        TranslateFormat("horiv: horiv-render not found beside %s\n", {ProgramDirectory()});
    fputs(text.c_str(), stderr);
    return 1;
  }
  const std::string png = SnapshotPath();
  if (png.empty()) {
    fputs(TranslateText("horiv: no folder for the snapshot (no home folder)\n"), stderr);
    return 1;
  }
  // A path that begins with '-' would read as an option.
  const std::string path = !config.empty() && config[0] == '-' ? "./" + config : config;
  const char* argv[] = {renderer.c_str(), "--png", png.c_str(),
                        path.empty() ? nullptr : path.c_str(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, renderer.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ)) {
    fputs(TranslateFormat("horiv: cannot start %s\n", {renderer}).c_str(), stderr);
    return 1;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fputs(TranslateText("horiv: horiv-render could not write a snapshot\n"), stderr);
    return 1;
  }
  fputs(TranslateText("horiv: wrote a snapshot of the clocks instead:\n"), stderr);
  printf("%s\n", png.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  RegisterDesktopToolkit();
  std::string config;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    }
    if (arg == "--version") {
      printf("horiv (HORIVAN) %s\n", HORIV_VERSION);
      return 0;
    }
    if (arg == "--") {
      for (++i; i < argc; ++i) config += (config.empty() ? "" : " ") + std::string(argv[i]);
      break;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      fputs(TranslateFormat("horiv: unknown option %s (try --help)\n", {arg}).c_str(), stderr);
      return 2;
    }
    // The configuration path is the whole rest of the command line, as one string.
    config += (config.empty() ? "" : " ") + arg;
  }

  // Taken before anything else runs: the snapshot's renderer does not inherit it either.
  TakeNewWindowPlace();
  if (!HasDisplay()) return WriteSnapshot(config);

  RegisterProgramResources();
  HINSTANCE instance = HandleFromValue<HINSTANCE>(1);
  HINSTANCE previous = HasPreviousInstance("horiv") ? HandleFromValue<HINSTANCE>(2) : nullptr;
  std::string commandLine = config;
  return WinMain(instance, previous, commandLine.data(), SW_SHOWNORMAL);
}
