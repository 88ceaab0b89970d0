// ChooseFont on Qt's real font dialog: OK on what it opened with hands the LOGFONT back
// untouched, and a size outside the caller's limits is refused and the dialog shown again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <cstring>

#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

QFontDialog* OpenFontDialog() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QFontDialog*>(w);
    if (dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

void AcceptWithSize(int points) {
  QFontDialog* dialog = OpenFontDialog();
  ASSERT_NE(dialog, nullptr);
  QFont font = dialog->currentFont();
  font.setPointSize(points);
  dialog->setCurrentFont(font);
  dialog->accept();
}

LOGFONT ClockFont() {
  LOGFONT lf{};
  std::strcpy(lf.lfFaceName, "Times New Roman");
  lf.lfHeight = -14;  // 10.5 points, shown as 11
  lf.lfWidth = 6;
  lf.lfWeight = 600;
  return lf;
}

CHOOSEFONT Request(LOGFONT* lf) {
  CHOOSEFONT cf{};
  cf.lStructSize = 46;
  cf.lpLogFont = lf;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_ANSIONLY | CF_LIMITSIZE;
  cf.nSizeMin = 6;
  cf.nSizeMax = 72;
  return cf;
}

TEST(QtFontDialogX11, OkOnWhatItOpenedWithKeepsTheLogFont) {
  const LOGFONT before = ClockFont();
  LOGFONT lf = before;
  CHOOSEFONT cf = Request(&lf);
  AutoScriptDialog("FORMATDLGORD31", {AutoCall([](HWND) {
                     QFontDialog* dialog = OpenFontDialog();
                     ASSERT_NE(dialog, nullptr);
                     EXPECT_EQ(dialog->currentFont().family().toStdString(), "Liberation Serif");
                     EXPECT_TRUE(dialog->currentFont().bold());
                     dialog->accept();
                   })});
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_EQ(std::memcmp(&lf, &before, sizeof lf), 0);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  AutomationReset();
}

TEST(QtFontDialogX11, SizeOutsideTheLimitsIsRefusedAndTheDialogShownAgain) {
  SetMessageBoxHook(AutoMessageBoxRecorder);
  LOGFONT lf = ClockFont();
  CHOOSEFONT cf = Request(&lf);
  AutoScriptDialog("FORMATDLGORD31",
                   {AutoCall([](HWND) { AcceptWithSize(100); }), AutoCall([](HWND) {
                      ASSERT_EQ(AutoMessageBoxes().size(), 1u);
                      EXPECT_EQ(AutoMessageBoxes()[0].text,
                                "Size must be between 6 and 72 points.");
                      AcceptWithSize(12);
                    })});
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfWeight, 600);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  AutomationReset();
}

}  // namespace
