// The templates of the city dialogs and the colour chooser: every control where the dialogs
// and the colour dialog expect it, the unseen ones outside the visible area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win.h"
#include "platform/win_automation.h"
#include "resources/resources.h"

namespace {

// Takes the first control with this id in template order and gives null when there is none, so a
// result has to be asserted before it is read through.
const RES_DLGITEM* Item(const RES_DIALOG* d, int id) {
  for (int i = 0; i < d->count; ++i)
    if (d->items[i].id == id) return &d->items[i];
  return nullptr;
}

// Seen at all: the control starts inside the dialog's area (the dialog clips the rest).
bool Visible(const RES_DIALOG* d, const RES_DLGITEM* item) {
  // One axis past the limit is enough to hide a control. In the 319 x 152 dialog a control at (32,
  // 163) is unseen because 163 >= 152, although its x fits; in the 322 x 166 one (329, 95) is
  // unseen by its x.
  return item->x < d->cx && item->y < d->cy;
}

class Templates : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before registering as well as in TearDown, so tables left behind by another test
    // cannot answer the lookups by name.
    ClearResources();
    RegisterResources(&cityDialogResources);
  }
  void TearDown() override { ClearResources(); }
};

TEST_F(Templates, CityDialogsShareTheControlIdsAndHideTheCheckBox) {
  // What differs between the two dialogs: the name to look up, the caption, the dialog's own
  // rectangle, the place and height of combo box 264, and the y of each row of lists.
  struct Frame {
    const char* name;
    const char* caption;
    int x, y, cx, cy;
    int boxX, boxY, boxCy;
    int startListY, endListY;
  } frames[] = {
      {"Cities", "WORLD CITIES", 20, 32, 319, 152, 12, 7, 112, 32, 83},
      {"citiestoo", "Select Local Time Zone", 19, 20, 322, 166, 12, 44, 102, 40, 91},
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
    // The two low bits hold a number, not flags: simple is 1 and drop-down list is 3. Testing for
    // the CBS_SIMPLE bit alone would accept both, hence the mask and the comparison.
    EXPECT_EQ(box->style & 0x3, static_cast<DWORD>(CBS_SIMPLE));
    EXPECT_TRUE(box->style & CBS_SORT);
    for (int id : {262, 263, 266, 267, 272, 268, 269, 270, 271, 273}) {
      const RES_DLGITEM* list = Item(d, id);
      ASSERT_NE(list, nullptr) << id;
      EXPECT_EQ(list->style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST)) << id;
      // Ids below 268 belong to the start row, and so does 272 despite its higher number. In the
      // first dialog 272 is therefore expected at y 32 and 273 at y 83.
      EXPECT_EQ(list->y, id < 268 || id == 272 ? f.startListY : f.endListY) << id;
      EXPECT_TRUE(Visible(d, list)) << id;
    }
    const RES_DLGITEM* check = Item(d, 265);
    ASSERT_NE(check, nullptr);
    // The low four bits are the button type. A plain check box does not toggle itself when
    // clicked; the dialog's code has to set its state.
    EXPECT_EQ(check->style & 0xF, static_cast<DWORD>(BS_CHECKBOX));  // not an automatic one
    EXPECT_FALSE(Visible(d, check));
    ASSERT_NE(Item(d, 257), nullptr);
    EXPECT_EQ(Item(d, IDOK)->style & 0xF, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_STREQ(Item(d, IDCANCEL)->text, "CANCEL");
  }
  // The names are in capitals here and in mixed or lower case in the table above, so the lookup
  // must ignore case.
  const RES_DLGITEM* hidden = Item(FindDialogResource("CITIES"), 265);
  EXPECT_EQ((std::vector<int>{hidden->x, hidden->y}), (std::vector<int>{32, 163}));
  hidden = Item(FindDialogResource("CITIESTOO"), 265);
  EXPECT_EQ((std::vector<int>{hidden->x, hidden->y}), (std::vector<int>{329, 95}));
}

// Position in the template, which is also the tab order. The -1 for a missing id would pass a
// less-than check, so callers also need an assertion that the control exists.
int IndexOf(const RES_DIALOG* d, int id) {
  for (int i = 0; i < d->count; ++i)
    if (d->items[i].id == id) return i;
  return -1;
}

