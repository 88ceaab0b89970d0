// The help window: one QTextBrowser showing the program's HTML help. Escape and Ctrl+W
// close it, as does the window manager's close button.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <functional>
#include <utility>

#include "platform/qt/qt_parts.h"
#include "platform/qt/qt_program_text.h"

namespace {

class HelpBrowser : public QTextBrowser {
 public:
  std::function<void()> closed;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const bool escape = e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier;
    const bool ctrlW = e->key() == Qt::Key_W && e->modifiers() == Qt::ControlModifier;
    if (escape || ctrlW) {
      close();
      return;
    }
    QTextBrowser::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (closed) closed();
    QTextBrowser::closeEvent(e);
  }
};

QPointer<QTextBrowser>& Browser() {
  static QPointer<QTextBrowser> browser;
  return browser;
}

}  // namespace

void QtShowHelpPage(const std::string& path, const std::string& title,
                    std::function<void()> closed) {
  QPointer<QTextBrowser>& browser = Browser();
  if (path.empty()) {
    delete browser.data();
    return;
  }
  if (!browser) {
    browser = new HelpBrowser();
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->resize(560, 480);
  }
  static_cast<HelpBrowser*>(browser.data())->closed = std::move(closed);
  browser->setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str())));
  // The page's own title when it has one.
  const QString pageTitle = browser->documentTitle();
  browser->setWindowTitle(pageTitle.isEmpty() ? QtFromProgramText(title) : pageTitle);
  browser->show();
  browser->raise();
  // Help is read from the keyboard: it takes it, with a window manager or without one.
  browser->activateWindow();
}
