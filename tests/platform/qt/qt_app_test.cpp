#include <gtest/gtest.h>

#include "platform/qt/qt_app.h"

TEST(QtApp, StartsOffscreenWithoutDisplay) {
  ASSERT_TRUE(QtEnsureApplication());
  EXPECT_TRUE(QtEnsureApplication());
  EXPECT_TRUE(QtIsOffscreen());
}
