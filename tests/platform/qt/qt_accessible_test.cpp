// The items a window publishes, as Qt accessibility (and so a screen reader) reads them: a list
// named by the window title, its items, their places and the focus, and the names of dialog
// controls. The events need a running accessibility bus: the AT-SPI test sees them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qt_views.h"
#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

// Publishes lists of named cells for a real window and checks them through Qt's accessibility
// interfaces or the GetAccessible calls. Presses go the other way: a Qt action has to arrive as
// mouse messages in WallProc, which records them in this shared vector for the test to compare.
// Dialog controls are checked without the fixture, by a script that runs inside a modal dialog.
std::vector<std::pair<UINT, LPARAM>> clicks;

// Keeps lParam with the message because it packs the click's client position, x in the low word
// and y in the high word.
LRESULT WallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) clicks.emplace_back(message, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class QtAccessibleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = WallProc;
    wc.lpszClassName = "AccessibleWall";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("AccessibleWall", "World Clock", WS_OVERLAPPEDWINDOW, 20, 20, 320, 220,
                         nullptr, nullptr, nullptr, nullptr);
    ShowWindow(hwnd_, SW_SHOW);
    AutoPumpMessages();
    // The vector outlives each test, so it is emptied here, after the pump, and a test sees only
    // what arrives from now on.
    clicks.clear();
  }
  void TearDown() override {
    DestroyWindow(hwnd_);
    AutoPumpMessages();
  }
  // Asks Qt anew on each call. Qt owns the interface it returns, so callers must not delete it.
  QAccessibleInterface* List() {
    return QAccessible::queryAccessibleInterface(QtClientWidget(hwnd_));
  }
  // focused is an index into items, or -1 for none. The array is gone when this returns, so later
  // reads cannot go back to it.
  void Publish(std::vector<ACCESSIBLEITEM> items, int focused) {
    ASSERT_TRUE(SetAccessibleItems(hwnd_, items.data(), static_cast<int>(items.size()), focused));
  }

  HWND hwnd_ = nullptr;
};

// Three adjoining cells, each 100 wide, given as left, top, right, bottom. The second name is
// UTF-8, while the lone byte 0xFC in the third is not valid UTF-8 and is still expected to read as
// ü.
const ACCESSIBLEITEM kThree[] = {{"GMT, 10:15", {0, 0, 100, 100}},
                                 {"S\xC3\xA3o Paulo, 07:15", {100, 0, 200, 100}},
                                 {"Z\xFCrich, 12:15", {200, 0, 300, 100}}};

// The pointer resting on an item shows the item's name as a tooltip.
TEST_F(QtAccessibleTest, AToolTipNamesTheItemUnderThePointer) {
  Publish({kThree[0], kThree[1], kThree[2]}, -1);
  QWidget* view = QtClientWidget(hwnd_);
  const QString names[] = {"GMT, 10:15", QString::fromUtf8("S\xC3\xA3o Paulo, 07:15"),
                           QString::fromUtf8("Z\xC3\xBCrich, 12:15")};
  for (int i : {1, 2, 0}) {
    // For i = 2 this is (250, 50), the middle of the third cell.
    const QPoint at(100 * i + 50, 50);
    QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
    // sendEvent delivers before it returns, so the tooltip's text can be read on the next line
    // without pumping.
    QApplication::sendEvent(view, &help);
    EXPECT_EQ(QToolTip::text(), names[i]) << i;
  }
}

TEST_F(QtAccessibleTest, TheViewIsAListOfThePublishedItemsNamedByTheTitle) {
  Publish({kThree[0], kThree[1], kThree[2]}, 1);
  QAccessibleInterface* list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), QString("World Clock"));
  // The title names two objects: the window widget, with the role Window, and the client widget,
  // with the role List.
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(QtWindowWidget(hwnd_));
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), QString("World Clock"));
  ASSERT_EQ(list->childCount(), 3);
  const QString names[] = {"GMT, 10:15", QString::fromUtf8("S\xC3\xA3o Paulo, 07:15"),
                           QString::fromUtf8("Z\xC3\xBCrich, 12:15")};
  QWidget* view = QtClientWidget(hwnd_);
  for (int i = 0; i < 3; ++i) {
    QAccessibleInterface* item = list->child(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), names[i]);
    EXPECT_EQ(item->parent(), list);
    EXPECT_EQ(list->indexOfChild(item), i);
    // Cells are published in client coordinates but Qt reports screen coordinates, hence the
    // mapping; the width is right minus left, for item 1 200 - 100 = 100.
    EXPECT_EQ(item->rect(), QRect(view->mapToGlobal(QPoint(100 * i, 0)), QSize(100, 100)));
    // selected follows the published index alone, whether or not the widget has the keyboard
    // focus.
    EXPECT_EQ(item->state().selected, i == 1) << i;
    EXPECT_EQ(list->childAt(item->rect().center().x(), item->rect().center().y()), item);
  }
  EXPECT_EQ(list->child(1), list->child(1));  // one interface per item
  EXPECT_EQ(list->child(3), nullptr);
  view->setFocus();
  // The window system may not grant the focus, so the focused state is checked only once the view
  // really has it.
  if (view->hasFocus()) {
    EXPECT_TRUE(list->child(1)->state().focused);
    EXPECT_EQ(list->focusChild(), list->child(1));
  }
  EXPECT_FALSE(list->child(0)->state().focused);
}

