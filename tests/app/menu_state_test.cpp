// The menu bar as built from the resource, and the greying and colour texts of selection.
#include <algorithm>

#include "render/face_table.h"
#include "tests/app/app_fixture.h"

namespace {

using MenuStateTest = AppTest;

const UINT kSelectionCommands[] = {52,  32,  33,  34, 81, 82, 83, 84, 85, 86, 87,
                                   103, 101, 102, 37, 35, 61, 62, 63, 64, 65};
const UINT kAlwaysEnabled[] = {10, 11, 12, 13, 15, 36, 58, 79, 72, 75};

bool Greyed(UINT id) {
  return (GetMenuState(GetMenu(mainWindow), id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

std::vector<std::string> ColourItems() {
  HMENU colours = GetSubMenu(GetSubMenu(GetMenu(mainWindow), 2), 0);
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(colours); ++i) {
    char text[64] = {};
    GetMenuString(colours, i, text, sizeof text, MF_BYPOSITION);
    texts.push_back(text);
    EXPECT_EQ(GetMenuItemID(colours, i), static_cast<UINT>(61 + i));
  }
  return texts;
}

const std::vector<std::string> kAnalog = {"&Day", "&Night", "&Tick", "&Pointer", "&Text"};
const std::vector<std::string> kDigital = {"Face Color - &Day", "Face Color - &Night",
                                           "Digit &Background", "Di&git", "&Text"};

TEST_F(MenuStateTest, MenuBarIsTheResourceWithSelectionCommandsGreyed) {
  StartOnFourClocks();
  const std::vector<std::string> expected = {"&File",
                                             "  &New\tCtrl+N",
                                             "  &Open\tCtrl+O",
                                             "  &Save\tCtrl+S",
                                             "  Save &As",
                                             "  -",
                                             "  E&xit\tCtrl+Q",
                                             "&Edit",
                                             "  ~&Undo\tCtrl+Z",
                                             "  ~&Redo\tCtrl+Shift+Z; Ctrl+Y",
                                             "  -",
                                             "  &Add",
                                             "  ~&Delete\tDel",
                                             "  ~Co&py",
                                             "&Options",
                                             "  ~Change &Colors ...",
                                             "    ~Day",
                                             "    ~Night",
                                             "    ~Tick",
                                             "    ~Pointer",
                                             "    ~Text",
                                             "  ~Clock &Style ...",
                                             "    ~Solid Analog",
                                             "    ~Solid Digital 12 Hour",
                                             "    ~Solid Digital 24 Hour",
                                             "    ~Summer Night Digital 12 Hour",
                                             "    ~Summer Night Digital 24 Hour",
                                             "    ~User Define Digital 12 Hour",
                                             "    ~User Define Digital 24 Hour",
                                             "  ~Change City and &DST\tEnter",
                                             "  ~Show Date ...",
                                             "    ~NO SHOW",
                                             "    ~MMM DD, YYYY",
                                             "    ~DDD,MMM DD,YYYY",
                                             "  ~Change &Font",
                                             "  -",
                                             "  &Set Local Time Zone",
                                             "  -",
                                             "  ~&Apply Color to All",
                                             "  ~A&pply Font to All",
                                             "&Help",
                                             "  &Contents",
                                             "  &Procedures",
                                             "  -",
                                             "  &About"};
  std::vector<std::string> shown = AutoMenuSnapshot(GetMenu(mainWindow));
  // The Help title may carry the right-aligning backspace of the resource.
  for (std::string& s : shown) s.erase(std::remove(s.begin(), s.end(), '\b'), s.end());
  EXPECT_EQ(shown, expected);
}

TEST_F(MenuStateTest, SelectingEnablesAndColourTextsFollowTheFaceKind) {
  StartOnFourClocks();
  for (UINT id : kSelectionCommands) EXPECT_TRUE(Greyed(id)) << id;

  ClickCell(1);  // analog
  for (UINT id : kSelectionCommands) EXPECT_FALSE(Greyed(id)) << id;
  EXPECT_EQ(ColourItems(), kAnalog);

  ClickCell(2);  // digital
  EXPECT_EQ(ColourItems(), kDigital);

  // A style change keeps the texts until the clock is selected again.
  Command(CMD_STYLE_FIRST);  // Solid Analog
  EXPECT_EQ(ColourItems(), kDigital);
  ClickCell(2);
  for (UINT id : kSelectionCommands) EXPECT_TRUE(Greyed(id)) << id;
  EXPECT_EQ(ColourItems(), kDigital);  // greyed with their last texts
  ClickCell(2);
  EXPECT_EQ(ColourItems(), kAnalog);

  for (UINT id : kAlwaysEnabled) EXPECT_FALSE(Greyed(id)) << id;
}

TEST_F(MenuStateTest, DeleteGreysTheSelectionCommands) {
  StartOnFourClocks();
  ClickCell(2);
  Command(CMD_EDIT_DELETE);
  for (UINT id : kSelectionCommands) EXPECT_TRUE(Greyed(id)) << id;
  EXPECT_FALSE(AutoChooseMenuItem(mainWindow, CMD_EDIT_COPY));
}

}  // namespace

TEST_F(MenuStateTest, TheStyleMenuListsTheFacesOfTheFaceTable) {
  StartOnFourClocks();
  HMENU styles = GetSubMenu(GetSubMenu(GetMenu(mainWindow), 2), 1);
  ASSERT_EQ(GetMenuItemCount(styles), static_cast<int>(FaceStyles().size()));
  for (size_t i = 0; i < FaceStyles().size(); ++i) {
    const FaceStyle& face = FaceStyles()[i];
    const int position = static_cast<int>(i);
    EXPECT_EQ(GetMenuItemID(styles, position), static_cast<UINT>(face.command));
    char text[64] = {};
    GetMenuString(styles, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    std::string shown = text;
    std::erase(shown, '&');  // the layer's mnemonics
    EXPECT_EQ(shown, face.menuText);
    EXPECT_EQ(FaceOfCommand(face.command), &face);
  }
  EXPECT_EQ(FaceStyles().front().command, CMD_STYLE_FIRST);
  EXPECT_EQ(FaceStyles().back().command, CMD_STYLE_LAST);
}
