// The colour dialog's grids by keyboard alone: the arrows move the selection and the first
// custom cell shows it, Space picks, Return takes the colour and Escape leaves it.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "platform/qt/qt_views.h"
#include "platform/user/dialog_host.h"
#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

struct KeyCase {
  const char* what;
  COLORREF start;
  std::vector<Qt::Key> keys;  // pressed on the basic grid, each served before the next
  int selected;               // basic cell selected after the keys
  Qt::Key end;
  BOOL chosen;
};

TEST(QtColourGrid, ArrowsMoveSpacePicksReturnTakesEscapeLeaves) {
  const int none = -1;
  const KeyCase cases[] = {
      {"right, down", GetBasicColor(9), {Qt::Key_Right, Qt::Key_Down}, 18, Qt::Key_Return, TRUE},
      {"left, up", GetBasicColor(9), {Qt::Key_Left, Qt::Key_Up}, 0, Qt::Key_Return, TRUE},
      {"edges hold", GetBasicColor(47), {Qt::Key_Right, Qt::Key_Down}, 47, Qt::Key_Return, TRUE},
      {"top row holds", GetBasicColor(3), {Qt::Key_Up}, 3, Qt::Key_Enter, TRUE},
      {"no selection starts at 0", RGB(1, 2, 3), {Qt::Key_Down}, 0, Qt::Key_Return, TRUE},
      {"space picks the first cell", RGB(1, 2, 3), {Qt::Key_Space}, 0, Qt::Key_Return, TRUE},
      {"nothing pressed", RGB(1, 2, 3), {}, none, Qt::Key_Return, TRUE},
      {"escape", GetBasicColor(9), {Qt::Key_Right}, 10, Qt::Key_Escape, FALSE},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    COLORREF custom[16];
    for (COLORREF& colour : custom) colour = RGB(255, 255, 255);
    custom[0] = c.start;
    CHOOSECOLOR cc{};
    cc.lStructSize = 32;
    cc.rgbResult = c.start;
    cc.lpCustColors = custom;
    cc.Flags = CC_PREVENTFULLOPEN;
    std::vector<AUTO_ACTION> script;
    for (Qt::Key key : c.keys) {
      script.push_back(AutoCall([key](HWND dlg) {
        QTest::keyClick(QtControlWidget(GetDlgItem(dlg, COLOR_BASIC_GRID)), key);
      }));
    }
    script.push_back(AutoCall([&c](HWND dlg) {
      EXPECT_EQ(user::ColorGridSelection(GetDlgItem(dlg, COLOR_BASIC_GRID)), c.selected);
      const COLORREF shown = c.selected == none ? c.start : GetBasicColor(c.selected);
      EXPECT_EQ(user::ColorGridColors(GetDlgItem(dlg, COLOR_CUSTOM_GRID)).at(0), shown);
      QTest::keyClick(QtControlWidget(GetDlgItem(dlg, COLOR_BASIC_GRID)), c.end);
    }));
    AutoScriptDialog("CHOOSECOLOR", script);
    EXPECT_EQ(ChooseColor(&cc), c.chosen);
    const COLORREF want = c.selected == none ? c.start : GetBasicColor(c.selected);
    EXPECT_EQ(cc.rgbResult, c.chosen ? want : c.start);
    EXPECT_TRUE(AutoUnfinishedDialogs().empty());
    AutomationReset();
  }
}

}  // namespace