// Finds a label by its exact text and top left corner, since the same wording can stand in both
// rows. Text may be null and is tested before a std::string is built from it.
const RES_DLGITEM* LabelAt(const RES_DIALOG* d, const char* text, int x, int y) {
  for (int i = 0; i < d->count; ++i) {
    const RES_DLGITEM& item = d->items[i];
    if (item.text && std::string(item.text) == text && item.x == x && item.y == y) return &item;
  }
  return nullptr;
}

// The low five bits of a static control's style are its type, compared as a number. The class name
// is read without a null test, so each item needs one.
bool IsFrame(const RES_DLGITEM& item) {
  return std::string(item.className) == "STATIC" && (item.style & 0x1F) == SS_GRAYFRAME;
}

// Right and bottom are the first units past the control, as x + cx and y + cy give them.
struct Box {
  int left, top, right, bottom;
};

// The area a control covers while the dialog is at rest: a drop-down list's template height
// includes its opened list, while closed it is one line of the dialog font and a border.
Box Shown(const RES_DLGITEM& item) {
  constexpr int kClosedListHeight = 12;
  const bool dropDown = std::string(item.className) == "COMBOBOX" &&
                        (item.style & 0x3) == static_cast<DWORD>(CBS_DROPDOWNLIST);
  // A drop-down list at y 32 with a template height of 60 would count as 32 to 44. A simple combo
  // box keeps its full height because its list is permanently open.
  const int height = dropDown ? std::min<int>(item.cy, kClosedListHeight) : item.cy;
  return {item.x, item.y, item.x + item.cx, item.y + height};
}

// Strict comparisons let neighbours touch: a box ending at x 10 and one starting at x 10 do not
// overlap.
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

TEST_F(Templates, EachRuleRowEndsInItsSwitchHourAndIsTabbedAlong) {
  struct Row {
    std::vector<int> ids;  // month, day, week, week day, at: left to right, tabbed in turn
  } rows[] = {{{262, 263, 266, 267, 272}}, {{268, 269, 270, 271, 273}}};
  for (const char* name : {"CITIES", "CITIESTOO"}) {
    SCOPED_TRACE(name);
    const RES_DIALOG* d = FindDialogResource(name);
    ASSERT_NE(d, nullptr);
    EXPECT_LT(IndexOf(d, 272), IndexOf(d, 268));  // the first day's row before the last day's
    for (const Row& row : rows) {
      // All five lists are asserted before the loops below read through their pointers.
      for (size_t k = 0; k < row.ids.size(); ++k) ASSERT_NE(Item(d, row.ids[k]), nullptr);
      for (size_t k = 1; k < row.ids.size(); ++k) {
        SCOPED_TRACE(row.ids[k]);
        const RES_DLGITEM* left = Item(d, row.ids[k - 1]);
        const RES_DLGITEM* list = Item(d, row.ids[k]);
        // Neighbours in the row must be direct neighbours in the template, so Tab meets no other
        // control between them.
        EXPECT_EQ(IndexOf(d, row.ids[k]), IndexOf(d, row.ids[k - 1]) + 1);
        EXPECT_EQ(list->y, left->y);
        EXPECT_GE(list->x, left->x + left->cx);
      }
      const RES_DLGITEM* weekDay = Item(d, row.ids[3]);
      const RES_DLGITEM* at = Item(d, row.ids[4]);
      EXPECT_EQ(at->style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST));
      EXPECT_TRUE(at->style & WS_TABSTOP);
      EXPECT_TRUE(at->style & WS_VSCROLL);
      // Its column label beside "Week Day", on the row's line of labels.
      const RES_DLGITEM* weekDayLabel = nullptr;
      // Both rows may carry this text, so the label is picked by the list's x and a y less than 16
      // units below the list's top. For lists at y 32 and 83 that means 33 to 47 and 84 to 98,
      // which cannot be confused.
      for (int i = 0; i < d->count; ++i) {
        const RES_DLGITEM& item = d->items[i];
        if (item.text && std::string(item.text) == "Week Day" && item.x == weekDay->x &&
            item.y > weekDay->y && item.y < weekDay->y + 16)
          weekDayLabel = &item;
      }
      ASSERT_NE(weekDayLabel, nullptr);
      const RES_DLGITEM* atLabel = LabelAt(d, "At", at->x, weekDayLabel->y);
      ASSERT_NE(atLabel, nullptr);
      // One frame holds the whole row with its labels.
      const RES_DLGITEM* frame = nullptr;
      // Looks for a frame around the top left corner of the row's first list. The frame's right
      // edge is not tested here; the Inside checks below do that for each list and the label.
      for (int i = 0; i < d->count; ++i) {
        const Box box = Shown(d->items[i]);
        if (IsFrame(d->items[i]) && box.left <= Item(d, row.ids[0])->x &&
            box.top <= Item(d, row.ids[0])->y && box.bottom > Item(d, row.ids[0])->y)
          frame = &d->items[i];
      }
      ASSERT_NE(frame, nullptr);
      for (int id : row.ids) EXPECT_TRUE(Inside(Shown(*Item(d, id)), Shown(*frame))) << id;
      EXPECT_TRUE(Inside(Shown(*atLabel), Shown(*frame)));
    }
  }
}

