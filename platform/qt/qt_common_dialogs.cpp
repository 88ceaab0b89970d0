// The file and font dialogs, shown without exec(): the layer's modal loop polls their state.
// A file dialog is the desktop's own where the platform theme offers one (GTK's, KDE's or the
// portal's chooser) and the caller allows it, Qt's widget dialog otherwise; the font dialog is
// always Qt's, whose options the clock trims.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "platform/qt/qt_font_data.h"
#include "platform/qt/qt_parts.h"
#include "platform/qt/qt_program_text.h"
#include "platform/qt/qt_views.h"
#include "platform/qt/qt_x11_time.h"

namespace {

// The dialogs belong to their owner's widget, which may go first: guarded pointers.
struct FileDlg {
  QPointer<QFileDialog> dialog;
  int state = 0;
  bool caughtUp = false;  // with the server's time, once the desktop's dialog closed
};
struct FontDlg {
  QPointer<QFontDialog> dialog;
  int state = 0;
};

std::map<int, FileDlg>& Files() {
  static std::map<int, FileDlg> files;
  return files;
}
std::map<int, FontDlg>& Fonts() {
  static std::map<int, FontDlg> fonts;
  return fonts;
}
int nextDialog = 1;

QString L1(const std::string& s) { return QtFromProgramText(s); }
// Paths are the system's bytes, as selectedFiles() gives them back.
QString Local(const std::string& s) { return QString::fromLocal8Bit(s.c_str()); }

QFont MakeFont(const std::string& face, bool bold, bool italic, int points) {
  QFont font(L1(QtFontFamilyOf(face)));
  font.setPointSize(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// The clock draws neither underline nor strike-out and its labels are Windows-1252 text:
// the effects box and the writing-system choice go.
void HideUnusedOptions(QFontDialog* dialog) {
  // The sample shares the effects' row, whose height the effects gave it.
  int rowHeight = 0;
  for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
    if (!box->findChildren<QCheckBox*>().isEmpty()) {
      rowHeight = std::max(rowHeight, box->sizeHint().height());
      box->hide();
    }
  }
  for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
    if (box->isVisibleTo(dialog)) box->setMinimumHeight(rowHeight);
  }
  for (QComboBox* combo : dialog->findChildren<QComboBox*>()) combo->hide();
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (qobject_cast<QComboBox*>(label->buddy())) label->hide();
  }
}

int NewFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                  const std::string& filter, const std::string& name,
                  QFileDialog::FileMode fileMode, QFileDialog::AcceptMode acceptMode,
                  bool desktopAllowed) {
  auto* dialog = new QFileDialog(QtWindowWidget(owner), L1(caption));
  // Qt falls back on its widget dialog by itself when the theme offers none.
  dialog->setOption(QFileDialog::DontUseNativeDialog, !desktopAllowed);
  // The layer asks before replacing a file, whichever dialog chose it.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog->setFileMode(fileMode);
  dialog->setAcceptMode(acceptMode);
  dialog->setWindowModality(Qt::ApplicationModal);
  const int id = nextDialog++;
  Files()[id] = FileDlg{dialog, 0};
  QObject::connect(dialog, &QDialog::finished, [id](int result) {
    auto it = Files().find(id);
    if (it != Files().end()) it->second.state = result == QDialog::Accepted ? 1 : 2;
    QtWakeUp();
  });
  QtFileDialogShow(id, directory, filter, name);
  return id;
}

}  // namespace

int QtOpenFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                     const std::string& filter, const std::string& name, bool mustExist,
                     bool desktopAllowed) {
  return NewFileDialog(owner, caption, directory, filter, name,
                       mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile,
                       QFileDialog::AcceptOpen, desktopAllowed);
}

int QtSaveFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                     const std::string& filter, const std::string& name, bool desktopAllowed) {
  return NewFileDialog(owner, caption, directory, filter, name, QFileDialog::AnyFile,
                       QFileDialog::AcceptSave, desktopAllowed);
}

// A dialog shown by the platform theme keeps its QFileDialog off the screen.
bool QtFileDialogIsDesktops(int id) {
  auto it = Files().find(id);
  if (it == Files().end() || !it->second.dialog) return false;
  const QFileDialog* d = it->second.dialog;
  return !d->testOption(QFileDialog::DontUseNativeDialog) &&
         d->testAttribute(Qt::WA_DontShowOnScreen);
}

