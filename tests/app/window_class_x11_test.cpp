// The window of the real program carries the class that its desktop entry names in
// StartupWMClass, so a dock on X11 matches the window to the entry, its icon and its name.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// After the test framework: X's macros (None, Bool) would rename its types.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

// The value of key in the [Desktop Entry] group of a desktop entry; empty when missing.
std::string DesktopEntryValue(const std::string& path, const std::string& key) {
  std::ifstream in(path);
  bool inGroup = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') inGroup = line == "[Desktop Entry]";
    if (inGroup && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

// The process id a top-level window names in _NET_WM_PID; 0 when it names none.
long WindowPid(Display* display, ::Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", 1);
  if (pidAtom == 0) return 0;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, 0, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    pid = *reinterpret_cast<long*>(data);
  }
  if (data) XFree(data);
  return pid;
}

// The WM_CLASS of the first window below parent that belongs to process pid and has one.
bool FindClassOf(Display* display, ::Window parent, long pid, std::string* instance,
                 std::string* windowClass) {
  ::Window root, ignored, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &ignored, &children, &count)) return false;
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XClassHint hint = {};
    if (WindowPid(display, children[i]) == pid && XGetClassHint(display, children[i], &hint)) {
      *instance = hint.res_name ? hint.res_name : "";
      *windowClass = hint.res_class ? hint.res_class : "";
      found = true;
    }
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    if (!found) found = FindClassOf(display, children[i], pid, instance, windowClass);
  }
  if (children) XFree(children);
  return found;
}

TEST(WindowClassX11, TheWindowClassIsTheDesktopEntrysStartupWMClass) {
  const std::string entry = HORIV_DESKTOP_ENTRY;
  const std::string startupClass = DesktopEntryValue(entry, "StartupWMClass");
  ASSERT_FALSE(startupClass.empty()) << entry;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) GTEST_SKIP() << "no X display";

  // A home of its own: the program starts on the bundled configuration and asks nothing.
  const char* tmp = getenv("HORIV_TEST_TMP");
  const std::filesystem::path home =
      std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "window-class-home";
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  std::vector<std::string> env = {
      "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
      "XDG_DATA_HOME=" + (home / "data").string(), "XDG_CACHE_HOME=" + (home / "cache").string()};
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (var.rfind("HOME=", 0) != 0 && var.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
        var.rfind("XDG_DATA_HOME=", 0) != 0 && var.rfind("XDG_CACHE_HOME=", 0) != 0 &&
        var.rfind("HORIVAN_WININI=", 0) != 0 && var.rfind("ASAN_OPTIONS=", 0) != 0) {
      env.push_back(var);
    }
  }
  // The program is ended from here, so its leak report is no concern of this test.
  const char* asan = getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = HORIV_PATH;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()), 0);

  std::string instance, windowClass;
  bool found = false;
  for (int i = 0; i < 100 && !found; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    found = FindClassOf(display, DefaultRootWindow(display), pid, &instance, &windowClass);
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  XCloseDisplay(display);
  std::filesystem::remove_all(home);

  ASSERT_TRUE(found) << "no window of the program appeared";
  EXPECT_EQ(windowClass, startupClass);
  EXPECT_EQ(instance, "horiv");
}

}  // namespace
