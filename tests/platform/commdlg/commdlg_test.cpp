/*
 * Drives the file, font and colour dialogs with scripted user actions and checks what lands in the
 * caller's structures. The fixture registers a small table of dialog templates, builds a scratch
 * directory and routes message boxes to a recorder. A test queues its script with AutoScriptDialog
 * before it calls the dialog function, because the script has to be waiting when the dialog opens.
 * Results are then read from the request structure, the buffer it points to, the recorded boxes
 * and the current directory. A last test outside the fixture checks how a filter's description and
 * pattern are joined for display.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/commdlg/commdlg_state.h"
#include "platform/user/dialog_host.h"
#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

namespace fs = std::filesystem;

// Holds two controls, yet the scripts below also address 1120, 1121 and IDCANCEL in the file
// dialog and 1136 to 1138 in the font dialog, which borrows this array. Those controls do not come
// from this table.
const RES_DLGITEM kFileItems[] = {
    {"EDIT", "", 1152, 6, 15, 90, 12, WS_VISIBLE | WS_BORDER},
    {"BUTTON", "OK", IDOK, 210, 21, 50, 14, WS_VISIBLE | BS_DEFPUSHBUTTON},
};
// The scripts pick cells by index in 720, the basic colours, and 721, the custom row; 719 is the
// button that CC_PREVENTFULLOPEN disables. Both captions share the id 0xFFFF, so an id cannot tell
// them apart.
const RES_DLGITEM kColourItems[] = {
    {"STATIC", "&Basic Colors:", 0xFFFF, 4, 4, 140, 9, WS_VISIBLE},
    {"STATIC", "", 720, 4, 14, 140, 86, WS_VISIBLE | WS_TABSTOP},
    {"STATIC", "Current Selection", 0xFFFF, 4, 106, 140, 9, WS_VISIBLE},
    {"STATIC", "", 721, 4, 116, 140, 28, WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 15, 166, 44, 14, WS_VISIBLE | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 78, 166, 44, 14, WS_VISIBLE},
    {"BUTTON", "&Define Custom Colors...", 719, 35, 206, 100, 14, WS_VISIBLE},
};
// The number closing each entry must equal the length of the item array before it, here 2, 2 and
// 7. Requests spell these names in other cases, such as "filedlg" and "FontDlg", so the tests also
// depend on a lookup that ignores case.
const RES_DIALOG kDialogs[] = {
    {"FILEDLG", WS_POPUP | WS_CAPTION, 37, 61, 264, 133, "Load Configuration", "Helv", 8,
     kFileItems, 2},
    {"FONTDLG", WS_POPUP | WS_CAPTION, 12, 54, 233, 126, "Font", "Helv", 8, kFileItems, 2},
    {"CHOOSECOLOR", WS_POPUP | WS_CAPTION | WS_SYSMENU, 2, 0, 142, 184, "Select Color", "Helv", 8,
     kColourItems, 7},
};
// The 3 must follow the length of kDialogs; the other pointer and count pairs are empty.
const RESOURCE_TABLE kTable = {nullptr, 0, kDialogs, 3, nullptr, 0, nullptr, 0, nullptr, 0};

class CommonDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterResources(&kTable);
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    startDir = cwd;
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    dir = fs::temp_directory_path() / ("horiv-commdlg-" + std::to_string(getpid()));
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "clocks.dat") << "x";
    // The capitals let a test tell the name found on disk from the name typed, as when "other.dat"
    // must come back as "Other.DAT".
    std::ofstream(dir / "sub" / "Other.DAT") << "y";
    SetMessageBoxHook(AutoMessageBoxRecorder);
  }
  void TearDown() override {
    // Leave the scratch tree before deleting it: a dialog without OFN_NOCHANGEDIR may have moved
    // the process into it, and getcwd in the next SetUp would fail in a deleted directory.
    fs::current_path(startDir);
    fs::remove_all(dir);
    AutomationReset();
  }
  // Builds an open or save request and resets buffer to "*.dat", the text a cancelled or failed
  // call must leave in place. nMaxFile is fixed at 255, so buffer needs at least that many bytes;
  // the tests pass 256. A null templ goes with requests that leave out OFN_ENABLETEMPLATE.
  OPENFILENAME Request(char* buffer, DWORD flags, const char* templ = "filedlg") {
    std::strcpy(buffer, "*.dat");
    OPENFILENAME ofn{};
    ofn.lStructSize = 72;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = 255;
    // Points into the fixture's string, so a test has to set initialDir before calling Request and
    // leave it alone until the dialog has returned.
    ofn.lpstrInitialDir = initialDir.c_str();
    ofn.Flags = flags;
    ofn.lpTemplateName = templ;
    return ofn;
  }
  std::string startDir;
  fs::path dir;
  std::string initialDir;
};

TEST_F(CommonDialogTest, OpenChoosesAFileAndLeavesTheCurrentDirectoryThere) {
  initialDir = dir.string();
  char buffer[256];
  OPENFILENAME ofn = Request(buffer, OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
  // The directory is picked first because "other.dat" is listed only once the dialog has moved
  // into sub.
  AutoScriptDialog("FILEDLG",
                   {AutoPick(1121, "sub"), AutoPick(1120, "other.dat"), AutoClick(IDOK)});
  ASSERT_TRUE(GetOpenFileName(&ofn));
  const std::string want = (dir / "sub" / "Other.DAT").string();
  EXPECT_EQ(std::string(buffer), want);
  // Both offsets index into the returned path: nFileOffset lands on the first character of the
  // name and nFileExtension on the one after the dot.
  EXPECT_EQ(std::string(buffer + ofn.nFileOffset), "Other.DAT");
  EXPECT_EQ(std::string(buffer + ofn.nFileExtension), "DAT");
  EXPECT_EQ(fs::current_path(), dir / "sub");
  EXPECT_EQ(AutoOpenedDialogs().back(), "filedlg");
}

TEST_F(CommonDialogTest, MustExistWarnsAndStaysOpenThenCancelChangesNothing) {
  initialDir = dir.string();
  char buffer[256];
  OPENFILENAME ofn = Request(buffer, OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
  // Two OKs are refused with one warning each and the dialog stays open, so the Cancel at the end
  // is what closes it. For "nodir/x.dat" both the directory and the file are missing, and the path
  // is what gets reported.
  AutoScriptDialog("filedlg",
                   {AutoType(1152, "missing.dat"), AutoClick(IDOK), AutoType(1152, "nodir/x.dat"),
                    AutoClick(IDOK), AutoClick(IDCANCEL)});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  // Cancel returns FALSE just as a failure does; the zero extended error is what tells them apart.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(buffer, "*.dat");
  ASSERT_EQ(AutoMessageBoxes().size(), 2u);
  EXPECT_EQ(AutoMessageBoxes()[0].caption, "Load Configuration");
  EXPECT_NE(AutoMessageBoxes()[0].text.find("File not found"), std::string::npos);
  EXPECT_NE(AutoMessageBoxes()[1].text.find("Path does not exist"), std::string::npos);
  EXPECT_EQ(fs::current_path(), fs::path(startDir));
}

TEST_F(CommonDialogTest, SaveWithoutChecksTakesANewNameAndCaseInsensitiveMatch) {
  initialDir = dir.string();
  char buffer[256];
  OPENFILENAME ofn = Request(buffer, OFN_ENABLETEMPLATE | OFN_NOCHANGEDIR);
  AutoScriptDialog("FILEDLG", {AutoType(1152, "new.dat"), AutoKey(VK_RETURN)});
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(buffer), (dir / "new.dat").string());
  EXPECT_EQ(fs::current_path(), fs::path(startDir));  // OFN_NOCHANGEDIR
  // Request puts "*.dat" back into buffer, so the second result cannot be a leftover of the first.
  ofn = Request(buffer, OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST);
  // Neither the backslash nor the capitals match the disk; the result has a forward slash and the
  // spelling of the stored name.
  AutoScriptDialog("FILEDLG", {AutoType(1152, "sub\\OTHER.dat"), AutoClick(IDOK)});
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(buffer), (dir / "sub" / "Other.DAT").string());
}

// The save dialog adds the default extension before it asks about replacing, so the file
// asked about is the one written.
TEST_F(CommonDialogTest, SaveAddsTheExtensionAndAsksBeforeReplacing) {
  initialDir = dir.string();
  // A case lists the typed name, the queued answers, the file that results and the number of
  // questions expected. "clocks" with IDNO then IDYES asks twice: No keeps the dialog open, and
  // the second OK asks again and is answered Yes.
  const struct {
    const char* typed;
    std::vector<int> answers;  // to the replace question, one per OK
    const char* written;       // empty: cancelled
    int questions;
  } cases[] = {
      {"rt1", {}, "rt1.dat", 0},
      {"rt1.txt", {}, "rt1.txt", 0},
      {"sub/new", {}, "sub/new.dat", 0},
      {"clocks", {IDYES}, "clocks.dat", 1},
      {"CLOCKS.DAT", {IDYES}, "clocks.dat", 1},
      {"clocks.dat", {IDNO}, "", 1},
      {"clocks", {IDNO, IDYES}, "clocks.dat", 2},
  };
  for (const auto& c : cases) {
    // Boxes of the previous case would otherwise count towards this case's questions.
    AutoClearMessageBoxes();
    for (int answer : c.answers) AutoQueueMessageBoxAnswer(answer);
    char buffer[256];
    OPENFILENAME ofn = Request(buffer, OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, nullptr);
    ofn.lpstrDefExt = "dat";
    std::vector<AUTO_ACTION> script = {AutoType(1152, c.typed)};
    // One OK is needed for each answer, and at least one when no question is expected. The Cancel
    // after them closes a dialog that a final No left open; when an OK was accepted, the dialog
    // has ended before reaching it.
    for (size_t i = 0; i < std::max<size_t>(c.answers.size(), 1); ++i) {
      script.push_back(AutoClick(IDOK));
    }
    script.push_back(AutoClick(IDCANCEL));
    AutoScriptDialog("FILEOPENORD", script);
    const BOOL ok = GetSaveFileName(&ofn);
    EXPECT_EQ(ok != FALSE, c.written[0] != '\0') << c.typed;
    if (ok) EXPECT_EQ(std::string(buffer), (dir / c.written).string()) << c.typed;
    ASSERT_EQ(AutoMessageBoxes().size(), static_cast<size_t>(c.questions)) << c.typed;
    for (const AUTO_MESSAGEBOX& box : AutoMessageBoxes()) {
      // The question names clocks.dat with its full path and disk spelling, whether "clocks",
      // "CLOCKS.DAT" or "clocks.dat" was typed.
      EXPECT_EQ(box.text,
                (dir / "clocks.dat").string() + " already exists.\nDo you want to replace it?");
      EXPECT_EQ(box.caption, "Save As");
      EXPECT_EQ(box.flags, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
    }
  }
}

TEST_F(CommonDialogTest, TooSmallBufferFailsAndMissingTemplateIsReported) {
  initialDir = dir.string();
  char buffer[256];
  OPENFILENAME ofn = Request(buffer, OFN_ENABLETEMPLATE);
  // Eight bytes hold the initial "*.dat" but not the full path of clocks.dat, so the call fails
  // after OK and the buffer keeps its old text.
  ofn.nMaxFile = 8;
  AutoScriptDialog("FILEDLG", {AutoType(1152, "clocks.dat"), AutoClick(IDOK)});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  EXPECT_STREQ(buffer, "*.dat");
  // Request also restores nMaxFile to 255. No script is queued, since the unknown template makes
  // the call fail without a dialog to drive.
  ofn = Request(buffer, OFN_ENABLETEMPLATE, "nosuchtemplate");
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));
}

TEST_F(CommonDialogTest, FontRoundTripsTheLogFont) {
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = 700;
  lf.lfQuality = 2;
  lf.lfUnderline = 1;
  std::strcpy(lf.lfFaceName, "Times New Roman");
  CHOOSEFONT cf{};
  cf.lStructSize = 46;
  cf.lpLogFont = &lf;
  cf.Flags = CF_SCREENFONTS | CF_ENABLETEMPLATE | CF_INITTOLOGFONTSTRUCT | CF_ANSIONLY;
  cf.nFontType = SCREEN_FONTTYPE;
  cf.lpTemplateName = "FontDlg";
  // OK at once gives back what came in: 9 points bold.
  AutoScriptDialog("FONTDLG", {AutoClick(IDOK)});
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
  // A negative height is in pixels and the dialog shows points at 96 pixels to the inch: 12 * 72 /
  // 96 = 9 points, which iPointSize gives in tenths as 90.
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(cf.iPointSize, 90);
  EXPECT_EQ(cf.nFontType, static_cast<UINT>(BOLD_FONTTYPE | SCREEN_FONTTYPE));
  // This call starts from the values the first one stored. Twelve points become 12 * 96 / 72 = 16
  // pixels, Italic replaces the bold weight with 400, and picking a face that is not listed leaves
  // Arial selected.
  AutoScriptDialog("FONTDLG",
                   {AutoPick(1136, "arial"), AutoPick(1137, "Italic"), AutoPick(1138, "12"),
                    AutoPick(1136, "No Such Face"), AutoClick(IDOK)});
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);  // left as given without CF_EFFECTS
  const LOGFONT before = lf;
  AutoScriptDialog("FONTDLG", {AutoPick(1138, "20"), AutoClick(IDCANCEL)});
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(std::memcmp(&before, &lf, sizeof lf), 0);
}

// The file and font dialogs read a script's buttons and keys alike: OK or Return takes the
// choice, Cancel or Escape leaves everything as it was, and a click on a button the dialog
// does not have is passed over.
TEST_F(CommonDialogTest, FileAndFontDialogsEndOnTheSameButtonsAndKeys) {
  const struct {
    const char* name;
    AUTO_ACTION end;
    BOOL chosen;
  } kEnds[] = {
      {"OK", AutoClick(IDOK), TRUE},
      {"Return", AutoKey(VK_RETURN), TRUE},
      {"Cancel", AutoClick(IDCANCEL), FALSE},
      {"Escape", AutoKey(VK_ESCAPE), FALSE},
  };
  initialDir = dir.string();
  for (const auto& e : kEnds) {
    SCOPED_TRACE(e.name);
    char buffer[256];
    OPENFILENAME ofn = Request(buffer, OFN_ENABLETEMPLATE | OFN_NOCHANGEDIR);
    // The click on 999 sits between the edit and the end so that a script which stopped there
    // would show up as a wrong result.
    AutoScriptDialog("FILEDLG", {AutoType(1152, "clocks.dat"), AutoClick(999), e.end});
    EXPECT_EQ(GetOpenFileName(&ofn), e.chosen);
    EXPECT_EQ(std::string(buffer), e.chosen ? (dir / "clocks.dat").string() : "*.dat");

    LOGFONT lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "Arial");
    CHOOSEFONT cf{};
    cf.lStructSize = 46;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_ENABLETEMPLATE | CF_INITTOLOGFONTSTRUCT;
    cf.lpTemplateName = "FontDlg";
    AutoScriptDialog("FONTDLG", {AutoPick(1138, "20"), AutoClick(999), e.end});
    EXPECT_EQ(ChooseFont(&cf), e.chosen);
    // Twenty points are 20 * 96 / 72 = 26.67 pixels, rounded to 27; the endings that cancel must
    // keep -12.
    EXPECT_EQ(lf.lfHeight, e.chosen ? -27 : -12);
    EXPECT_TRUE(AutoUnfinishedDialogs().empty());
  }
}

TEST_F(CommonDialogTest, ColourFromTheGridsOrUnchangedOnCancel) {
  COLORREF custom[16];
  for (COLORREF& c : custom) c = RGB(255, 255, 255);
  custom[0] = RGB(1, 2, 3);
  CHOOSECOLOR cc{};
  cc.lStructSize = 32;
  cc.rgbResult = RGB(1, 2, 3);
  cc.lpCustColors = custom;
  cc.Flags = CC_ENABLETEMPLATE | CC_PREVENTFULLOPEN;
  cc.lpTemplateName = "CHOOSECOLOR";
  // The callback runs inside the open dialog, the one time the disabled state of 719 can be seen.
  // Custom cell 0 holds the same colour as the request, so picking it returns RGB(1, 2, 3).
  AutoScriptDialog("ChooseColor",
                   {AutoCall([](HWND dlg) { EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, 719))); }),
                    AutoPickIndex(721, 0), AutoClick(IDOK)});
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));
  AutoScriptDialog("ChooseColor", {AutoPickIndex(720, 8), AutoClick(IDOK)});
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, GetBasicColor(8));
  EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));
  // Cell 47 is picked but cancelled, so rgbResult must still hold the red of the call before.
  AutoScriptDialog("ChooseColor", {AutoPickIndex(720, 47), AutoClick(IDCANCEL)});
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));
  EXPECT_EQ(custom[0], RGB(1, 2, 3));
  EXPECT_EQ(custom[15], RGB(255, 255, 255));
  // CC_RGBINIT preselects: OK at once returns it.
  cc.Flags |= CC_RGBINIT;
  cc.rgbResult = GetBasicColor(5);
  AutoScriptDialog("ChooseColor", {AutoClick(IDOK)});
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, GetBasicColor(5));
  // With no dialog window to act on, the action reports false.
  EXPECT_FALSE(AutoRunAction(nullptr, AutoPickIndex(720, 1)));
}

// Sets width, character set and quality to values other than zero, so that a dialog which cleared
// a field it does not show would be caught by the comparisons below. face must fit lfFaceName
// together with its terminator.
LOGFONT Font(const char* face, int16_t height, int16_t weight, uint8_t italic) {
  LOGFONT lf{};
  std::strcpy(lf.lfFaceName, face);
  lf.lfHeight = height;
  lf.lfWidth = 7;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfCharSet = 2;
  lf.lfQuality = 2;
  return lf;
}

// Keeps the caller's pointer, so lf must outlive the ChooseFont call, which writes the result
// through it.
CHOOSEFONT FontRequest(LOGFONT* lf, DWORD extraFlags = 0) {
  CHOOSEFONT cf{};
  cf.lStructSize = 46;
  cf.lpLogFont = lf;
  cf.Flags = CF_SCREENFONTS | CF_ENABLETEMPLATE | CF_INITTOLOGFONTSTRUCT | CF_ANSIONLY | extraFlags;
  cf.lpTemplateName = "FontDlg";
  return cf;
}

// What the dialog can only show rounded to whole points or as the family that draws it
// goes back as the caller gave it when the user leaves it alone.
TEST_F(CommonDialogTest, FontOkWithoutAChangeLeavesTheLogFontAsItWas) {
  // Points are rounded for display: 14 pixels are 10.5 points and show as 11, hence 110 tenths.
  // Writing that back would give 15 pixels, so the untouched height has to be kept rather than
  // computed again. A height of 0 reports 10 points and still goes back as 0.
  const struct {
    LOGFONT lf;
    int tenths;  // iPointSize
  } cases[] = {
      {Font("Times New Roman", -12, 700, 0), 90},
      {Font("Tms Rmn", -14, 600, 1), 110},  // a Windows face the list lacks; 10.5 points
      {Font("liberation sans", -13, 400, 0), 100},
      {Font("No Such Face", -12, 800, 0), 90},
      {Font("Arial", 20, 300, 1), 150},  // a cell height
      {Font("Courier New", 0, 0, 0), 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lf.lfFaceName);
    LOGFONT lf = c.lf;
    CHOOSEFONT cf = FontRequest(&lf);
    AutoScriptDialog("FONTDLG", {AutoClick(IDOK)});
    ASSERT_TRUE(ChooseFont(&cf));
    // Compares the whole structure, including the bytes after the face name's terminator.
    EXPECT_EQ(std::memcmp(&lf, &c.lf, sizeof lf), 0);
    EXPECT_EQ(cf.iPointSize, c.tenths);
  }
}

TEST_F(CommonDialogTest, FontWritesOnlyWhatTheUserChanged) {
  const LOGFONT start = Font("Tms Rmn", -14, 600, 0);
  // Every start field has a value that would show an unwanted write. A new size stores its height
  // and clears the width from 7 to 0, and a new style sets both weight and italic. Going to 12 and
  // back to 11 restores -14, not the 15 pixels that 11 points convert to.
  const struct {
    const char* what;
    std::vector<AUTO_ACTION> script;
    const char* face;
    int16_t height, width, weight;
    uint8_t italic;
  } cases[] = {
      {"size", {AutoPick(1138, "12")}, "Tms Rmn", -16, 0, 600, 0},
      {"style", {AutoPick(1137, "Italic")}, "Tms Rmn", -14, 7, 400, 1},
      {"face", {AutoPick(1136, "Liberation Sans")}, "Liberation Sans", -14, 7, 600, 0},
      {"same size again", {AutoPick(1138, "12"), AutoPick(1138, "11")}, "Tms Rmn", -14, 7, 600, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LOGFONT lf = start;
    CHOOSEFONT cf = FontRequest(&lf);
    std::vector<AUTO_ACTION> script = c.script;
    script.push_back(AutoClick(IDOK));
    AutoScriptDialog("FONTDLG", script);
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_STREQ(lf.lfFaceName, c.face);
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_EQ(lf.lfWidth, c.width);
    EXPECT_EQ(lf.lfWeight, c.weight);
    EXPECT_EQ(lf.lfItalic, c.italic);
  }
}

// With CF_LIMITSIZE a size outside the limits is refused and the dialog stays open for
// another; the size it opened on is the caller's own and is never refused.
TEST_F(CommonDialogTest, FontSizeOutsideTheLimitsIsRefusedWithAMessage) {
  // Both limits are allowed values: with 6 to 72, "5" and "73" are refused and "72" is stored as
  // 72 * 96 / 72 = 96 pixels. A stored value of 0 marks a run in which every typed size was
  // refused and Cancel closed the dialog.
  const struct {
    int16_t height;
    std::vector<const char*> sizes;  // typed, each followed by OK
    int refusals;
    int16_t stored;  // 0: cancelled at the end
  } cases[] = {
      {-12, {"5", "73", "72"}, 2, -96},
      {-12, {"6"}, 0, -8},
      {-12, {"1"}, 1, 0},
      {-12, {"999"}, 1, 0},
      {-200, {}, 0, -200},  // 150 points, as the caller had it
      {-200, {"149"}, 1, 0},
      {-4, {}, 0, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " then " << c.sizes.size() << " sizes");
    AutoClearMessageBoxes();
    LOGFONT lf = Font("Arial", c.height, 400, 0);
    CHOOSEFONT cf = FontRequest(&lf, CF_LIMITSIZE);
    cf.nSizeMin = 6;
    cf.nSizeMax = 72;
    std::vector<AUTO_ACTION> script;
    for (const char* size : c.sizes) {
      script.push_back(AutoType(1138, size));
      script.push_back(AutoClick(IDOK));
    }
    // Without typed sizes the script still needs one OK, which accepts the size the dialog opened
    // on even where it lies outside the limits, such as 150 points.
    if (c.sizes.empty()) script.push_back(AutoClick(IDOK));
    script.push_back(AutoClick(IDCANCEL));
    AutoScriptDialog("FONTDLG", script);
    EXPECT_EQ(ChooseFont(&cf) != FALSE, c.stored != 0);
    // After a cancelled run the height must be the one the caller passed in.
    EXPECT_EQ(lf.lfHeight, c.stored ? c.stored : c.height);
    ASSERT_EQ(AutoMessageBoxes().size(), static_cast<size_t>(c.refusals));
    for (const AUTO_MESSAGEBOX& box : AutoMessageBoxes()) {
      EXPECT_EQ(box.text, "Size must be between 6 and 72 points.");
      EXPECT_EQ(box.caption, "Font");
    }
  }
}

// Leaves out CC_RGBINIT, though the tests using it still expect the dialog to open on colour.
// custom must point to 16 entries, as both callers provide.
CHOOSECOLOR ColourRequest(COLORREF colour, COLORREF* custom) {
  CHOOSECOLOR cc{};
  cc.lStructSize = 32;
  cc.rgbResult = colour;
  cc.lpCustColors = custom;
  cc.Flags = CC_ENABLETEMPLATE | CC_PREVENTFULLOPEN;
  cc.lpTemplateName = "CHOOSECOLOR";
  return cc;
}

// The dialog opens on the request's colour, marked where a grid holds it, so OK at once
// keeps it.
TEST_F(CommonDialogTest, ColourDialogOpensOnTheRequestsColourMarked) {
  // Custom cell 0 holds the requested colour in each case, yet just one grid is marked. Where the
  // basic grid also has the colour, as cell 40 does for black, the basic cell wins and the custom
  // row reports -1.
  const struct {
    COLORREF colour;
    int basicCell, customCell;  // marked; -1 none
  } cases[] = {
      {GetBasicColor(9), 9, -1},
      {RGB(1, 2, 3), -1, 0},
      {RGB(0, 0, 0), 40, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    COLORREF custom[16];
    for (COLORREF& colour : custom) colour = RGB(255, 255, 255);
    custom[0] = c.colour;
    CHOOSECOLOR cc = ColourRequest(c.colour, custom);
    AutoScriptDialog("CHOOSECOLOR",
                     {AutoCall([&c](HWND dlg) {
                        EXPECT_EQ(user::ColorGridSelection(GetDlgItem(dlg, 720)), c.basicCell);
                        EXPECT_EQ(user::ColorGridSelection(GetDlgItem(dlg, 721)), c.customCell);
                      }),
                      AutoClick(IDOK)});
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, c.colour);
  }
}

// The first cell of the custom row shows the colour chosen so far after every click, and
// the caller's custom colours come back as they were.
TEST_F(CommonDialogTest, ColourDialogShowsEachClickInTheFirstCustomCell) {
  COLORREF custom[16];
  // Sixteen different greys make it clear which custom cell a result came from.
  for (int i = 0; i < 16; ++i) custom[i] = RGB(i, i, i);
  custom[0] = RGB(1, 2, 3);
  CHOOSECOLOR cc = ColourRequest(RGB(1, 2, 3), custom);
  std::vector<COLORREF> firstCells;
  auto look = [&firstCells](HWND dlg) {
    firstCells.push_back(user::ColorGridColors(GetDlgItem(dlg, 721)).at(0));
  };
  AutoScriptDialog("CHOOSECOLOR",
                   {AutoCall(look), AutoPickIndex(720, 8), AutoCall(look), AutoPickIndex(721, 5),
                    AutoCall(look), AutoPickIndex(720, 47), AutoCall(look), AutoCall([](HWND dlg) {
                      // The last pick was in the basic grid, so the custom row must have lost the
                      // mark that the pick of its cell 5 gave it.
                      EXPECT_EQ(user::ColorGridSelection(GetDlgItem(dlg, 720)), 47);
                      EXPECT_EQ(user::ColorGridSelection(GetDlgItem(dlg, 721)), -1);
                    }),
                    AutoPickIndex(721, 0), AutoClick(IDOK)});
  ASSERT_TRUE(ChooseColor(&cc));
  // One entry for each look: the opening colour, then the colours after basic cell 8, custom cell
  // 5 and basic cell 47.
  const std::vector<COLORREF> want = {RGB(1, 2, 3), GetBasicColor(8), RGB(5, 5, 5),
                                      GetBasicColor(47)};
  EXPECT_EQ(firstCells, want);
  EXPECT_EQ(cc.rgbResult, GetBasicColor(47));  // the first cell showed it
  EXPECT_EQ(custom[0], RGB(1, 2, 3));
  EXPECT_EQ(custom[5], RGB(5, 5, 5));
}

}  // namespace

TEST(ShownFilterTest, TheToolkitDialogNamesTheFilterPairInForce) {
  // The pattern is added in brackets with its semicolons turned into spaces, unless the
  // description already shows it. Brackets around other text, as in "Text (notes)", do not count
  // as showing it, and an empty description leaves the bare pattern.
  struct Case {
    const char* description;
    const char* pattern;
    const char* shown;
  } cases[] = {
      {"Pictures (*.png *.jpg *.jpeg *.bmp)", "*.png;*.jpg;*.jpeg;*.bmp",
       "Pictures (*.png *.jpg *.jpeg *.bmp)"},
      {"Configurations", "*.dat", "Configurations (*.dat)"},
      {"Text (notes)", "*.txt", "Text (notes) (*.txt)"},
      {"", "*.bmp", "*.bmp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commdlg::ShownFilter(c.description, c.pattern), c.shown) << c.description;
  }
}