// An item's interface stays while its item does and reads what was published last.
TEST_F(QtAccessibleTest, ItemsReadWhatWasPublishedLast) {
  Publish({kThree[0], kThree[1], kThree[2]}, -1);
  QAccessibleInterface* second = List()->child(1);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->state().selected);
  Publish({{"GMT, 10:45", {0, 0, 150, 100}}, {"S\xC3\xA3o Paulo, 07:45", {150, 0, 300, 100}}}, 1);
  ASSERT_EQ(List()->childCount(), 2);
  // The same pointer must come back, because the item at index 1 still exists although its name
  // and cell have changed.
  EXPECT_EQ(List()->child(1), second);
  EXPECT_EQ(second->text(QAccessible::Name), QString::fromUtf8("S\xC3\xA3o Paulo, 07:45"));
  EXPECT_EQ(second->rect().width(), 150);
  EXPECT_TRUE(second->state().selected);
  EXPECT_EQ(List()->child(2), nullptr);
  Publish({}, -1);
  EXPECT_EQ(List()->childCount(), 0);
  // The held pointer is used after its item is gone: the interface must outlive the item and
  // answer with an empty name.
  EXPECT_EQ(second->text(QAccessible::Name), QString());
}

TEST_F(QtAccessibleTest, BadPublicationsChangeNothing) {
  // This valid list is the baseline that must still be there after the refusals below.
  Publish({kThree[0], kThree[1]}, 0);
  struct Case {
    HWND hwnd;
    int count, focused;
  } cases[] = {{nullptr, 2, 0},
               {hwnd_, -1, -1},
               {hwnd_, 2, 2},
               {hwnd_, 2, -2},
               {hwnd_, MAX_ACCESSIBLE_ITEMS + 1, -1}};
  // A count may run from 0 to MAX_ACCESSIBLE_ITEMS and focused from -1 to count - 1, so with two
  // items 2 and -2 are each just outside. The last case announces more items than kThree holds, so
  // the count has to be refused before the array is read.
  for (const Case& c : cases) {
    EXPECT_FALSE(SetAccessibleItems(c.hwnd, kThree, c.count, c.focused)) << c.count << c.focused;
  }
  EXPECT_FALSE(SetAccessibleItems(hwnd_, nullptr, 1, -1));
  EXPECT_EQ(GetAccessibleItemCount(hwnd_), 2);
  EXPECT_EQ(GetAccessibleFocus(hwnd_), 0);
  // Room for five bytes and the terminator: S takes one, ã two, o one and the space one, so P is
  // the first character left out.
  char name[6];
  EXPECT_TRUE(GetAccessibleItem(hwnd_, 1, name, sizeof name, nullptr));
  EXPECT_STREQ(name, "S\xC3\xA3o ");  // cut to whole characters
  EXPECT_FALSE(GetAccessibleItem(hwnd_, 2, name, sizeof name, nullptr));
}

TEST_F(QtAccessibleTest, PressingAnItemClicksTheMiddleOfItsCell) {
  Publish({kThree[0], kThree[1], kThree[2]}, -1);
  QAccessibleActionInterface* action = List()->child(2)->actionInterface();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  action->doAction(QAccessibleActionInterface::pressAction());
  AutoPumpMessages();
  // The cell runs from 200 to 300 and from 0 to 100, which puts its middle at (250, 50). Comparing
  // whole vectors also proves that there was one press and one release, in that order.
  const std::vector<std::pair<UINT, LPARAM>> expected = {{WM_LBUTTONDOWN, MAKELPARAM(250, 50)},
                                                         {WM_LBUTTONUP, MAKELPARAM(250, 50)}};
  EXPECT_EQ(clicks, expected);
}

