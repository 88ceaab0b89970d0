#include "platform/qt/qt_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>
#include <fstream>
#include <string>

namespace {

// Whether a library whose path holds the text is mapped into this process.
bool Mapped(const std::string& text) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(QtApp, StartsOffscreenWithoutDisplay) {
  ASSERT_TRUE(QtEnsureApplication());
  EXPECT_TRUE(QtEnsureApplication());
  EXPECT_TRUE(QtIsOffscreen());
}

// A menu bar is made at every start-up; its overflow button's chevron must not read a
// picture, which would load every picture reader the toolkit has.
TEST(QtApp, MenuBarIsMadeWithoutLoadingPictureReaders) {
  ASSERT_TRUE(QtEnsureApplication());
  {
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&File"));
    EXPECT_FALSE(Mapped("/imageformats/"));
  }
  for (const QStyle::StandardPixmap icon :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    const QPixmap chevron = QApplication::style()->standardIcon(icon).pixmap(16, 16);
    ASSERT_FALSE(chevron.isNull());
    const QImage image = chevron.toImage();
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
      for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) != 0;
    EXPECT_TRUE(drawn) << "icon " << icon;
  }
  EXPECT_FALSE(Mapped("/imageformats/"));
}
