// Keys in a program window reach its procedure as WM_KEYDOWN with Windows virtual-key codes;
// F10, or Alt and a menu's letter, opens the menu bar, whose arrows reach every menu, the
// right-aligned Help included, each showing its items as they are when it opens; in an open
// menu a letter that several items share moves the highlight among them; Escape and Ctrl+W
// close the help window.
#include "platform/qt/qt_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/qt_views.h"
#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

const RES_MENUITEM kMenuItems[] = {
    {MF_POPUP, 0, "&File"},
    {MF_END, 10, "&New"},
    {MF_POPUP, 0, "&Edit"},
    {MF_END, 36, "&Add"},
    {MF_POPUP | MF_END, 0, "\b&Help"},
    {0, 79, "&Contents"},
    {MF_END, 75, "&About"},
};
// S is the letter of two enabled items, one of them a popup, and of a greyed one.
const RES_MENUITEM kLetterItems[] = {
    {MF_POPUP | MF_END, 0, "&Edit"}, {0, 36, "&Add"},
    {MF_POPUP, 0, "&Style"},         {0, 81, "Solid"},
    {MF_END, 82, "Digital"},         {MF_GRAYED, 37, "&Sort"},
    {MF_POPUP, 0, "&Date"},          {MF_END, 101, "Short"},
    {MF_SEPARATOR, 0, nullptr},      {MF_END, 58, "&Set Zone"},
};
const RES_MENU kMenus[] = {{"KEYMENU", kMenuItems, 7}, {"LETTERMENU", kLetterItems, 10}};
const RESOURCE_TABLE kTable = {kMenus, 2, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Received> received;

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_COMMAND) received.push_back({message, wParam, lParam});
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class QtKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenWindow("KeyWindow", "KEYMENU"); }
  void TearDown() override {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    DestroyWindow(hwnd);
    AutoPumpMessages();
  }
  // A window of its own class, with this menu bar.
  void OpenWindow(const char* className, const char* menuName) {
    RegisterResources(&kTable);
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = menuName;
    wc.lpszClassName = className;
    RegisterClass(&wc);  // fails, harmlessly, for a class registered by an earlier test
    hwnd = CreateWindow(className, "Keys", WS_OVERLAPPEDWINDOW, 30, 30, 500, 300, nullptr, nullptr,
                        nullptr, nullptr);
    ASSERT_TRUE(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    AutoPumpMessages();
    received.clear();
  }
  std::vector<Received> Pumped() {
    AutoPumpMessages();
    std::vector<Received> out;
    out.swap(received);
    return out;
  }
  HWND hwnd = nullptr;
};

QString OpenMenuTitle() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu ? menu->title() : QString();
}

TEST_F(QtKeysTest, KeysReachTheWindowProcedureAsVirtualKeys) {
  struct Case {
    Qt::Key key;
    WPARAM virtualKey;  // 0: nothing reaches the procedure
  } const cases[] = {
      {Qt::Key_Left, VK_LEFT},
      {Qt::Key_Right, VK_RIGHT},
      {Qt::Key_Up, VK_UP},
      {Qt::Key_Down, VK_DOWN},
      {Qt::Key_Home, VK_HOME},
      {Qt::Key_End, VK_END},
      {Qt::Key_Return, VK_RETURN},
      {Qt::Key_Enter, VK_RETURN},
      {Qt::Key_Delete, VK_DELETE},
      {Qt::Key_Escape, VK_ESCAPE},
      {Qt::Key_PageDown, VK_NEXT},
      {Qt::Key_Q, 'Q'},
      {Qt::Key_7, '7'},
      {Qt::Key_F1, VK_F1},
      {Qt::Key_F12, VK_F12},
      {Qt::Key_Shift, 0},
  };
  // The client view has the focus, or the window itself when nothing has.
  for (QWidget* target : {QtClientWidget(hwnd), QtWindowWidget(hwnd)}) {
    ASSERT_NE(target, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(QTest::toString(c.key));
      QTest::keyClick(target, c.key);
      const std::vector<Received> got = Pumped();
      if (c.virtualKey == 0) {
        EXPECT_TRUE(got.empty());
        continue;
      }
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].message, static_cast<UINT>(WM_KEYDOWN));
      EXPECT_EQ(got[0].wParam, c.virtualKey);
      EXPECT_EQ(got[0].lParam, 1);  // one press, the key up before
    }
  }
}