TEST(QtAccessibleControls, FieldsAreNamedByTheLabelBeforeThemOrByTheDialog) {
  constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
  // The order of the rows matters, since a field takes its name from the label just before it.
  // Field 107 follows a button instead and so starts without a name.
  static const RES_DLGITEM kItems[] = {
      {"STATIC", "&City:", 101, 4, 4, 40, 8, WS_VISIBLE},
      {"EDIT", "", 102, 50, 4, 60, 12, kShown},
      {"STATIC", "Cities && towns", 103, 4, 20, 40, 8, WS_VISIBLE},
      {"LISTBOX", "", 104, 50, 20, 60, 40, kShown},
      {"STATIC", "Time &zone:", 105, 4, 64, 40, 8, WS_VISIBLE},
      {"COMBOBOX", "", 106, 50, 64, 60, 40, kShown | CBS_DROPDOWN},
      {"BUTTON", "&OK", IDOK, 4, 110, 40, 14, kShown | BS_DEFPUSHBUTTON},
      {"EDIT", "", 107, 50, 110, 60, 12, kShown},
      {"BUTTON", "&Daylight saving", 108, 4, 128, 80, 12, kShown | BS_AUTOCHECKBOX},
      {"STATIC", "Q&A", 109, 4, 142, 40, 8, WS_VISIBLE | SS_NOPREFIX},
      {"EDIT", "", 110, 50, 142, 60, 12, kShown},
  };
  // The dialog is stored as NAMED but opened as Named, so the lookup has to ignore case.
  static const RES_DIALOG kDialogs[] = {
      {"NAMED", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 150, 170, "Change City", "Helv", 8,
       kItems, static_cast<int>(sizeof kItems / sizeof kItems[0])},
  };
  static const RESOURCE_TABLE kTable = {nullptr, 0,       kDialogs, 1,       nullptr,
                                        0,       nullptr, 0,        nullptr, 0};
  RegisterResources(&kTable);
  // A single & marks the shortcut key and is dropped, && stands for one &, and a label with
  // SS_NOPREFIX keeps its text as written, so Q&A stays whole.
  struct Case {
    int id;
    const char* name;
  } cases[] = {{102, "City:"}, {104, "Cities & towns"},  {106, "Time zone:"}, {IDOK, "OK"},
               {107, ""},      {108, "Daylight saving"}, {110, "Q&A"}};
  // The script is set up before DialogBox because that call does not return until the dialog ends;
  // the checks run inside it, while cases is still in scope.
  AutoScriptDialog(
      "Named", {AutoCall([&cases](HWND dlg) {
        QtFlushControlViews();
        for (const Case& c : cases) {
          QWidget* w = QtControlWidget(GetDlgItem(dlg, c.id));
          ASSERT_NE(w, nullptr) << c.id;
          EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name),
                    QString(c.name))
              << c.id;
        }
        // Flushes before each read, because the name is read from the Qt widget while
        // SetAccessibleName is given the control.
        const auto nameOf = [dlg](int id) {
          QtFlushControlViews();
          return QAccessible::queryAccessibleInterface(QtControlWidget(GetDlgItem(dlg, id)))
              ->text(QAccessible::Name);
        };
        EXPECT_TRUE(SetAccessibleName(GetDlgItem(dlg, 107), "Notes"));
        EXPECT_EQ(nameOf(107), QString("Notes"));
        // A null name takes back the one just set, so the field is unnamed again.
        EXPECT_TRUE(SetAccessibleName(GetDlgItem(dlg, 107), nullptr));
        EXPECT_EQ(nameOf(107), QString(""));
        EXPECT_FALSE(SetAccessibleName(GetDlgItem(dlg, IDOK), "Button"));
        EXPECT_FALSE(SetAccessibleName(nullptr, "Nothing"));
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(QtWindowWidget(dlg));
        EXPECT_EQ(dialog->role(), QAccessible::Dialog);
        EXPECT_EQ(dialog->text(QAccessible::Name), QString("Change City"));
        EndDialog(dlg, 1);
      })});
  // The procedure answers only WM_INITDIALOG and never ends the dialog itself, so the result 1
  // comes from the script's EndDialog.
  EXPECT_EQ(DialogBox(nullptr, "Named", nullptr,
                      [](HWND, UINT m, WPARAM, LPARAM) -> BOOL { return m == WM_INITDIALOG; }),
            1);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  AutomationReset();
}

}  // namespace
