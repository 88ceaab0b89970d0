// The About box closes only with OK or Enter; the help commands reach the help window.
#include "tests/app/app_fixture.h"

namespace {

using AboutHelpTest = AppTest;

TEST_F(AboutHelpTest, AboutOpensWithFocusOnOkIgnoresEscapeAndShowsTheVersion) {
  StartOnFourClocks();
  bool stillOpen = false, focusOnOk = false;
  std::string name, version;
  AutoScriptDialog(
      "About", {AutoCall([&](HWND dialog) {
                  focusOnOk = GetFocus() == GetDlgItem(dialog, IDOK);
                  char text[80] = {};
                  GetDlgItemText(dialog, 100, text, sizeof text);
                  name = text;
                  GetDlgItemText(dialog, 101, text, sizeof text);
                  version = text;
                }),
                AutoKey(VK_ESCAPE), AutoCall([&](HWND dialog) { stillOpen = IsWindow(dialog); }),
                AutoKey(VK_RETURN)});
  Command(CMD_HELP_ABOUT);
  EXPECT_TRUE(focusOnOk);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(name, "HORIVAN");
  EXPECT_EQ(version, std::string("Version ") + HORIV_VERSION);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());
}

TEST_F(AboutHelpTest, DialogProcedureAnswers) {
  EXPECT_EQ(DLGBOXPROC(nullptr, WM_COMMAND, IDCANCEL, 0), FALSE);
  EXPECT_EQ(DLGBOXPROC(nullptr, WM_PAINT, 0, 0), FALSE);
}

TEST_F(AboutHelpTest, HelpCommandsKeepTheProgramGoing) {
  StartOnFourClocks();
  Command(CMD_HELP_CONTENTS);
  Command(CMD_HELP_PROCEDURES);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_TRUE(WindowOpen());
  // The program ignores the results; here they show that our pages and topic 256 are there.
  EXPECT_TRUE(WinHelp(mainWindow, HELP_FILE_NAME, HELP_CONTENTS, 0));
  EXPECT_TRUE(WinHelp(mainWindow, HELP_FILE_NAME, HELP_CONTEXT, HELP_PROCEDURES_CONTEXT));
  EXPECT_FALSE(WinHelp(mainWindow, HELP_FILE_NAME, HELP_CONTEXT, 999));
  WinHelp(mainWindow, HELP_FILE_NAME, HELP_QUIT, 0);
}

}  // namespace