void QtFileDialogShow(int id, const std::string& directory, const std::string& filter,
                      const std::string& name) {
  auto it = Files().find(id);
  if (it == Files().end() || !it->second.dialog) return;
  QFileDialog* d = it->second.dialog;
  it->second.state = 0;
  it->second.caughtUp = false;
  d->setDirectory(Local(directory));
  d->setNameFilter(L1(filter).replace(';', ' '));
  if (name.find_first_of("*?") == std::string::npos) d->selectFile(Local(name));
  d->show();
}

int QtFileDialogState(int id, std::string* path) {
  auto it = Files().find(id);
  if (it == Files().end() || !it->second.dialog) return 2;
  // The desktop's dialog had the keyboard: what is shown or activated next must get it back.
  if (it->second.state != 0 && !it->second.caughtUp && QtFileDialogIsDesktops(id)) {
    it->second.caughtUp = true;
    QWidget* over = it->second.dialog->parentWidget();
    QtCatchUpWithServerTime((over ? over->window() : it->second.dialog.data())->windowHandle());
  }
  if (it->second.state == 1) {
    const QStringList files = it->second.dialog->selectedFiles();
    *path = files.isEmpty() ? std::string() : files.front().toLocal8Bit().toStdString();
  }
  return it->second.state;
}

void QtCloseFileDialog(int id) {
  auto it = Files().find(id);
  if (it == Files().end()) return;
  delete it->second.dialog.data();
  Files().erase(it);
}

std::vector<std::string> QtFontFamilies(bool ansiOnly) {
  std::set<std::string> seen;
  std::vector<std::string> out;
  const QStringList families =
      ansiOnly ? QFontDatabase::families(QFontDatabase::Latin) : QFontDatabase::families();
  for (const QString& f : families) {
    if (QFontDatabase::isPrivateFamily(f)) continue;
    const std::string name = QtToProgramText(f);
    if (seen.insert(name).second) out.push_back(name);
  }
  // The Windows names fontconfig answers with the Liberation faces.
  for (const char* alias : {"Arial", "Courier New", "Times New Roman"}) {
    if (seen.insert(alias).second) out.push_back(alias);
  }
  return out;
}

std::string QtFontFamilyOf(const std::string& face) {
  LOGFONT lf{};
  std::memcpy(lf.lfFaceName, face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1));
  return QtToProgramText(TextFontFamily(lf));
}

int QtOpenFontDialog(HWND owner, const std::string& caption, const std::string& face, bool bold,
                     bool italic, int points) {
  auto* dialog = new QFontDialog(QtWindowWidget(owner));
  dialog->setOption(QFontDialog::DontUseNativeDialog, true);
  dialog->setWindowTitle(L1(caption));
  dialog->setWindowModality(Qt::ApplicationModal);
  HideUnusedOptions(dialog);
  const int id = nextDialog++;
  Fonts()[id] = FontDlg{dialog, 0};
  QObject::connect(dialog, &QDialog::finished, [id](int result) {
    auto it = Fonts().find(id);
    if (it != Fonts().end()) it->second.state = result == QDialog::Accepted ? 1 : 2;
    QtWakeUp();
  });
  QtFontDialogSelect(id, face, bold, italic, points);
  dialog->show();
  return id;
}

void QtFontDialogSelect(int id, const std::string& face, bool bold, bool italic, int points) {
  auto it = Fonts().find(id);
  if (it != Fonts().end() && it->second.dialog)
    it->second.dialog->setCurrentFont(MakeFont(face, bold, italic, points));
}

int QtFontDialogState(int id, std::string* face, bool* bold, bool* italic, int* points) {
  auto it = Fonts().find(id);
  if (it == Fonts().end() || !it->second.dialog) return 2;
  if (it->second.state != 2) {
    const QFontDialog* d = it->second.dialog;
    const QFont font = it->second.state == 1 ? d->selectedFont() : d->currentFont();
    *face = QtToProgramText(font.family());
    *bold = font.bold();
    *italic = font.italic();
    *points = font.pointSize() > 0 ? font.pointSize() : 10;
  }
  return it->second.state;
}

void QtFontDialogReopen(int id) {
  auto it = Fonts().find(id);
  if (it == Fonts().end() || !it->second.dialog) return;
  it->second.state = 0;
  it->second.dialog->show();
}

void QtCloseFontDialog(int id) {
  auto it = Fonts().find(id);
  if (it == Fonts().end()) return;
  delete it->second.dialog.data();
  Fonts().erase(it);
}
