// What the user does to the real widgets of a dialog reaches the dialog procedure as the
// Windows notifications, through the layer's queue; what the program does notifies nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qt_views.h"
#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

const RES_DLGITEM kItems[] = {
    {"COMBOBOX", "", 264, 12, 7, 77, 133, WS_VISIBLE | CBS_SIMPLE | CBS_SORT | WS_TABSTOP},
    {"COMBOBOX", "", 262, 111, 32, 33, 40, WS_VISIBLE | CBS_DROPDOWNLIST | WS_TABSTOP},
    {"EDIT", "", 257, 154, 8, 27, 11, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
    {"BUTTON", "Force DST Now", 265, 150, 60, 60, 12,
     WS_VISIBLE | BS_CHECKBOX | BS_LEFTTEXT | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 139, 125, 32, 16, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const RES_DIALOG kDialogs[] = {
    {"WIDGETS", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 20, 32, 279, 152, "Widgets", "Helv", 8,
     kItems, 5},
};
const RESOURCE_TABLE kTable = {nullptr, 0, kDialogs, 1, nullptr, 0, nullptr, 0, nullptr, 0};

std::vector<std::pair<int, int>> commands;

int Count(int id, int code) {
  int n = 0;
  for (auto& c : commands) n += c.first == id && c.second == code;
  return n;
}

BOOL Proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    for (const char* city : {"Paris", "Berlin", "Lima"}) {
      SendDlgItemMessage(dlg, 264, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(city));
    }
    for (const char* month : {"NONE", "JAN", "FEB"}) {
      SendDlgItemMessage(dlg, 262, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(month));
    }
    SendDlgItemMessage(dlg, 262, CB_SETCURSEL, 0, 0);
    SendDlgItemMessage(dlg, 264, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>("Lima"));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  commands.emplace_back(static_cast<int>(wParam), HIWORD(lParam));
  if (wParam == IDOK) EndDialog(dlg, 1);
  return wParam == IDOK;
}

template <typename W>
W* Widget(HWND dlg, int id) {
  QWidget* w = QtControlWidget(GetDlgItem(dlg, id));
  if (auto* direct = qobject_cast<W*>(w)) return direct;
  return w ? w->findChild<W*>() : nullptr;
}

TEST(QtWidgetInput, UserActionsOnTheWidgetsBecomeNotifications) {
  RegisterResources(&kTable);
  commands.clear();
  AutoScriptDialog("Widgets",
                   {
                       AutoCall([](HWND dlg) {
                         EXPECT_TRUE(commands.empty());  // filling and selecting notified nothing
                         QListWidget* list = Widget<QListWidget>(dlg, 264);
                         ASSERT_TRUE(list);
                         EXPECT_EQ(list->count(), 3);
                         EXPECT_EQ(list->currentRow(), 1);  // "Lima", as the layer selected it
                         list->setCurrentRow(0);            // as a click on "Berlin"
                       }),
                       AutoCall([](HWND dlg) {
                         EXPECT_EQ(Count(264, CBN_SELCHANGE), 1);
                         char text[20];
                         GetDlgItemText(dlg, 264, text, sizeof text);
                         EXPECT_STREQ(text, "Berlin");
                         QTest::keyClicks(Widget<QLineEdit>(dlg, 257), "5:30");
                         QTest::keyClick(Widget<QComboBox>(dlg, 262), Qt::Key_Down);
                         QTest::mouseClick(Widget<QCheckBox>(dlg, 265), Qt::LeftButton);
                       }),
                       AutoCall([](HWND dlg) {
                         char text[20];
                         GetDlgItemText(dlg, 257, text, sizeof text);
                         EXPECT_STREQ(text, "5:30");
                         EXPECT_GE(Count(257, EN_CHANGE), 1);
                         EXPECT_EQ(Count(262, CBN_SELCHANGE), 1);
                         EXPECT_EQ(SendDlgItemMessage(dlg, 262, CB_GETCURSEL, 0, 0), 1);
                         EXPECT_EQ(Count(265, BN_CLICKED), 1);
                         // A plain check box: the program decides, and the widget shows the layer's
                         // state.
                         EXPECT_EQ(IsDlgButtonChecked(dlg, 265), 0u);
                         AutoPumpMessages();
                         EXPECT_FALSE(Widget<QCheckBox>(dlg, 265)->isChecked());
                         EnableWindow(GetDlgItem(dlg, 265), FALSE);
                         AutoPumpMessages();
                         EXPECT_FALSE(Widget<QCheckBox>(dlg, 265)->isEnabled());
                         QTest::mouseClick(Widget<QPushButton>(dlg, IDOK), Qt::LeftButton);
                       }),
                   });
  EXPECT_EQ(DialogBox(nullptr, "Widgets", nullptr, Proc), 1);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  AutomationReset();
}

// The city list opened without a selection, as a dialog that only highlights what it shows.
BOOL UnselectedProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    for (const char* city : {"Paris", "Berlin", "Lima"}) {
      SendDlgItemMessage(dlg, 264, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(city));
    }
    SetDlgItemText(dlg, 264, "Home office");
    return TRUE;
  }
  return Proc(dlg, message, wParam, lParam);
}

