#include "platform/qt/qt_app.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <system_error>
#include <thread>

#include "platform/qt/qt_display.h"
#include "platform/qt/qt_style.h"
#include "platform/qt/qt_toolkit_language.h"

namespace {

int appArgc = 1;
char appName[] = "horiv";
char* appArgv[] = {appName, nullptr};

// Reading the font configuration takes a few milliseconds that the first text would wait
// for. For a program that will show text it is read on a thread of its own while the
// application starts and connects to the display; the first text and the first menu bar
// wait for what is left of it. The thread starts with the application, not earlier: until
// then the program may still change its environment, which the reading looks at.
bool textExpected = false;

std::future<void>& FontConfiguration() {
  static std::future<void> ready;
  return ready;
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// A display variable set to nothing names no display: Qt would fail to connect and abort.
bool WillRunOffscreen() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return std::strncmp(platform, "offscreen", 9) == 0;
  return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY");
}

void ReadFontConfigurationAhead() {
  std::packaged_task<void()> read([] { FcInit(); });
  std::future<void> ready = read.get_future();
  try {
    // Detached: the program may end before it is done.
    std::thread(std::move(read)).detach();
  } catch (const std::system_error&) {
    return;  // no thread to spare: the toolkit reads the configuration itself
  }
  FontConfiguration() = std::move(ready);
}

}  // namespace

bool QtEnsureApplication() {
  if (QCoreApplication::instance()) return true;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if ((!platform || !*platform) && WillRunOffscreen()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string unopened;
  if (!QtDisplayOpens(&unopened)) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, unopened.c_str());
    std::exit(1);
  }
  // The desktop's scale as it is, 1.5 included: window surfaces are made in device pixels
  // at the screen's ratio and shown unscaled, so no ratio blurs them.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  // Offscreen the application is up before the configuration would be read, and the two
  // threads only contend.
  if (textExpected && !WillRunOffscreen()) ReadFontConfigurationAhead();
  new QApplication(appArgc, appArgv);
  QtInstallToolkitTranslation();
  QtInstallProgramStyle();
  // The window class (WM_CLASS "horiv", "horivan") and the desktop entry's id let docks
  // and taskbars find the entry, its icon and its name. No display name is set: the
  // toolkit would append it to the title of every window.
  QCoreApplication::setApplicationName(QStringLiteral("horivan"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.horivan.horivan"));
  QApplication::setQuitOnLastWindowClosed(false);
  return QCoreApplication::instance() != nullptr;
}

void QtExpectText() { textExpected = true; }

void QtAwaitFontConfiguration() {
  if (!FontConfiguration().valid()) return;
  FontConfiguration().wait();
  FontConfiguration() = {};
}

bool QtIsOffscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }
