// The city dialogs as a keyboard and screen reader user meets them: Tab runs along the rows as
// they are drawn, the check box the template parks outside the dialog is never reached nor
// read, and every rule list is named by its section and column.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "app/commands.h"
#include "dialogs/city_dialogs.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_views.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

constexpr int kHiddenBox = 265;
constexpr int kBySun = 290, kFixedTimes = 291;
const int kControlIds[] = {264, 257, 262, 263,    266,         267,  272,      268,       269,
                           270, 271, 273, kBySun, kFixedTimes, IDOK, IDCANCEL, kHiddenBox};

int IdOf(HWND dialog, const QWidget* w) {
  for (int id : kControlIds) {
    const QWidget* control = QtControlWidget(GetDlgItem(dialog, id));
    if (control && (control == w || control->isAncestorOf(w))) return id;
  }
  return 0;
}

// The controls Tab visits, once round from the first, as QWidget::focusNextPrevChild picks.
std::vector<int> TabOrder(HWND dialog) {
  QtFlushControlViews();
  QWidget* client = QtControlWidget(GetDlgItem(dialog, 264))->parentWidget();
  std::vector<int> ids;
  QWidget* w = client;
  for (int guard = 0; guard < 1000; ++guard) {
    w = w->nextInFocusChain();
    if (w == client) break;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(client) && w->isEnabled() &&
        client->isAncestorOf(w)) {
      ids.push_back(IdOf(dialog, w));
    }
  }
  return ids;
}

class DialogTabOrder : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterResources(&appDialogResources);
    ASSERT_TRUE(QtEnsureApplication());
  }
};

TEST_F(DialogTabOrder, BothCityDialogsReadAlongTheRowsAndHideTheParkedBox) {
  // The city's edit line and list, the offset, the first rule row, the last, the day-and-night
  // row under the city box (its "by the sun" greyed for a clock of no known place), the
  // buttons.
  struct Case {
    const char* templateName;
    void (*open)();
    std::vector<int> expected;
  } cases[] = {
      {"Cities",
       [] { DialogBox(nullptr, "Cities", nullptr, CITYDLGBOXPROC); },
       {264, 264, 257, 262, 263, 266, 267, 272, 268, 269, 270, 271, 273, kFixedTimes, IDOK,
        IDCANCEL}},
      {"Citiestoo",
       [] { DialogBox(nullptr, "Citiestoo", nullptr, CITYDLGBOXPROC2); },
       {264, 264, 257, 262, 263, 266, 267, 272, 268, 269, 270, 271, 273, IDOK, IDCANCEL}},
  };
  const std::pair<int, const char*> names[] = {
      {262, "First Day of DST: Month"},   {263, "First Day of DST: Day"},
      {266, "First Day of DST: Week"},    {267, "First Day of DST: Week Day"},
      {272, "First Day of DST: At"},      {268, "Last Day of DST: Month"},
      {269, "Last Day of DST: Day"},      {270, "Last Day of DST: Week"},
      {271, "Last Day of DST: Week Day"}, {273, "Last Day of DST: At"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName);
    AutoScriptDialog(c.templateName,
                     {AutoCall([&](HWND dialog) {
                        EXPECT_EQ(TabOrder(dialog), c.expected);
                        QWidget* hidden = QtControlWidget(GetDlgItem(dialog, kHiddenBox));
                        ASSERT_NE(hidden, nullptr);
                        hidden->setFocus();
                        EXPECT_FALSE(hidden->hasFocus());
                        QAccessibleInterface* client =
                            QAccessible::queryAccessibleInterface(hidden->parentWidget());
                        ASSERT_NE(client, nullptr);
                        int shown = 0;
                        for (int i = 0; i < client->childCount(); ++i) {
                          QAccessibleInterface* child = client->child(i);
                          ASSERT_NE(child, nullptr);
                          EXPECT_NE(child->object(), hidden);
                          EXPECT_EQ(client->indexOfChild(child), i);
                          ++shown;
                        }
                        EXPECT_GT(shown, 0);
                        for (const auto& [id, name] : names) {
                          EXPECT_EQ(QAccessible::queryAccessibleInterface(
                                        QtControlWidget(GetDlgItem(dialog, id)))
                                        ->text(QAccessible::Name)
                                        .toStdString(),
                                    name)
                              << id;
                        }
                      }),
                      AutoClick(IDCANCEL)});
    c.open();
    EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  }
}

}  // namespace
