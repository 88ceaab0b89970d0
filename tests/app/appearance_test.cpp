// Style, picture, date line, colours and font of the selected clock; with cell 0 selected
// every change also goes into slot 0, so the rebuild of the GMT clock keeps it.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/app/app_fixture.h"

namespace {

using AppearanceTest = AppTest;

struct StyleCase {
  UINT id;
  uint16_t style;
};

TEST_F(AppearanceTest, StylesOnCellZeroAreMirroredIntoSlotZero) {
  StartOnFourClocks();
  ClickCell(0);
  const StyleCase cases[] = {{82, 0x0280}, {83, 0x0180}, {84, 0x0281}, {85, 0x0181}, {81, 0x0001}};
  for (const StyleCase& c : cases) {
    configModified = 0;
    Command(c.id);
    EXPECT_EQ(clockTable[GMT_SLOT].style, c.style) << c.id;
    EXPECT_EQ(clockTable[LOCAL_SLOT].style, c.style) << c.id;
    EXPECT_EQ(configModified, 1);
    AutoPaint(mainWindow);
    EXPECT_EQ(clockTable[GMT_SLOT].style, c.style) << "after repaint " << c.id;
  }
}

TEST_F(AppearanceTest, StyleOfAnotherClockLeavesSlotZeroAlone) {
  StartOnFourClocks();
  ClickCell(1);
  Command(84);
  EXPECT_EQ(clockTable[1].style, 0x0281);
  EXPECT_EQ(clockTable[LOCAL_SLOT].style, STYLE_ANALOG);
}

TEST_F(AppearanceTest, UserPictureCancelledStillSwitchesAndKeepsThePath) {
  StartOnFourClocks();
  ClickCell(0);
  AutoScriptDialog("filedlg2", {AutoClick(IDCANCEL)});
  Command(87);
  EXPECT_EQ(clockTable[GMT_SLOT].style, 0x0182);
  EXPECT_EQ(clockTable[LOCAL_SLOT].style, 0x0182);
  EXPECT_STREQ(clockTable[LOCAL_SLOT].bitmapPath, "stars.bmp");
  EXPECT_EQ(configModified, 1);
}

// A short directory of our own, so a path of any length from 20 characters on can be made.
std::string ShortDirectory() {
  char pattern[] = "/tmp/hvXXXXXX";
  return mkdtemp(pattern) ? pattern : "/tmp";
}

std::string PathOfLength(const std::string& dir, size_t length) {
  std::string path = dir + "/";
  path += std::string(length - path.size() - 4, 'p') + ".bmp";
  return path;
}

TEST_F(AppearanceTest, PicturePathOfSixtySevenIsTakenSixtyEightIsRefused) {
  StartOnFourClocks();
  const std::string dir = ShortDirectory();
  const std::string ok = PathOfLength(dir, 67), tooLong = PathOfLength(dir, 68);
  WriteBitmapFile(ok);
  WriteBitmapFile(tooLong);
  ClickCell(0);

  AutoScriptDialog("filedlg2", {AutoType(1152, ok.c_str()), AutoClick(IDOK)});
  Command(86);
  EXPECT_STREQ(clockTable[GMT_SLOT].bitmapPath, ok.c_str());
  EXPECT_STREQ(clockTable[LOCAL_SLOT].bitmapPath, ok.c_str());
  EXPECT_EQ(clockTable[LOCAL_SLOT].style, 0x0282);

  AutoClearMessageBoxes();
  AutoScriptDialog("filedlg2", {AutoType(1152, tooLong.c_str()), AutoClick(IDOK)});
  Command(87);
  const auto& boxes = AutoMessageBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, "Path to the bitmap is long. Please move your bitmap file!");
  EXPECT_EQ(boxes[0].owner, mainWindow);
  EXPECT_EQ(boxes[0].caption, "HORIVAN");
  EXPECT_STREQ(clockTable[LOCAL_SLOT].bitmapPath, ok.c_str());
  std::filesystem::remove_all(dir);
}

