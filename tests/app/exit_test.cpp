// File Exit's question, also from the system menu's Close, and the window procedure's own
// messages.
#include <filesystem>

#include "tests/app/app_fixture.h"

namespace {

constexpr const char* kQuestion = "Save current configuration before quit?";

enum Before { NOTHING, MODIFIED, MOVED, SAVED_AFTER_CHANGE, SAVED_AS_AFTER_CHANGE };

struct ExitCase {
  const char* name;
  Before before;
  int answer;  // queued for the question; 0 when none is expected
  bool saveFails;
  bool asks;
  bool closes;
  bool writesDefault;  // clocks.dat rewritten by the answer
};

class ExitTest : public AppTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, QuestionAndOutcome) {
  const ExitCase& c = GetParam();
  StartOnFourClocks();
  if (c.before == MODIFIED || c.before == SAVED_AFTER_CHANGE || c.before == SAVED_AS_AFTER_CHANGE) {
    ClickCell(1);
    Command(CMD_EDIT_COPY);
    ASSERT_EQ(configModified, 1);
  }
  if (c.before == MOVED) {
    MoveWindow(mainWindow, 40, 50, 400, 400, TRUE);
    Pump();
  }
  if (c.before == SAVED_AFTER_CHANGE) Command(CMD_FILE_SAVE);
  if (c.before == SAVED_AS_AFTER_CHANGE) {
    AutoScriptDialog("filedlg3", {AutoType(1152, PathIn("copy.dat").c_str()), AutoClick(IDOK)});
    Command(CMD_FILE_SAVE_AS);
    ASSERT_TRUE(std::filesystem::exists(PathIn("copy.dat")));
  }
  if (c.saveFails) SetUserDirectory(PathIn("win.ini") + "/not-a-directory");
  const auto before = ReadBytes(PathIn("clocks.dat"));
  AutoClearMessageBoxes();
  if (c.answer) AutoQueueMessageBoxAnswer(c.answer);

  Command(CMD_FILE_EXIT);