void SendFocusIn(QWidget* widget, Qt::FocusReason reason) {
  QFocusEvent event(QEvent::FocusIn, reason);
  QApplication::sendEvent(widget, &event);
}

TEST(QtWidgetInput, FocusPicksNothingInAListOnlyTheUsersKeysDo) {
  RegisterResources(&kTable);
  commands.clear();
  AutoScriptDialog(
      "Widgets", {
                     AutoCall([](HWND dlg) {
                       QListWidget* list = Widget<QListWidget>(dlg, 264);
                       ASSERT_TRUE(list);
                       for (Qt::FocusReason reason :
                            {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::OtherFocusReason,
                             Qt::ActiveWindowFocusReason, Qt::MouseFocusReason}) {
                         SendFocusIn(list, reason);
                         QTest::keyClick(Widget<QLineEdit>(dlg, 264), Qt::Key_Tab);
                       }
                     }),
                     AutoCall([](HWND dlg) {
                       EXPECT_EQ(Count(264, CBN_SELCHANGE), 0);
                       EXPECT_EQ(SendDlgItemMessage(dlg, 264, CB_GETCURSEL, 0, 0), CB_ERR);
                       char text[20];
                       GetDlgItemText(dlg, 264, text, sizeof text);
                       EXPECT_STREQ(text, "Home office");
                       EXPECT_EQ(Widget<QListWidget>(dlg, 264)->currentRow(), -1);
                       QTest::keyClick(Widget<QListWidget>(dlg, 264), Qt::Key_Down);
                     }),
                     AutoCall([](HWND dlg) {
                       EXPECT_EQ(Count(264, CBN_SELCHANGE), 1);
                       EXPECT_EQ(SendDlgItemMessage(dlg, 264, CB_GETCURSEL, 0, 0), 0);  // "Berlin"
                       QTest::keyClicks(Widget<QListWidget>(dlg, 264), "L");
                     }),
                     AutoCall([](HWND dlg) {
                       EXPECT_EQ(Count(264, CBN_SELCHANGE), 2);
                       char text[20];
                       GetDlgItemText(dlg, 264, text, sizeof text);
                       EXPECT_STREQ(text, "Lima");
                       SendFocusIn(Widget<QListWidget>(dlg, 264), Qt::TabFocusReason);
                     }),
                     AutoCall([](HWND dlg) {
                       EXPECT_EQ(Count(264, CBN_SELCHANGE), 2);
                       EXPECT_EQ(SendDlgItemMessage(dlg, 264, CB_GETCURSEL, 0, 0), 1);  // "Lima"
                     }),
                     AutoClick(IDOK),
                 });
  EXPECT_EQ(DialogBox(nullptr, "Widgets", nullptr, UnselectedProc), 1);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  AutomationReset();
}

