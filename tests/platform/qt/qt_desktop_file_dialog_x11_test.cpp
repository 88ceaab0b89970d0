// The desktop's own file dialog stands in for Qt's where the platform theme offers one (the
// GTK theme in one run of this test, none in the other), never for a scripted dialog; it has
// the keyboard, asks no question of its own, and the path it gives back still gets the
// default extension and the layer's replace question.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_parts.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "tests/app/x11_focus.h"

namespace {

bool ThemeOffersADialog() { return qgetenv("QT_QPA_PLATFORMTHEME") == "gtk3"; }

QFileDialog* ShownFileDialog() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// Lets a dialog finish showing before it is taken down, as a user's would.
void Settle() {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::string TestDirectory() {
  const char* base = getenv("HORIV_TEST_TMP");
  std::string dir =
      std::string(base ? base : "/tmp") + "/desktop-dialog-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(DesktopFileDialogX11, TheDesktopsDialogOnlyWhereTheThemeOffersOneAndItIsAllowed) {
  ASSERT_TRUE(QtEnsureApplication());
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed ? "allowed" : "not allowed");
    const int save = QtSaveFileDialog(nullptr, "Save Configuration", "/tmp",
                                      "Configurations (*.dat)", "rt1", allowed);
    const int open = QtOpenFileDialog(nullptr, "Load Configuration", "/tmp",
                                      "Configurations (*.dat)", "*.dat", true, allowed);
    EXPECT_EQ(QtFileDialogIsDesktops(save), allowed && ThemeOffersADialog());
    EXPECT_EQ(QtFileDialogIsDesktops(open), allowed && ThemeOffersADialog());
    Settle();
    QtCloseFileDialog(save);
    QtCloseFileDialog(open);
  }
}

TEST(DesktopFileDialogX11, AScriptedDialogIsQtsOwn) {
  AutomationReset();
  bool widgets = false;
  AutoScriptDialog("FILEOPENORD", {AutoCall([&widgets](HWND) {
                                     QFileDialog* dialog = ShownFileDialog();
                                     ASSERT_NE(dialog, nullptr);
                                     widgets = !dialog->testAttribute(Qt::WA_DontShowOnScreen);
                                   }),
                                   AutoClick(IDCANCEL)});
  char path[260] = "*.dat";
  OPENFILENAME ofn{};
  ofn.lStructSize = 72;
  ofn.lpstrFilter = "Configurations (*.dat)\0*.dat\0";
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_TRUE(widgets);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
}

// Return typed into whichever dialog has the keyboard takes the name shown, an existing
// file's: the dialog asks nothing of its own, and the layer asks before replacing it; a name
// without extension gets .dat first.
TEST(DesktopFileDialogX11, TheLayerAsksBeforeReplacingAndAddsTheExtension) {
  ASSERT_TRUE(QtEnsureApplication());
  const std::string dir = TestDirectory();
  std::ofstream(dir + "/rt1.dat") << "old";
  for (const char* typed : {"rt1.dat", "rt1"}) {
    SCOPED_TRACE(typed);
    AutomationReset();
    SetMessageBoxHook(AutoMessageBoxRecorder);
    AutoQueueMessageBoxAnswer(IDYES);
    bool desktops = false;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
      QFileDialog* dialog = ShownFileDialog();
      if (!dialog || FocusedWindow().title != "Save Configuration") return;
      desktops = dialog->testAttribute(Qt::WA_DontShowOnScreen);
      press.stop();
      EXPECT_TRUE(TypeOnFocus({"Return"}));
    });
    press.start(50);
    // A dialog that never had the keyboard, or that asked a question of its own, is taken
    // down rather than left waiting.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
      ADD_FAILURE() << "the dialog did not take the name";
      TypeOnFocus({"Escape"});  // the dialog's own question, when it asked one
      QTimer::singleShot(500, [] {
        if (QFileDialog* dialog = ShownFileDialog()) dialog->reject();
      });
    });
    giveUp.start(10000);
    char path[260] = {};
    std::strcpy(path, typed);
    OPENFILENAME ofn{};
    ofn.lStructSize = 72;
    ofn.lpstrTitle = "Save Configuration";
    ofn.lpstrFilter = "Configurations (*.dat)\0*.dat\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrInitialDir = dir.c_str();
    ofn.lpstrDefExt = "dat";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(desktops, ThemeOffersADialog());
    EXPECT_EQ(std::string(path), dir + "/rt1.dat");
    ASSERT_EQ(AutoMessageBoxes().size(), 1u);
    EXPECT_NE(AutoMessageBoxes()[0].text.find("already exists"), std::string::npos);
    SetMessageBoxHook(nullptr);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

// Qt's X platform and the GTK theme keep buffers of libdbus, fontconfig and GLib's type
// system for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus\nleak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libgtk\n"
         "leak:libgdk\nleak:libgio\nleak:libpango\nleak:libcairo\nleak:libqgtk3\n";
}
