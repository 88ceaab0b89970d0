// The templates of the city dialogs and the colour chooser: every control where the dialogs
// and the colour dialog expect it, the unseen ones outside the visible area.
#include <gtest/gtest.h>

#include <string>

#include "platform/win.h"
#include "resources/resources.h"

namespace {

const RES_DLGITEM* Item(const RES_DIALOG* d, int id) {
  for (int i = 0; i < d->count; ++i)
    if (d->items[i].id == id) return &d->items[i];
  return nullptr;
}

// Seen at all: the control starts inside the dialog's area (the dialog clips the rest).
bool Visible(const RES_DIALOG* d, const RES_DLGITEM* item) {
  return item->x < d->cx && item->y < d->cy;
}

class Templates : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearResources();
    RegisterResources(&cityDialogResources);
  }
  void TearDown() override { ClearResources(); }
};

TEST_F(Templates, CityDialogsShareTheControlIdsAndHideTheCheckBox) {
  struct Frame {
    const char* name;
    const char* caption;
    int x, y, cx, cy;
    int boxX, boxY, boxCy;
    int startListY, endListY;
  } frames[] = {
      {"Cities", "WORLD CITIES", 20, 32, 279, 152, 12, 7, 133, 32, 83},
      {"citiestoo", "Select Local Time Zone", 19, 20, 282, 159, 12, 44, 102, 40, 91},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    const RES_DIALOG* d = FindDialogResource(f.name);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->caption, f.caption);
    EXPECT_EQ((std::vector<int>{d->x, d->y, d->cx, d->cy}),
              (std::vector<int>{f.x, f.y, f.cx, f.cy}));
    EXPECT_EQ(d->style & WS_SYSMENU, 0u);
    EXPECT_EQ(d->items[0].id, 264);  // first in the tab order
    const RES_DLGITEM* box = Item(d, 264);
    EXPECT_EQ((std::vector<int>{box->x, box->y, box->cx, box->cy}),
              (std::vector<int>{f.boxX, f.boxY, 77, f.boxCy}));
    EXPECT_EQ(box->style & 0x3, static_cast<DWORD>(CBS_SIMPLE));
    EXPECT_TRUE(box->style & CBS_SORT);
    for (int id : {262, 263, 266, 267, 268, 269, 270, 271}) {
      const RES_DLGITEM* list = Item(d, id);
      ASSERT_NE(list, nullptr) << id;
      EXPECT_EQ(list->style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST)) << id;
      EXPECT_EQ(list->y, id < 268 ? f.startListY : f.endListY) << id;
      EXPECT_TRUE(Visible(d, list)) << id;
    }
    const RES_DLGITEM* check = Item(d, 265);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->style & 0xF, static_cast<DWORD>(BS_CHECKBOX));  // not an automatic one
    EXPECT_FALSE(Visible(d, check));
    ASSERT_NE(Item(d, 257), nullptr);
    EXPECT_EQ(Item(d, IDOK)->style & 0xF, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_STREQ(Item(d, IDCANCEL)->text, "CANCEL");
  }
  const RES_DLGITEM* hidden = Item(FindDialogResource("CITIES"), 265);
  EXPECT_EQ((std::vector<int>{hidden->x, hidden->y}), (std::vector<int>{32, 163}));
  hidden = Item(FindDialogResource("CITIESTOO"), 265);
  EXPECT_EQ((std::vector<int>{hidden->x, hidden->y}), (std::vector<int>{289, 95}));
}

TEST_F(Templates, ColourChooserShowsOnlyTheBasicGridTheRowAndTheButtons) {
  const RES_DIALOG* d = FindDialogResource("ChooseColor");
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->caption, "Select Color");
  EXPECT_STREQ(d->fontFace, "Helv");
  EXPECT_EQ(d->fontPoints, 8);
  EXPECT_EQ((std::vector<int>{d->cx, d->cy}), (std::vector<int>{142, 184}));
  const std::vector<int> shown = {COLOR_BASIC_GRID, COLOR_CUSTOM_GRID, IDOK, IDCANCEL};
  const std::vector<int> hidden = {719, 1038, 710, 702, 709, 713, 703, 704, 705, 706,
                                   707, 708,  712, 723, 724, 725, 726, 727, 728};
  for (const auto& [ids, visible] : {std::pair(shown, true), std::pair(hidden, false)}) {
    for (int id : ids) {
      const RES_DLGITEM* item = Item(d, id);
      ASSERT_NE(item, nullptr) << id;
      EXPECT_EQ(Visible(d, item), visible) << id;
    }
  }
  const RES_DLGITEM* row = Item(d, COLOR_CUSTOM_GRID);
  EXPECT_EQ((std::vector<int>{row->x, row->y, row->cx, row->cy}),
            (std::vector<int>{4, 116, 140, 28}));
  int labels = 0;
  for (int i = 0; i < d->count; ++i) {
    const RES_DLGITEM& item = d->items[i];
    if (std::string(item.className) == "STATIC" && item.text &&
        (std::string(item.text) == "Current Selection" ||
         std::string(item.text) == "&Basic Colors:")) {
      EXPECT_TRUE(Visible(d, &item));
      ++labels;
    }
  }
  EXPECT_EQ(labels, 2);
}

}  // namespace