TEST(QtWidgetInput, ASimpleComboShowsItsEntriesTextsAndItsArrowsWorkFromTheEditLine) {
  RegisterResources(&kTable);
  commands.clear();
  AutoScriptDialog(
      "Widgets",
      {
          AutoCall([](HWND dlg) {
            // Paris, Berlin, Lima sorted: Berlin, Lima, Paris.
            SetListItemShownText(GetDlgItem(dlg, 264), 1, "Lima \xB7 Peru \xB7 6 h behind");
            SendDlgItemMessage(dlg, 264, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            SetDlgItemText(dlg, 264, "Lima");
            SendDlgItemMessage(dlg, 264, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
            SetFocus(GetDlgItem(dlg, 264));
          }),
          AutoCall([](HWND dlg) {
            QListWidget* list = Widget<QListWidget>(dlg, 264);
            QLineEdit* edit = Widget<QLineEdit>(dlg, 264);
            ASSERT_TRUE(list && edit);
            EXPECT_EQ(list->item(1)->text(),
                      QString::fromUtf8("Lima \u00B7 Peru \u00B7 6 h behind"));
            EXPECT_EQ(list->item(1)->toolTip(), list->item(1)->text());
            EXPECT_EQ(list->item(0)->text(), "Berlin");
            EXPECT_EQ(edit->selectedText(), "Lima");  // the program's selection
            char text[40] = "";
            EXPECT_EQ(GetListItemShownText(GetDlgItem(dlg, 264), 1, text, 9), 8);
            EXPECT_STREQ(text, "Lima \xB7 P");
            SendDlgItemMessage(dlg, 264, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(text, "Lima");  // the entry's own text
            QTest::keyClick(edit, Qt::Key_Down);
          }),
          AutoCall([](HWND dlg) {
            // Down in the edit line moved in the list: a pick, the entry's text in the box.
            EXPECT_EQ(Count(264, CBN_SELCHANGE), 1);
            EXPECT_EQ(SendDlgItemMessage(dlg, 264, CB_GETCURSEL, 0, 0), 0);
            QTest::keyClick(Widget<QLineEdit>(dlg, 264), Qt::Key_Down);
          }),
          AutoCall([](HWND dlg) {
            EXPECT_EQ(Count(264, CBN_SELCHANGE), 2);
            EXPECT_EQ(SendDlgItemMessage(dlg, 264, CB_GETCURSEL, 0, 0), 1);
            char text[40] = "";
            GetDlgItemText(dlg, 264, text, sizeof text);
            EXPECT_STREQ(text, "Lima");
            EXPECT_TRUE(Widget<QLineEdit>(dlg, 264)->hasFocus());
          }),
          AutoClick(IDOK),
      });
  EXPECT_EQ(DialogBox(nullptr, "Widgets", nullptr, Proc), 1);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  AutomationReset();
}

std::vector<std::pair<UINT, LPARAM>> received;

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_SIZE || message == WM_SYSCOMMAND ||
      message == WM_CLOSE) {
    received.emplace_back(message, lParam);
  }
  if (message == WM_GETMINMAXINFO) {
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {100, 100};
    return 0;
  }
  if (message == WM_CLOSE) return 0;  // the program decides; here it stays open
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(QtWidgetInput, MouseResizeAndCloseOfTheRealWindowBecomeMessages) {
  WNDCLASS wc{};
  wc.lpfnWndProc = MainProc;
  wc.lpszClassName = "InputWindow";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("InputWindow", "", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr,
                           nullptr, nullptr, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  AutoPumpMessages();
  received.clear();
  QTest::mouseClick(QtClientWidget(hwnd), Qt::LeftButton, Qt::NoModifier, QPoint(15, 25));
  QtWindowWidget(hwnd)->resize(50, 40);  // below the minimum the program answers
  QtWindowWidget(hwnd)->close();
  AutoPumpMessages();
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received[0].first, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(LOWORD(received[0].second), 15);
  EXPECT_EQ(HIWORD(received[0].second), 25);
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 100);
  bool sized = false, closeAsked = false;
  for (auto& m : received) {
    sized |= m.first == WM_SIZE;
    closeAsked |= m.first == WM_SYSCOMMAND;
  }
  EXPECT_TRUE(sized);
  EXPECT_TRUE(closeAsked);
  EXPECT_TRUE(IsWindow(hwnd));
  DestroyWindow(hwnd);
}

}  // namespace
