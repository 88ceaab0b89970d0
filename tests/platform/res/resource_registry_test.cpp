#include <gtest/gtest.h>

#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

const RES_STRING strings[] = {{301, "Tevaro"}, {302, "HORIVAN"}};
const BYTE pixels[4] = {};
const RES_BITMAP bitmaps[] = {{"World", pixels, sizeof pixels}};
const RESOURCE_TABLE table = {nullptr, 0, nullptr, 0, strings, 2, bitmaps, 1, nullptr, 0};

TEST(ResourceRegistry, FindsByNameWithoutRegardToCaseAndById) {
  ClearResources();
  EXPECT_EQ(FindBitmapResource("WORLD"), nullptr);
  RegisterResources(&table);
  RegisterResources(&table);
  EXPECT_EQ(FindBitmapResource("WORLD"), &bitmaps[0]);
  EXPECT_EQ(FindBitmapResource("world"), &bitmaps[0]);
  EXPECT_EQ(FindBitmapResource("WORLDS"), nullptr);
  EXPECT_EQ(FindBitmapResource(nullptr), nullptr);
  ASSERT_NE(FindStringResource(302), nullptr);
  EXPECT_STREQ(FindStringResource(302)->text, "HORIVAN");
  EXPECT_EQ(FindStringResource(303), nullptr);
  EXPECT_EQ(FindMenuResource("TEVARO"), nullptr);
  ClearResources();
}

}  // namespace
