// Names in UTF-8 and in Windows-1252 show in the widgets as their characters, and what the
// user types comes back as program text: Windows-1252 where every character has a byte there,
// else UTF-8.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/qt_views.h"
#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

const RES_DLGITEM kItems[] = {
    {"COMBOBOX", "", 264, 12, 7, 77, 133, WS_VISIBLE | CBS_SIMPLE | WS_TABSTOP},
    {"EDIT", "", 257, 154, 8, 60, 11, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 139, 125, 32, 16, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const RES_DIALOG kDialogs[] = {
    {"NAMES", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 20, 32, 279, 152, "Names", "Helv", 8, kItems,
     3},
};
const RESOURCE_TABLE kTable = {nullptr, 0, kDialogs, 1, nullptr, 0, nullptr, 0, nullptr, 0};

BOOL Proc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char* city : {"S\xE3o Paulo", "\xC5\x8Csaka", "\xE6\x9D\xB1\xE4\xBA\xAC"}) {
      SendDlgItemMessage(dlg, 264, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(city));
    }
    SetDlgItemText(dlg, 257, "Z\xFCrich");
    return TRUE;
  }
  if (message == WM_COMMAND && wParam == IDOK) {
    EndDialog(dlg, 1);
    return TRUE;
  }
  return FALSE;
}

template <typename W>
W* Widget(HWND dlg, int id) {
  QWidget* w = QtControlWidget(GetDlgItem(dlg, id));
  if (auto* direct = qobject_cast<W*>(w)) return direct;
  return w ? w->findChild<W*>() : nullptr;
}

// Key presses that carry their characters, as a keyboard layout or an input method sends
// them (QTest's key clicks know ASCII only).
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

std::string EditText(HWND dlg) {
  char text[64] = {};
  GetDlgItemText(dlg, 257, text, sizeof text);
  return text;
}

TEST(QtProgramText, NamesShowAsTheirCharactersAndTypedTextComesBackAsProgramText) {
  RegisterResources(&kTable);
  struct Typed {
    const char* keys;  // UTF-8
    std::string back;
  };
  static const Typed typed[] = {
      {"S\xC3\xA3o", "S\xE3o"},
      {"\xC5\x8Csaka", "\xC5\x8Csaka"},
      {"\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1\xE4\xBA\xAC"},
      {"\xE2\x82\xAC", "\x80"},
  };
  std::vector<AUTO_ACTION> steps;
  steps.push_back(AutoCall([](HWND dlg) {
    QListWidget* list = Widget<QListWidget>(dlg, 264);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("S\xC3\xA3o Paulo"));
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("\xC5\x8Csaka"));
    EXPECT_EQ(list->item(2)->text(), QString::fromUtf8("\xE6\x9D\xB1\xE4\xBA\xAC"));
    EXPECT_EQ(Widget<QLineEdit>(dlg, 257)->text(), QString::fromUtf8("Z\xC3\xBCrich"));
    EXPECT_EQ(EditText(dlg), "Z\xFCrich");
  }));
  for (const Typed& t : typed) {
    steps.push_back(AutoCall([&t](HWND dlg) {
      QLineEdit* edit = Widget<QLineEdit>(dlg, 257);
      ASSERT_TRUE(edit);
      edit->clear();
      Type(edit, QString::fromUtf8(t.keys));
    }));
    steps.push_back(AutoCall([&t](HWND dlg) { EXPECT_EQ(EditText(dlg), t.back) << t.keys; }));
  }
  steps.push_back(AutoCall(
      [](HWND dlg) { QTest::mouseClick(Widget<QPushButton>(dlg, IDOK), Qt::LeftButton); }));
  AutoScriptDialog("Names", steps);
  EXPECT_EQ(DialogBox(nullptr, "Names", nullptr, Proc), 1);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  AutomationReset();
}

}  // namespace
