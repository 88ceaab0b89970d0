// The colour chooser on its narrow template, driven through the colour dialog's script.
#include "dialogs/city_dialogs.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Adds nothing to DialogTest, whose SetUp registers the templates and whose TearDown fails a test
// that leaves a script pending or a dialog unfinished.
class ColourChooser : public DialogTest {};

TEST_F(ColourChooser, ReturnsTheChoiceOnOkAndThePresentColourOtherwise) {
  struct Case {
    const char* what;
    std::vector<AUTO_ACTION> script;
    // 0x00123456 is the colour passed in for each case, so the cancel case, which first picks
    // basic cell 5, shows that the pick is dropped.
    COLORREF expected;
  } cases[] = {
      {"cancel",
       {AutoCall([](HWND d) {
          // The program's narrow template, with the custom colour editor shut.
          char caption[40] = "";
          GetWindowText(d, caption, sizeof caption);
          EXPECT_STREQ(caption, "Select Color");
          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 719)));
        }),
        AutoPickIndex(COLOR_BASIC_GRID, 5), AutoClick(IDCANCEL)},
       0x00123456},
      {"present colour", {AutoPickIndex(COLOR_CUSTOM_GRID, 0), AutoClick(IDOK)}, 0x00123456},
      {"white cell", {AutoPickIndex(COLOR_CUSTOM_GRID, 9), AutoClick(IDOK)}, 0x00FFFFFF},
      {"basic colour", {AutoPickIndex(COLOR_BASIC_GRID, 7), AutoClick(IDOK)}, GetBasicColor(7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoScriptDialog("CHOOSECOLOR", c.script);
    EXPECT_EQ(ChooseClockColour(nullptr, 0x00123456), c.expected);
  }
  EXPECT_EQ(AutoOpenedDialogs().back(), "CHOOSECOLOR");
}

// Cell 0 of the custom row gives back the colour passed to that call: a row kept from the first
// call would return 0x000000FF to the second.
TEST_F(ColourChooser, EveryCallStartsWithAFreshRow) {
  AutoScriptDialog("CHOOSECOLOR", {AutoPickIndex(COLOR_CUSTOM_GRID, 0), AutoClick(IDOK)});
  EXPECT_EQ(ChooseClockColour(nullptr, 0x000000FF), 0x000000FFu);
  AutoScriptDialog("CHOOSECOLOR", {AutoPickIndex(COLOR_CUSTOM_GRID, 0), AutoClick(IDOK)});
  EXPECT_EQ(ChooseClockColour(nullptr, 0x0000FF00), 0x0000FF00u);
  // Cell 1 is still white, so the colours of earlier calls are not pushed along the row.
  AutoScriptDialog("CHOOSECOLOR", {AutoPickIndex(COLOR_CUSTOM_GRID, 1), AutoClick(IDOK)});
  EXPECT_EQ(ChooseClockColour(nullptr, 0x0000FF00), 0x00FFFFFFu);
}

}  // namespace
