// The toolkit's own texts follow the program's catalogue: German under LANGUAGE=de (the test
// runs so as well), the toolkit's English in the C locale.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <cstdlib>
#include <string>

#include "platform/qt/qt_app.h"
#include "platform/translation.h"

namespace {

TEST(ToolkitLanguage, TheFileDialogSpeaksTheCatalogueLanguage) {
  ASSERT_TRUE(QtEnsureApplication());
  const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
  const char* language = std::getenv("LANGUAGE");
  if (language != nullptr && std::string(language) == "de") {
    EXPECT_EQ(TranslationLanguage(), "de");
    EXPECT_EQ(lookIn.toStdString(), "Suchen in:");
  } else {
    EXPECT_EQ(TranslationLanguage(), "");
    EXPECT_EQ(lookIn.toStdString(), "Look in:");
  }
}

}  // namespace