TEST_F(QtKeysTest, AHeldKeyRepeatsWithItsPreviousStateBit) {
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(QtClientWidget(hwnd), &repeat);
  const std::vector<Received> got = Pumped();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(VK_DOWN));
  EXPECT_EQ(got[0].lParam, 1 | (LPARAM{1} << 30));
}

TEST_F(QtKeysTest, F10OpensTheMenuBarAndTheArrowsReachTheRightAlignedHelpMenu) {
  QMenuBar* bar = QtWindowMenuBar(hwnd);
  ASSERT_NE(bar, nullptr);
  QTest::keyClick(QtClientWidget(hwnd), Qt::Key_F10);
  EXPECT_EQ(OpenMenuTitle(), "&File");
  EXPECT_TRUE(Pumped().empty());  // F10 is the bar's, not the window's

  // Left from the first menu wraps round to Help, at the bar's right end.
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
  ASSERT_EQ(OpenMenuTitle(), "&Help");
  auto* help = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  const QRect helpTitle = bar->actionGeometry(help->menuAction());
  QAction* edit = nullptr;
  for (QAction* a : bar->actions()) {
    if (a->text() == "&Edit") edit = a;
  }
  ASSERT_NE(edit, nullptr);
  EXPECT_GT(helpTitle.left(), bar->actionGeometry(edit).right() + 100);
  EXPECT_GE(helpTitle.right(), bar->width() - 20);

  // Right from Help wraps round to File and goes on to Help again; a menu reached by an
  // arrow opens on its first item, so Down and Enter choose the second.
  QTest::keyClick(help, Qt::Key_Right);
  EXPECT_EQ(OpenMenuTitle(), "&File");
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
  EXPECT_EQ(OpenMenuTitle(), "&Edit");
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
  ASSERT_EQ(OpenMenuTitle(), "&Help");
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  const std::vector<Received> got = Pumped();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(got[0].wParam, 75u);
}