// The picture dialog lists PNG and JPEG files beside bitmap files, and nothing else.
TEST_F(AppearanceTest, PictureDialogListsPicturesOfEveryKind) {
  StartOnFourClocks();
  const std::string dir = ShortDirectory();
  for (const char* name : {"photo.jpeg", "logo.PNG", "notes.txt"}) {
    std::ofstream(dir + "/" + name) << name;
  }
  ClickCell(1);
  const struct {
    const char* name;
    bool listed;
  } cases[] = {{"photo.jpeg", true}, {"logo.PNG", true}, {"notes.txt", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    strcpy(clockTable[1].bitmapPath, "stars.bmp");
    AutoScriptDialog("filedlg2", {AutoType(1152, dir.c_str()), AutoClick(IDOK),
                                  AutoPick(1120, c.name), AutoClick(IDOK)});
    Command(86);
    EXPECT_EQ(std::string(clockTable[1].bitmapPath) == dir + "/" + c.name, c.listed);
  }
  std::filesystem::remove_all(dir);
}

// A repaint while the file dialog is up may find the old picture missing and fall back to the
// star field; the picture chosen in the dialog still gets the user-defined face.
TEST_F(AppearanceTest, PictureChosenAfterAFallbackInsideTheDialogIsKept) {
  StartOnFourClocks();
  const std::string dir = ShortDirectory();
  const std::string picture = dir + "/sky.bmp";
  WriteBitmapFile(picture);
  strcpy(clockTable[1].bitmapPath, "gone.bmp");
  ClickCell(1);
  AutoScriptDialog("filedlg2", {AutoCall([](HWND) { AutoPaint(mainWindow); }),
                                AutoType(1152, picture.c_str()), AutoClick(IDOK)});
  Command(86);
  AutoPaint(mainWindow);
  EXPECT_EQ(clockTable[1].style, 0x0282);
  EXPECT_STREQ(clockTable[1].bitmapPath, picture.c_str());
  std::filesystem::remove_all(dir);
}

TEST_F(AppearanceTest, DateLinesOnCellZero) {
  StartOnFourClocks();
  ClickCell(0);
  const StyleCase cases[] = {{101, DATE_MDY}, {102, DATE_WMDY}, {103, DATE_NONE}};
  for (const StyleCase& c : cases) {
    Command(c.id);
    EXPECT_EQ(clockTable[GMT_SLOT].dateStyle, c.style);
    EXPECT_EQ(clockTable[LOCAL_SLOT].dateStyle, c.style);
  }
}

TEST_F(AppearanceTest, PictureThatIsNoBitmapFallsBackToTheStarField) {
  StartOnFourClocks();
  const std::string dir = ShortDirectory();
  const std::string text = dir + "/note.bmp";
  std::ofstream(text) << "this is no picture";
  ClickCell(1);
  AutoScriptDialog("filedlg2", {AutoType(1152, text.c_str()), AutoClick(IDOK)});
  Command(86);
  AutoPaint(mainWindow);
  Pump();
  EXPECT_STREQ(clockTable[1].bitmapPath, text.c_str());
  EXPECT_EQ(clockTable[1].style, 0x0281);
  EXPECT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_TRUE(WindowOpen());
  std::filesystem::remove_all(dir);
}

TEST_F(AppearanceTest, ColourChoiceGoesToItsFieldAndCancelKeepsIt) {
  StartOnFourClocks();
  ClickCell(0);
  struct Case {
    UINT id;
    COLORREF ClockRecord::*field;
  } cases[] = {{61, &ClockRecord::dayColor},
               {62, &ClockRecord::nightColor},
               {63, &ClockRecord::tickColor},
               {64, &ClockRecord::pointerColor},
               {65, &ClockRecord::textColor}};
  int index = 3;
  for (const Case& c : cases) {
    AutoScriptDialog("ChooseColor", {AutoPickIndex(720, index), AutoClick(IDOK)});
    Command(c.id);
    EXPECT_EQ(clockTable[GMT_SLOT].*c.field, GetBasicColor(index)) << c.id;
    EXPECT_EQ(clockTable[LOCAL_SLOT].*c.field, GetBasicColor(index)) << c.id;
    index += 5;
  }
  const ClockRecord before = clockTable[LOCAL_SLOT];
  configModified = 0;
  AutoScriptDialog("ChooseColor", {AutoClick(IDCANCEL)});
  Command(61);
  EXPECT_EQ(clockTable[LOCAL_SLOT].dayColor, before.dayColor);
  EXPECT_EQ(configModified, 1);
}

// OK without a change hands back the font the dialog started on.
TEST_F(AppearanceTest, FontDialogOfAClockWithoutFaceStartsOnTheDefaultFont) {
  StartOnFourClocks();
  ASSERT_EQ(clockTable[1].fontFace[0], '\0');
  ClickCell(1);
  AutoScriptDialog("FontDlg", {AutoClick(IDOK)});
  Command(CMD_CHANGE_FONT);
  EXPECT_STREQ(clockTable[1].fontFace, "Times New Roman");
  EXPECT_EQ(+clockTable[1].fontHeight, -12);
  EXPECT_EQ(+clockTable[1].fontWeight, 700);
  EXPECT_EQ(clockTable[1].fontItalic, 0);
}

TEST_F(AppearanceTest, FontChoiceAndCancel) {
  StartOnFourClocks();
  ClickCell(0);
  AutoScriptDialog("FontDlg", {AutoPick(1136, "Liberation Sans"), AutoPick(1137, "Italic"),
                               AutoPick(1138, "12"), AutoClick(IDOK)});
  Command(CMD_CHANGE_FONT);
  for (int slot : {GMT_SLOT, LOCAL_SLOT}) {
    EXPECT_STREQ(clockTable[slot].fontFace, "Liberation Sans") << slot;
    EXPECT_EQ(+clockTable[slot].fontHeight, -16) << slot;
    EXPECT_EQ(+clockTable[slot].fontWeight, 400) << slot;
    EXPECT_EQ(clockTable[slot].fontItalic, 1) << slot;
  }

  const ClockRecord before = clockTable[LOCAL_SLOT];
  configModified = 0;
  AutoScriptDialog("FontDlg", {AutoClick(IDCANCEL)});
  Command(CMD_CHANGE_FONT);
  EXPECT_EQ(memcmp(clockTable[LOCAL_SLOT].fontFace, before.fontFace, 32), 0);
  EXPECT_EQ(+clockTable[LOCAL_SLOT].fontHeight, +before.fontHeight);
  EXPECT_EQ(configModified, 1);
}

// The font dialog opens on the clock's own font: OK without a change keeps every font
// member as it was, even where the dialog can only show the face as its stand-in or the
// height rounded to whole points.
TEST_F(AppearanceTest, FontOkWithoutAChangeKeepsTheClocksFont) {
  StartOnFourClocks();
  const struct {
    const char* face;
    int16_t height, weight;
    uint8_t italic;
  } cases[] = {
      {"Times New Roman", -12, 700, 0},
      {"Arial", -14, 600, 1},
      {"Helv", -19, 400, 0},
      {"Liberation Mono", 23, 900, 0},
  };
  ClickCell(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    ClockRecord& r = clockTable[2];
    memset(r.fontFace, 0, sizeof r.fontFace);
    strcpy(r.fontFace, c.face);
    r.fontHeight = c.height;
    r.fontWeight = c.weight;
    r.fontItalic = c.italic;
    const ClockRecord before = r;
    AutoScriptDialog("FontDlg", {AutoClick(IDOK)});
    Command(CMD_CHANGE_FONT);
    const ClockRecord& after = clockTable[2];
    EXPECT_EQ(memcmp(after.fontFace, before.fontFace, sizeof after.fontFace), 0);
    EXPECT_EQ(+after.fontHeight, +before.fontHeight);
    EXPECT_EQ(+after.fontWeight, +before.fontWeight);
    EXPECT_EQ(+after.fontItalic, +before.fontItalic);
  }
}

TEST_F(AppearanceTest, FontSizeTheLabelsCannotUseIsRefusedAndTheDialogStaysOpen) {
  StartOnFourClocks();
  ClickCell(1);
  const ClockRecord before = clockTable[1];
  AutoClearMessageBoxes();
  AutoScriptDialog("FontDlg", {AutoType(1138, "200"), AutoClick(IDOK), AutoType(1138, "4"),
                               AutoClick(IDOK), AutoClick(IDCANCEL)});
  Command(CMD_CHANGE_FONT);
  ASSERT_EQ(AutoMessageBoxes().size(), 2u);
  for (const auto& box : AutoMessageBoxes()) {
    EXPECT_EQ(box.text, "Size must be between 6 and 72 points.");
  }
  EXPECT_EQ(+clockTable[1].fontHeight, +before.fontHeight);
  EXPECT_TRUE(AutoUnfinishedDialogs().empty());

  AutoScriptDialog("FontDlg",
                   {AutoType(1138, "200"), AutoClick(IDOK), AutoType(1138, "72"), AutoClick(IDOK)});
  Command(CMD_CHANGE_FONT);
  EXPECT_EQ(+clockTable[1].fontHeight, -96);
}

}  // namespace