TEST_F(Templates, NoTwoVisibleControlsOverlapAndFramesHoldWhatStartsInThem) {
  for (const char* name : {"CITIES", "CITIESTOO"}) {
    SCOPED_TRACE(name);
    const RES_DIALOG* d = FindDialogResource(name);
    ASSERT_NE(d, nullptr);
    const Box area{0, 0, d->cx, d->cy};
    std::vector<const RES_DLGITEM*> shown, frames;
    for (int i = 0; i < d->count; ++i) {
      const RES_DLGITEM& item = d->items[i];
      if (!(item.style & WS_VISIBLE) || !Visible(d, &item)) continue;
      // Visible looks only at where a control starts, so this adds that it must also end within
      // the dialog.
      EXPECT_TRUE(Inside(Shown(item), area)) << i;  // nothing cut off by the dialog's edge
      (IsFrame(item) ? frames : shown).push_back(&item);
    }
    // Starting b after a compares each pair once and no control with itself. Frames are kept out
    // of this list because they cover their contents on purpose.
    for (size_t a = 0; a < shown.size(); ++a) {
      for (size_t b = a + 1; b < shown.size(); ++b) {
        EXPECT_FALSE(Overlap(Shown(*shown[a]), Shown(*shown[b])))
            << (shown[a]->text ? shown[a]->text : "") << " " << shown[a]->id << " and "
            << (shown[b]->text ? shown[b]->text : "") << " " << shown[b]->id;
      }
    }
    for (const RES_DLGITEM* frame : frames) {
      const Box outer = Shown(*frame);
      for (const RES_DLGITEM* item : shown) {
        const Box inner = Shown(*item);
        // A control belongs to a frame when its top left corner lies in it, and must then end
        // within it too.
        if (inner.left >= outer.left && inner.left < outer.right && inner.top >= outer.top &&
            inner.top < outer.bottom)
          EXPECT_TRUE(Inside(inner, outer)) << (item->text ? item->text : "") << " " << item->id;
      }
    }
  }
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
  // Both lists go through the same loop with the visibility expected of them; a hidden control
  // must still exist in the template.
  for (const auto& [ids, visible] : {std::pair(shown, true), std::pair(hidden, false)}) {
    for (int id : ids) {
      const RES_DLGITEM* item = Item(d, id);
      ASSERT_NE(item, nullptr) << id;
      EXPECT_EQ(Visible(d, item), visible) << id;
    }
  }
  // The row ends at 4 + 140 = 144, two units beyond the dialog's width of 142, and still counts as
  // visible because its start is inside.
  const RES_DLGITEM* row = Item(d, COLOR_CUSTOM_GRID);
  EXPECT_EQ((std::vector<int>{row->x, row->y, row->cx, row->cy}),
            (std::vector<int>{4, 116, 140, 28}));
  // Counted because a missing label would otherwise just skip the check in the loop and go
  // unnoticed.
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
