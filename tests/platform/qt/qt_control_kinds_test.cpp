// Each template item becomes the widget its class and style kind ask for, whatever other
// style bits come with the kind (left text, no prefix, sorting, tab stops).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "platform/qt/qt_views.h"
#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;

const RES_DLGITEM kItems[] = {
    {"BUTTON", "Push", 301, 4, 4, 40, 12, kShown | BS_PUSHBUTTON},
    {"BUTTON", "Default", 302, 4, 18, 40, 12, kShown | BS_DEFPUSHBUTTON},
    {"BUTTON", "Check", 303, 4, 32, 40, 12, kShown | BS_AUTOCHECKBOX | BS_LEFTTEXT},
    {"BUTTON", "Three", 304, 4, 46, 40, 12, kShown | BS_AUTO3STATE},
    {"BUTTON", "Radio", 305, 4, 60, 40, 12, kShown | BS_AUTORADIOBUTTON | BS_LEFTTEXT},
    {"BUTTON", "Group", 306, 4, 74, 40, 30, kShown | BS_GROUPBOX},
    {"EDIT", "", 307, 50, 4, 40, 12, kShown | ES_PASSWORD},
    {"COMBOBOX", "", 308, 50, 18, 40, 60, kShown | CBS_SIMPLE | CBS_SORT},
    {"COMBOBOX", "", 309, 50, 80, 40, 60, kShown | CBS_DROPDOWN | CBS_SORT},
    {"COMBOBOX", "", 310, 50, 94, 40, 60, kShown | CBS_DROPDOWNLIST | CBS_SORT},
    {"LISTBOX", "", 311, 100, 4, 40, 40, kShown | LBS_SORT},
    {"STATIC", "Centre", 312, 100, 50, 40, 8, WS_VISIBLE | SS_CENTER | SS_NOPREFIX},
    {"STATIC", "Right", 313, 100, 60, 40, 8, WS_VISIBLE | SS_RIGHT},
    {"STATIC", "One line", 314, 100, 70, 40, 8, WS_VISIBLE | SS_LEFTNOWORDWRAP},
    {"STATIC", "", 315, 100, 80, 40, 8, WS_VISIBLE | SS_GRAYRECT},
    {"STATIC", "", 316, 100, 90, 40, 8, WS_VISIBLE | SS_WHITEFRAME | SS_NOPREFIX},
};
const RES_DIALOG kDialogs[] = {
    {"KINDS", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 150, 160, "Kinds", "Helv", 8, kItems,
     static_cast<int>(sizeof kItems / sizeof kItems[0])},
};
const RESOURCE_TABLE kTable = {nullptr, 0, kDialogs, 1, nullptr, 0, nullptr, 0, nullptr, 0};

template <typename W>
W* As(HWND dlg, int id) {
  return qobject_cast<W*>(QtControlWidget(GetDlgItem(dlg, id)));
}

struct Kind {
  int id;
  const char* what;
  std::function<bool(HWND)> made;
};

const Kind kKinds[] = {
    {301, "push button",
     [](HWND d) { return As<QPushButton>(d, 301) && !As<QPushButton>(d, 301)->isDefault(); }},
    {302, "default push button",
     [](HWND d) { return As<QPushButton>(d, 302) && As<QPushButton>(d, 302)->isDefault(); }},
    {303, "check box, text on the left",
     [](HWND d) {
       QCheckBox* box = As<QCheckBox>(d, 303);
       return box && !box->isTristate() && box->layoutDirection() == Qt::RightToLeft;
     }},
    {304, "three-state check box",
     [](HWND d) { return As<QCheckBox>(d, 304) && As<QCheckBox>(d, 304)->isTristate(); }},
    {305, "radio button, text on the left",
     [](HWND d) {
       QRadioButton* radio = As<QRadioButton>(d, 305);
       return radio && radio->layoutDirection() == Qt::RightToLeft;
     }},
    {306, "group box", [](HWND d) { return As<QGroupBox>(d, 306) != nullptr; }},
    {307, "password edit",
     [](HWND d) {
       QLineEdit* edit = As<QLineEdit>(d, 307);
       return edit && edit->echoMode() == QLineEdit::Password;
     }},
    {308, "simple combo: an edit line above a list",
     [](HWND d) {
       QWidget* box = QtControlWidget(GetDlgItem(d, 308));
       return box && !qobject_cast<QComboBox*>(box) && box->findChild<QLineEdit*>() &&
              box->findChild<QListWidget*>();
     }},
    {309, "drop-down combo",
     [](HWND d) { return As<QComboBox>(d, 309) && As<QComboBox>(d, 309)->isEditable(); }},
    {310, "drop-down list combo",
     [](HWND d) { return As<QComboBox>(d, 310) && !As<QComboBox>(d, 310)->isEditable(); }},
    {311, "list box", [](HWND d) { return As<QListWidget>(d, 311) != nullptr; }},
    {312, "centred text",
     [](HWND d) {
       QLabel* label = As<QLabel>(d, 312);
       return label && (label->alignment() & Qt::AlignHCenter);
     }},
    {313, "right-aligned text",
     [](HWND d) {
       QLabel* label = As<QLabel>(d, 313);
       return label && (label->alignment() & Qt::AlignRight);
     }},
    {314, "text without word wrap",
     [](HWND d) { return As<QLabel>(d, 314) && !As<QLabel>(d, 314)->wordWrap(); }},
    {315, "filled rectangle",
     [](HWND d) {
       QFrame* frame = As<QFrame>(d, 315);
       return frame && !As<QLabel>(d, 315) && frame->frameShape() == QFrame::NoFrame &&
              frame->autoFillBackground();
     }},
    {316, "framed rectangle",
     [](HWND d) {
       QFrame* frame = As<QFrame>(d, 316);
       return frame && !As<QLabel>(d, 316) && frame->frameShape() == QFrame::Box;
     }},
};

BOOL Proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST(QtControlKinds, EachItemGetsTheWidgetOfItsKind) {
  RegisterResources(&kTable);
  AutoScriptDialog("Kinds", {AutoCall([](HWND dlg) {
                     for (const Kind& k : kKinds) {
                       SCOPED_TRACE(k.what);
                       EXPECT_TRUE(k.made(dlg));
                     }
                     EndDialog(dlg, 1);
                   })});
  EXPECT_EQ(DialogBox(nullptr, "Kinds", nullptr, Proc), 1);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  AutomationReset();
}

}  // namespace