  const auto& boxes = AutoMessageBoxes();
  ASSERT_EQ(!boxes.empty(), c.asks);
  if (c.asks) {
    EXPECT_EQ(boxes[0].text, kQuestion);
    EXPECT_EQ(boxes[0].caption, "HORIVAN");
    EXPECT_EQ(boxes[0].flags, 0x23u);
  }
  if (c.saveFails) {
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Can not save configuration " + PathIn("win.ini") +
                                 "/not-a-directory/clocks.dat!\nThe file can not be written: "
                                 "Not a directory.\nThe clocks shown are kept.");
    EXPECT_EQ(configModified, 1);
  }
  EXPECT_EQ(WindowOpen(), !c.closes);
  EXPECT_EQ(ReadBytes(PathIn("clocks.dat")) != before, c.writesDefault);
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, ExitTest,
    ::testing::Values(
        ExitCase{"unchanged_closes_without_question", NOTHING, 0, false, false, true, false},
        ExitCase{"moved_asks", MOVED, IDNO, false, true, true, false},
        ExitCase{"modified_yes_saves_and_closes", MODIFIED, IDYES, false, true, true, true},
        ExitCase{"modified_no_closes_without_saving", MODIFIED, IDNO, false, true, true, false},
        ExitCase{"modified_cancel_stays_open", MODIFIED, IDCANCEL, false, true, false, false},
        ExitCase{"yes_with_failed_save_stays_open", MODIFIED, IDYES, true, true, false, false},
        ExitCase{"saved_then_unchanged_closes", SAVED_AFTER_CHANGE, 0, false, false, true, false},
        ExitCase{"save_as_still_asks_and_yes_writes_default", SAVED_AS_AFTER_CHANGE, IDYES, false,
                 true, true, true}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

using WindowProcTest = AppTest;

TEST_F(WindowProcTest, SystemCloseIsFileExitAndCancelKeepsTheWindow) {
  StartOnFourClocks();
  ClickCell(1);
  Command(CMD_EDIT_COPY);
  AutoClearMessageBoxes();
  AutoQueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(SendMessage(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  Pump();
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text, kQuestion);
  EXPECT_TRUE(WindowOpen());

  AutoQueueMessageBoxAnswer(IDNO);
  AutoUserClose(mainWindow);
  Pump();
  EXPECT_FALSE(WindowOpen());
}

TEST_F(WindowProcTest, CloseFromElsewhereDestroysWithoutTheQuestion) {
  StartOnFourClocks();
  ClickCell(1);
  Command(CMD_EDIT_COPY);
  AutoClearMessageBoxes();
  SendMessage(mainWindow, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_FALSE(WindowOpen());
}

TEST_F(WindowProcTest, UnknownCommandsDoNothing) {
  StartOnFourClocks();
  for (WPARAM id : {0, 14, 41, 60, 80, 88, 100, 104, 9999}) {
    EXPECT_EQ(SendMessage(mainWindow, WM_COMMAND, id, 0), 0);
  }
  Pump();
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_TRUE(AutoOpenedDialogs().empty());
  EXPECT_EQ(configModified, 0);
  EXPECT_EQ(clockCount, 4);
}

TEST_F(WindowProcTest, MinimumTrackingSizeIsThirtyByThirty) {
  StartOnFourClocks();
  MINMAXINFO info = {};
  info.ptMaxSize = {1000, 900};
  info.ptMinTrackSize = {100, 100};
  EXPECT_EQ(SendMessage(mainWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(info.ptMinTrackSize.x, 30);
  EXPECT_EQ(info.ptMinTrackSize.y, 30);
  EXPECT_EQ(info.ptMaxSize.x, 1000);

  AutoUserResize(mainWindow, 5, 5);
  Pump();
  RECT r;
  GetWindowRect(mainWindow, &r);
  EXPECT_GE(r.right - r.left, 30);
  EXPECT_GE(r.bottom - r.top, 30);
}

// Style, date line and colour redraw the selected cell at once and leave the rest alone; the
// commands that change other cells, and the dialogs, leave the whole surface to the next paint.
TEST_F(WindowProcTest, EachCommandRedrawsByItsConvention) {
  StartOnFourClocks();
  ClickCell(1);
  struct Case {
    WPARAM id;
    const char* dialog;  // scripted to answer OK, or nullptr
    bool invalidates;
  } cases[] = {{82, nullptr, false},    {101, nullptr, false}, {61, "ChooseColor", false},
               {33, nullptr, true},     {34, nullptr, true},   {35, nullptr, true},
               {58, "Citiestoo", true}, {52, "Cities", true},  {32, nullptr, true}};
  for (const Case& c : cases) {
    if (c.dialog) AutoScriptDialog(c.dialog, {AutoClick(IDOK)});
    std::vector<uint32_t> before, after;
    int w = 0, h = 0;
    ASSERT_TRUE(AutoGetWindowPixels(mainWindow, &before, &w, &h));
    configModified = 0;
    SendMessage(mainWindow, WM_COMMAND, c.id, 0);
    EXPECT_EQ(GetUpdateRect(mainWindow, nullptr, FALSE) != FALSE, c.invalidates) << c.id;
    ASSERT_TRUE(AutoGetWindowPixels(mainWindow, &after, &w, &h));
    if (c.id == 82) {
      EXPECT_NE(before, after) << "the new face is drawn at once";
    }
    EXPECT_EQ(configModified, 1) << c.id;
    Pump();
  }
  EXPECT_EQ(AutoPendingDialogScripts(), 0);
}

TEST_F(WindowProcTest, ResizeLaysTheGridOutAgain) {
  StartOnFourClocks();
  const RECT before = clockTable[1].rect;
  AutoUserResize(mainWindow, 800, 300);
  Pump();
  const RECT after = clockTable[1].rect;
  EXPECT_NE(before.right - before.left, after.right - after.left);
}

}  // namespace