TEST_F(QtKeysTest, AltAndAMenusLetterOpensThatMenu) {
  for (const char* title : {"&File", "&Edit", "&Help"}) {
    SCOPED_TRACE(title);
    QTest::keyClick(QtClientWidget(hwnd), title[1], Qt::AltModifier);
    EXPECT_EQ(OpenMenuTitle(), title);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  EXPECT_TRUE(Pumped().empty());
}

// A menu opened after its items changed shows them as they are now, whether or not the loop
// ran between the change and the opening.
TEST_F(QtKeysTest, AMenuOpenedAfterAChangeShowsItsItemsAsTheyAreNow) {
  HMENU file = GetSubMenu(GetMenu(hwnd), 0);
  ASSERT_TRUE(file);
  for (const bool pumped : {false, true}) {
    SCOPED_TRACE(pumped ? "loop ran" : "loop did not run");
    const UINT check = pumped ? MF_UNCHECKED : MF_CHECKED;
    CheckMenuItem(file, 10, MF_BYCOMMAND | check);
    AppendMenu(file, MF_STRING | MF_GRAYED, pumped ? 12 : 11, pumped ? "&Save" : "&Open");
    if (pumped) AutoPumpMessages();
    QTest::keyClick(QtClientWidget(hwnd), Qt::Key_F10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    const QStringList expected =
        pumped ? QStringList{"&New", "&Open", "&Save"} : QStringList{"&New", "&Open"};
    EXPECT_EQ(texts, expected);
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->isChecked(), !pumped);
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    menu->close();
    AutoPumpMessages();
  }
  EXPECT_TRUE(Pumped().empty());
}

TEST(MnemonicMoveTest, ASharedLetterMovesOnRoundAndALoneOneChooses) {
  struct Case {
    std::vector<bool> hasLetter;
    int highlighted;
    int index;
    bool choose;
  } const cases[] = {
      {{}, -1, -1, false},
      {{false, false}, 0, -1, false},
      {{false, true, false}, -1, 1, true},
      {{false, true, false}, 1, 1, true},  // the highlighted item itself, alone
      {{true, false, true}, -1, 0, false},
      {{true, false, true}, 0, 2, false},
      {{true, false, true}, 1, 2, false},
      {{true, false, true}, 2, 0, false},  // round from the top
      {{true, true, true}, 1, 2, false},
      {{true, false, true}, 7, 0, false},  // a highlight that is no item: from the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.hasLetter) + " from " + std::to_string(c.highlighted));
    const MnemonicMove move = MoveByMnemonic(c.hasLetter, c.highlighted);
    EXPECT_EQ(move.index, c.index);
    EXPECT_EQ(move.choose, c.choose);
  }
}

// Letters in an open menu: a letter two enabled items share (a greyed third does not count)
// highlights them in turn without opening the popup's menu or choosing; Enter then chooses
// or opens; a letter of one item alone chooses it or opens its menu on its first item.
class MenuLettersTest : public QtKeysTest {
 protected:
  void SetUp() override { OpenWindow("LetterWindow", "LETTERMENU"); }
};

TEST_F(MenuLettersTest, ASharedLetterHighlightsInTurnAndEnterChooses) {
  struct Case {
    const char* keys;         // after Alt+E; \r is Enter, S the letter with Shift
    std::string openMenu;     // the innermost menu open afterwards, empty when all closed
    std::string highlighted;  // its highlighted item
    WPARAM command;           // the command chosen, 0 for none
  } const cases[] = {
      {"s", "&Edit", "&Style", 0}, {"ss", "&Edit", "&Set Zone", 0}, {"sss", "&Edit", "&Style", 0},
      {"ss\r", "", "", 58},        {"s\r", "&Style", "Solid", 0},   {"d", "&Date", "Short", 0},
      {"a", "", "", 36},           {"S", "&Edit", "&Style", 0},  // the letter with Shift, as
                                                                 // Windows takes it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // On this platform a popup closed by choosing keeps the activation it had.
    QApplication::setActiveWindow(QtWindowWidget(hwnd));
    QTest::keyClick(QtClientWidget(hwnd), 'E', Qt::AltModifier);
    ASSERT_EQ(OpenMenuTitle(), "&Edit");
    for (const char* k = c.keys; *k; ++k) {
      QWidget* popup = QApplication::activePopupWidget();
      ASSERT_NE(popup, nullptr);
      if (*k == '\r') {
        QTest::keyClick(popup, Qt::Key_Return);
      } else if (*k == 'S') {
        QTest::keyClick(popup, 'S', Qt::ShiftModifier);
      } else {
        QTest::keyClick(popup, *k);
      }
    }
    // Longer than a highlighted popup item waits before opening its menu by itself.
    QTest::qWait(QApplication::style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay) + 200);
    EXPECT_EQ(OpenMenuTitle().toStdString(), c.openMenu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_EQ(menu && menu->activeAction() ? menu->activeAction()->text().toStdString() : "",
              c.highlighted);
    const std::vector<Received> got = Pumped();
    if (c.command == 0) {
      EXPECT_TRUE(got.empty());
    } else {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].message, static_cast<UINT>(WM_COMMAND));
      EXPECT_EQ(got[0].wParam, c.command);
    }
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    AutoPumpMessages();
  }
}

class HelpWindowKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("horiv-help-keys-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "horiv");
    std::ofstream(dir / "horiv" / "index.html") << "<title>Keys</title><h1>Contents</h1>";
    setenv("HORIVAN_HELP_DIR", dir.c_str(), 1);
  }
  void TearDown() override {
    WinHelp(nullptr, "horiv.hlp", HELP_QUIT, 0);
    unsetenv("HORIVAN_HELP_DIR");
    std::filesystem::remove_all(dir);
  }
  static QTextBrowser* HelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* browser = qobject_cast<QTextBrowser*>(w);
      if (browser && browser->isVisible()) return browser;
    }
    return nullptr;
  }
  std::filesystem::path dir;
};

TEST_F(HelpWindowKeysTest, EscapeAndCtrlWCloseTheHelpWindowOtherKeysDoNot) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
  } const cases[] = {
      {Qt::Key_Escape, Qt::NoModifier, true}, {Qt::Key_W, Qt::ControlModifier, true},
      {Qt::Key_W, Qt::NoModifier, false},     {Qt::Key_Escape, Qt::ShiftModifier, false},
      {Qt::Key_Down, Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QTest::toString(c.key));
    ASSERT_TRUE(WinHelp(nullptr, "horiv.hlp", HELP_CONTENTS, 0));
    QTextBrowser* browser = HelpWindow();
    ASSERT_NE(browser, nullptr);
    QTest::keyClick(browser, c.key, c.modifiers);
    AutoPumpMessages();
    EXPECT_EQ(HelpWindow() == nullptr, c.closes);
    EXPECT_EQ(AutoHelpPage().empty(), c.closes);
  }
}

}  // namespace
