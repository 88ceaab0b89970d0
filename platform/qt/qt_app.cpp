#include "platform/qt/qt_app.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <thread>

#include "platform/qt/qt_program_text.h"
#include "platform/qt/qt_style.h"

namespace {

int appArgc = 1;
char appName[] = "horiv";
char* appArgv[] = {appName, nullptr};

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool QtEnsureApplication() {
  if (QCoreApplication::instance()) return true;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // A display variable set to nothing names no display: Qt would fail to connect and abort.
  const bool haveDisplay = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
  if ((!platform || !*platform) && !haveDisplay) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The desktop's scale as it is, 1.5 included: window surfaces are made in device pixels
  // at the screen's ratio and shown unscaled, so no ratio blurs them.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  // Reading the font configuration takes a few milliseconds that the first text would wait
  // for; it runs while the application connects to the display, which takes longer.
  std::thread fontConfiguration([] { FcInit(); });
  new QApplication(appArgc, appArgv);
  fontConfiguration.join();
  QtInstallProgramStyle();
  // The window class (WM_CLASS "horiv", "horivan") and the desktop entry's id let docks
  // and taskbars find the entry, its icon and its name. No display name is set: the
  // toolkit would append it to the title of every window.
  QCoreApplication::setApplicationName(QStringLiteral("horivan"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.horivan.horivan"));
  QApplication::setQuitOnLastWindowClosed(false);
  // Windows faces of dialog templates that fontconfig does not alias: without these a
  // fresh machine answers with whatever it has, and dialogs would differ between machines.
  for (const char* face : {"System", "MS Sans Serif", "Helv"}) {
    QFont::insertSubstitution(QtFromProgramText(face), QStringLiteral("Liberation Sans"));
  }
  return QCoreApplication::instance() != nullptr;
}

bool QtIsOffscreen() {
  return QGuiApplication::platformName() == QLatin1String("offscreen");
}
