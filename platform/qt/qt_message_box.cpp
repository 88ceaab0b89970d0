// Real message boxes: a QMessageBox shown over its owner; the answer is collected by the
// layer's modal loop.
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <map>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_program_text.h"
#include "platform/qt/qt_views.h"
#include "platform/translation.h"

namespace {

// A box belongs to its owner's widget, which may go first: guarded pointers.
struct Box {
  QPointer<QMessageBox> box;
  int result = 0;
  int escapeAnswer = IDOK;  // when the box is closed without a button
  std::map<int, QPushButton*> buttons;
};

std::map<int, Box>& Boxes() {
  static std::map<int, Box> boxes;
  return boxes;
}
int nextBox = 1;

}  // namespace

int QtBackend::OpenMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  static const struct {
    int id;
    QMessageBox::ButtonRole role;
    const char* label;
  } kButtons[] = {{IDOK, QMessageBox::AcceptRole, EnglishText("OK")},
                  {IDCANCEL, QMessageBox::RejectRole, EnglishText("Cancel")},
                  {IDABORT, QMessageBox::RejectRole, EnglishText("&Abort")},
                  {IDRETRY, QMessageBox::AcceptRole, EnglishText("&Retry")},
                  {IDIGNORE, QMessageBox::AcceptRole, EnglishText("&Ignore")},
                  {IDYES, QMessageBox::YesRole, EnglishText("&Yes")},
                  {IDNO, QMessageBox::NoRole, EnglishText("&No")}};
  static const int kSets[6][3] = {{IDOK, 0, 0},
                                  {IDOK, IDCANCEL, 0},
                                  {IDABORT, IDRETRY, IDIGNORE},
                                  {IDYES, IDNO, IDCANCEL},
                                  {IDYES, IDNO, 0},
                                  {IDRETRY, IDCANCEL, 0}};
  UINT type = flags & MB_TYPEMASK;
  if (type > MB_RETRYCANCEL) type = MB_OK;
  auto* box = new QMessageBox(QtWindowWidget(owner));
  box->setWindowTitle(QtFromProgramText(caption ? caption : "Error"));
  box->setText(QtFromProgramText(text ? text : ""));
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
      box->setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box->setIcon(QMessageBox::Question);
      break;
    case MB_ICONEXCLAMATION:
      box->setIcon(QMessageBox::Warning);
      break;
    case MB_ICONASTERISK:
      box->setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  const int id = nextBox++;
  std::map<int, QPushButton*> buttons;
  const int defIndex = static_cast<int>((flags & MB_DEFMASK) >> 8);
  for (int i = 0; i < 3 && kSets[type][i]; ++i) {
    for (const auto& b : kButtons) {
      if (b.id != kSets[type][i]) continue;
      QPushButton* button = box->addButton(QtFromProgramText(TranslateText(b.label)), b.role);
      buttons[b.id] = button;
      const int answer = b.id;
      QObject::connect(button, &QPushButton::clicked, [id, answer] {
        auto it = Boxes().find(id);
        if (it != Boxes().end()) it->second.result = answer;
        QtWakeUp();
      });
      if (i == defIndex || (i == 0 && defIndex >= 3)) box->setDefaultButton(button);
      // Esc: Cancel when there is one, else the single OK.
      if (b.id == IDCANCEL || (type == MB_OK && b.id == IDOK)) box->setEscapeButton(button);
    }
  }
  box->setWindowModality(owner ? Qt::ApplicationModal : Qt::NonModal);
  int escapeAnswer = kSets[type][0];
  for (int i = 0; i < 3 && kSets[type][i]; ++i) escapeAnswer = kSets[type][i];
  for (int i = 0; i < 3; ++i) {
    if (kSets[type][i] == IDCANCEL) escapeAnswer = IDCANCEL;
  }
  Boxes()[id] = Box{box, 0, escapeAnswer, buttons};
  box->show();
  return id;
}

int QtBackend::MessageBoxResult(int box) {
  auto it = Boxes().find(box);
  if (it == Boxes().end()) return -1;
  if ((!it->second.box || !it->second.box->isVisible()) && it->second.result == 0) {
    return it->second.escapeAnswer;
  }
  return it->second.result;
}

bool QtBackend::AnswerMessageBox(int box, int answer) {
  auto it = Boxes().find(box);
  if (it == Boxes().end() || !it->second.box) return false;
  if (answer == 0) {
    it->second.box->hide();  // as closed by the window manager: the escape answer
    return true;
  }
  auto button = it->second.buttons.find(answer);
  if (button == it->second.buttons.end()) return false;
  button->second->click();
  return true;
}

void QtBackend::CloseMessageBox(int box) {
  auto it = Boxes().find(box);
  if (it == Boxes().end()) return;
  delete it->second.box.data();
  Boxes().erase(it);
}
