// Undo and Redo of every change to the wall, the modified flag that follows them, and the
// window title that says which clocks are shown.
#include <cstring>
#include <string>
#include <vector>

#include "app/edit_history.h"
#include "clocks/clock_sun.h"
#include "tests/app/app_fixture.h"

namespace {

// The members of a record that the user sets: the refresh writes the others.
bool SameUserPart(const ClockRecord& a, const ClockRecord& b) {
  return memcmp(&a.gmtOffsetHours, &b.gmtOffsetHours, 4) == 0 && a.style == b.style &&
         memcmp(&a.dstStart, &b.dstStart, 2 * sizeof(DstRule)) == 0 &&
         memcmp(&a.dateStyle, &b.dateStyle,
                offsetof(ClockRecord, rect) - offsetof(ClockRecord, dateStyle)) == 0 &&
         memcmp(&a.nightColor, &b.nightColor,
                offsetof(ClockRecord, dstActive) - offsetof(ClockRecord, nightColor)) == 0 &&
         memcmp(a.bitmapPath, b.bitmapPath, sizeof a.bitmapPath + sizeof a.fontFace) == 0;
}

struct Wall {
  std::vector<ClockRecord> clocks;  // every slot but the GMT clock
  int count = 0;
};

Wall Capture() {
  return {std::vector<ClockRecord>(clockTable, clockTable + MAX_CLOCKS), clockCount};
}

bool Same(const Wall& a, const Wall& b) {
  if (a.count != b.count) return false;
  for (int i = 0; i < MAX_CLOCKS; ++i) {
    if (!SameUserPart(a.clocks[i], b.clocks[i])) return false;
  }
  return true;
}

struct UndoCase {
  const char* name;
  int cell;  // clicked first; -1 none
  UINT command;
  const char* dialog;  // scripted with actions, or nullptr
  std::vector<AUTO_ACTION> actions;
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class UndoTest : public AppTest, public ::testing::WithParamInterface<UndoCase> {
 protected:
  void Run(const UndoCase& c) {
    if (c.cell >= 0) ClickCell(c.cell);
    if (c.dialog) AutoScriptDialog(c.dialog, c.actions);
    Command(c.command);
  }
};

// Each command changes the wall; Undo gives back every byte the user set, Redo the change,
// and the modified flag and Undo's menu item follow.
TEST_P(UndoTest, UndoGivesBackTheWallAndRedoTheChange) {
  const UndoCase& c = GetParam();
  StartOnFourClocks();
  WriteBytes(PathIn("two.dat"), ConfigBytes({MakeClock("Local", 12, 0, STYLE_ANALOG),
                                             MakeClock("Kyiv", 14, 0, STYLE_DIGITAL)},
                                            startRect_));
  // Clocks that differ in colours and font, so the Apply commands change the others.
  clockTable[2].nightColor = 0x00123456;
  clockTable[2].textColor = 0x00FFFFFF;
  SetMemberString(clockTable[3].fontFace, sizeof clockTable[3].fontFace, "Liberation Sans");
  clockTable[3].fontItalic = 1;
  const Wall start = Capture();
  Run(c);
  const Wall changed = Capture();
  ASSERT_FALSE(Same(changed, start)) << "the command changed nothing";
  EXPECT_EQ(configModified, 1);
  const HMENU menu = GetMenu(mainWindow);
  EXPECT_FALSE(GetMenuState(menu, CMD_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED);

  Command(CMD_EDIT_UNDO);
  EXPECT_TRUE(Same(Capture(), start));
  EXPECT_EQ(configModified, 0);
  EXPECT_TRUE(GetMenuState(menu, CMD_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(menu, CMD_EDIT_REDO, MF_BYCOMMAND) & MF_GRAYED);

  Command(CMD_EDIT_REDO);
  EXPECT_TRUE(Same(Capture(), changed));
  EXPECT_EQ(configModified, 1);
  EXPECT_TRUE(GetMenuState(menu, CMD_EDIT_REDO, MF_BYCOMMAND) & MF_GRAYED);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UndoTest,
    ::testing::Values(
        UndoCase{"add",
                 -1,
                 CMD_EDIT_ADD,
                 "Cities",
                 {AutoType(264, "Cairo"), AutoType(257, "2:00"), AutoClick(IDOK)}},
        UndoCase{"delete", 2, CMD_EDIT_DELETE, nullptr, {}},
        UndoCase{"copy", 1, CMD_EDIT_COPY, nullptr, {}},
        UndoCase{"city",
                 3,
                 CMD_CHANGE_CITY,
                 "Cities",
                 {AutoType(264, "Quito"), AutoType(257, "-5:00"), AutoClick(IDOK)}},
        UndoCase{"local_zone",
                 -1,
                 CMD_LOCAL_TIME_ZONE,
                 "Citiestoo",
                 {AutoType(257, "3:00"), AutoClick(IDOK)}},
        UndoCase{"style", 1, CMD_STYLE_WORLD_24H, nullptr, {}},
        UndoCase{"style_of_cell_zero", 0, CMD_STYLE_DIGITAL_12H, nullptr, {}},
        UndoCase{"picture_style", 3, CMD_STYLE_PICTURE_12H, "filedlg2", {AutoClick(IDCANCEL)}},
        UndoCase{"date", 2, CMD_DATE_WMDY, nullptr, {}},
        UndoCase{
            "colour", 1, CMD_COLOR_TEXT, "ChooseColor", {AutoPickIndex(720, 3), AutoClick(IDOK)}},
        UndoCase{"font",
                 2,
                 CMD_CHANGE_FONT,
                 "FontDlg",
                 {AutoPick(1136, "Liberation Sans"), AutoPick(1137, "Italic"), AutoClick(IDOK)}},
        UndoCase{"colour_to_all", 2, CMD_APPLY_COLOR_TO_ALL, nullptr, {}},
        UndoCase{"font_to_all", 3, CMD_APPLY_FONT_TO_ALL, nullptr, {}},
        UndoCase{
            "open", -1, CMD_FILE_OPEN, "filedlg", {AutoType(1152, "two.dat"), AutoClick(IDOK)}}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

using EditHistoryTest = AppTest;

// A command that changes nothing (a cancelled dialog) leaves no step to undo.
TEST_F(EditHistoryTest, ACancelledDialogIsNoStep) {
  StartOnFourClocks();
  ClickCell(1);
  AutoScriptDialog("ChooseColor", {AutoClick(IDCANCEL)});
  Command(CMD_COLOR_DAY);
  EXPECT_TRUE(GetMenuState(GetMenu(mainWindow), CMD_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED);
}

// A city picked with its place turns the sun on; Undo gives back the clock at fixed times and
// Redo the clock by the sun. The day and night times a tick writes for it are no change.
TEST_F(EditHistoryTest, UndoAndRedoTakeTheSunWithTheCity) {
  ClearAllClockSuns();
  const std::string list =
      "Reykjavik,+0:00,0,0,0,0,0,0,0,0,0,0,Atlantic/Reykjavik\r\t64.13548\t-21.89541\t\tIceland\n";
  WriteBytes(PathIn("cityname.txt"), std::vector<uint8_t>(list.begin(), list.end()));
  StartOnFourClocks();
  ClickCell(1);
  AutoScriptDialog("Cities", {AutoPick(264, "Reykjavik"), AutoClick(IDOK)});
  Command(CMD_CHANGE_CITY);
  ASSERT_TRUE(FollowsSun(1));
  Command(CMD_EDIT_UNDO);
  EXPECT_FALSE(FollowsSun(1));
  EXPECT_EQ(ClockPlaceOf(1).known, 0);
  EXPECT_STREQ(clockTable[1].cityName, "Paris");
  Command(CMD_EDIT_REDO);
  EXPECT_TRUE(FollowsSun(1));
  EXPECT_EQ(ClockPlaceOf(1).latitude, 64135480);
  EXPECT_EQ(configModified, 1);

  BeginEdit();
  memcpy(clockTable[1].dayStart, "03:21", TIME_TEXT_SIZE);
  EndEdit();
  Command(CMD_EDIT_UNDO);
  EXPECT_STREQ(clockTable[1].cityName, "Paris");  // the step undone is the city's
  ClearAllClockSuns();
}

// Fifty steps back, the oldest first lost; undoing to the state last saved clears the flag.
TEST_F(EditHistoryTest, FiftyStepsAndTheSavedStateIsUnmodified) {
  StartOnFourClocks();
  ClickCell(1);
  Command(CMD_EDIT_COPY);
  Command(CMD_FILE_SAVE);
  ASSERT_EQ(configModified, 0);
  const Wall saved = Capture();
  for (int i = 0; i < 40; ++i) Command(i % 2 ? CMD_STYLE_ANALOG : CMD_STYLE_DIGITAL_24H);
  for (int i = 0; i < 40; ++i) Command(CMD_EDIT_UNDO);
  EXPECT_TRUE(Same(Capture(), saved));
  EXPECT_EQ(configModified, 0);
  Command(CMD_EDIT_UNDO);  // the copy, before the save
  EXPECT_EQ(clockCount, 4);
  EXPECT_EQ(configModified, 1);

  for (int i = 0; i < 60; ++i) Command(i % 2 ? CMD_STYLE_ANALOG : CMD_STYLE_DIGITAL_24H);
  int undone = 0;
  while (!(GetMenuState(GetMenu(mainWindow), CMD_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED)) {
    Command(CMD_EDIT_UNDO);
    ++undone;
    ASSERT_LE(undone, 60);
  }
  EXPECT_EQ(undone, EDIT_HISTORY_STEPS);
}

// A new change after an undo drops the steps that could be redone.
TEST_F(EditHistoryTest, AChangeAfterUndoEndsRedo) {
  StartOnFourClocks();
  ClickCell(2);
  Command(CMD_DATE_MDY);
  Command(CMD_EDIT_UNDO);
  Command(CMD_DATE_WMDY);
  EXPECT_TRUE(GetMenuState(GetMenu(mainWindow), CMD_EDIT_REDO, MF_BYCOMMAND) & MF_GRAYED);
  Command(CMD_EDIT_REDO);
  EXPECT_EQ(clockTable[2].dateStyle, DATE_WMDY);
}

std::string Title() {
  char title[300] = {};
  GetWindowText(mainWindow, title, sizeof title);
  return title;
}

// The title names the file shown and marks unsaved changes; Save of clocks from another
// file asks before they replace the start-up clocks.
TEST_F(EditHistoryTest, TitleAndSaveOfAnotherFile) {
  StartOnFourClocks();
  EXPECT_EQ(Title(), "HORIVAN(TM)");
  ClickCell(1);
  Command(CMD_EDIT_COPY);
  EXPECT_EQ(Title(), "HORIVAN(TM)*");
  Command(CMD_EDIT_UNDO);
  EXPECT_EQ(Title(), "HORIVAN(TM)");

  WriteBytes(PathIn("europe.dat"), ConfigBytes({MakeClock("Local", 12, 0, STYLE_ANALOG),
                                                MakeClock("Kyiv", 14, 0, STYLE_DIGITAL)},
                                               startRect_));
  const std::vector<uint8_t> europe = ReadBytes(PathIn("europe.dat"));
  const std::vector<uint8_t> startup = ReadBytes(PathIn("clocks.dat"));
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("europe.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  EXPECT_EQ(Title(), "europe.dat* - HORIVAN(TM)");

  struct Answer {
    UINT change;
    int answer;
    bool startupWritten, europeWritten;
    const char* title;
  } answers[] = {{CMD_STYLE_DIGITAL_24H, IDCANCEL, false, false, "europe.dat* - HORIVAN(TM)"},
                 {CMD_STYLE_WORLD_24H, IDNO, false, true, "europe.dat - HORIVAN(TM)"},
                 {CMD_STYLE_ANALOG, IDYES, true, false, "HORIVAN(TM)"}};
  ClickCell(1);
  for (const Answer& a : answers) {
    Command(a.change);
    const std::vector<uint8_t> europeBefore = ReadBytes(PathIn("europe.dat"));
    const size_t boxes = AutoMessageBoxes().size();
    AutoQueueMessageBoxAnswer(a.answer);
    Command(CMD_FILE_SAVE);
    ASSERT_EQ(AutoMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(AutoMessageBoxes().back().text,
              "Replace your start-up clocks with these 2 clocks from europe.dat?");
    EXPECT_EQ(AutoMessageBoxes().back().flags, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(ReadBytes(PathIn("clocks.dat")) != startup, a.startupWritten) << a.answer;
    EXPECT_EQ(ReadBytes(PathIn("europe.dat")) != europeBefore, a.europeWritten) << a.answer;
    EXPECT_EQ(Title(), a.title);
  }
  EXPECT_EQ(ReadBytes(PathIn("clocks.dat")).size(), 308u + 2 * 228);
  EXPECT_NE(ReadBytes(PathIn("europe.dat")), europe);

  // The start-up clocks save without a question, as before.
  const size_t boxes = AutoMessageBoxes().size();
  Command(CMD_STYLE_DIGITAL_12H);
  Command(CMD_FILE_SAVE);
  EXPECT_EQ(AutoMessageBoxes().size(), boxes);
  EXPECT_EQ(Title(), "HORIVAN(TM)");
}

// Exit's Yes asks the same question: No saves to the file the clocks came from and closes,
// Cancel keeps the window open with nothing written.
TEST_F(EditHistoryTest, ExitOfClocksFromAnotherFileAsksBeforeReplacing) {
  WriteBytes(PathIn("europe.dat"), ConfigBytes({MakeClock("Local", 12, 0, STYLE_ANALOG),
                                                MakeClock("Kyiv", 14, 0, STYLE_DIGITAL)},
                                               startRect_));
  StartOnFourClocks();
  const std::vector<uint8_t> startup = ReadBytes(PathIn("clocks.dat"));
  AutoScriptDialog("filedlg", {AutoType(1152, PathIn("europe.dat").c_str()), AutoClick(IDOK)});
  Command(CMD_FILE_OPEN);
  ClickCell(1);
  Command(CMD_STYLE_WORLD_24H);
  const std::vector<uint8_t> europe = ReadBytes(PathIn("europe.dat"));
  for (int answer : {IDCANCEL, IDNO}) {
    AutoQueueMessageBoxAnswer(IDYES);
    AutoQueueMessageBoxAnswer(answer);
    Command(CMD_FILE_EXIT);
    EXPECT_EQ(BoxTexts().back(),
              "Replace your start-up clocks with these 2 clocks from europe.dat?");
    EXPECT_EQ(ReadBytes(PathIn("clocks.dat")), startup);
    EXPECT_EQ(ReadBytes(PathIn("europe.dat")) != europe, answer == IDNO);
    EXPECT_EQ(WindowOpen(), answer == IDCANCEL);
  }
}

// The style and date line of the selected clock carry a radio mark; the popups that need a
// selection are greyed without one.
TEST_F(EditHistoryTest, StyleAndDateMarksFollowTheSelectedClock) {
  StartOnFourClocks();
  const HMENU menu = GetMenu(mainWindow);
  const HMENU options = GetSubMenu(menu, 2);
  auto marked = [&](UINT id) {
    const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
    return (state & MF_CHECKED) && (state & MFT_RADIOCHECK);
  };
  for (int position : {0, 1, 3}) {
    EXPECT_TRUE(GetMenuState(options, position, MF_BYPOSITION) & MF_GRAYED) << position;
  }
  ClickCell(2);  // digital 24 hours, no date line
  for (int position : {0, 1, 3}) {
    EXPECT_FALSE(GetMenuState(options, position, MF_BYPOSITION) & MF_GRAYED) << position;
  }
  for (UINT id = CMD_STYLE_FIRST; id <= CMD_STYLE_LAST; ++id) {
    EXPECT_EQ(marked(id), id == CMD_STYLE_DIGITAL_24H) << id;
  }
  EXPECT_TRUE(marked(CMD_DATE_NONE));
  Command(CMD_STYLE_WORLD_12H);
  Command(CMD_DATE_MDY);
  EXPECT_TRUE(marked(CMD_STYLE_WORLD_12H));
  EXPECT_FALSE(marked(CMD_STYLE_DIGITAL_24H));
  EXPECT_TRUE(marked(CMD_DATE_MDY));
  EXPECT_FALSE(marked(CMD_DATE_NONE));
  ClickCell(1);  // analog
  EXPECT_TRUE(marked(CMD_STYLE_ANALOG));
  ClickCell(1);
  for (UINT id = CMD_STYLE_FIRST; id <= CMD_STYLE_LAST; ++id) EXPECT_FALSE(marked(id)) << id;
}

}  // namespace
