// Qt's file dialog in the two modes the layer asks for: the save dialog's button says Save,
// and Qt asks nothing before replacing a file, since the layer asks that question itself.
// Qt's font dialog opens on the family that draws a face and offers only what the clocks
// draw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>
#include <string>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_parts.h"

namespace {

QFileDialog* DialogTitled(const char* title) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (dialog != nullptr && dialog->windowTitle() == QLatin1String(title)) return dialog;
  }
  return nullptr;
}

bool HasButton(QFileDialog* dialog, const char* text) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    if (b->isVisible() && b->text().remove('&') == QLatin1String(text)) return true;
  }
  return false;
}

TEST(QtFileDialogTest, SaveModeSaysSaveAndLeavesTheReplaceQuestionToTheLayer) {
  ASSERT_TRUE(QtEnsureApplication());
  const int save = QtSaveFileDialog(nullptr, "Save Configuration", "/tmp", "*.dat", "rt1", false);
  const int open =
      QtOpenFileDialog(nullptr, "Load Configuration", "/tmp", "*.dat", "*.dat", true, false);
  QFileDialog* saveDialog = DialogTitled("Save Configuration");
  QFileDialog* openDialog = DialogTitled("Load Configuration");
  ASSERT_NE(saveDialog, nullptr);
  ASSERT_NE(openDialog, nullptr);
  EXPECT_EQ(saveDialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(saveDialog->fileMode(), QFileDialog::AnyFile);
  EXPECT_TRUE(saveDialog->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(HasButton(saveDialog, "Save"));
  EXPECT_FALSE(HasButton(saveDialog, "Open"));
  EXPECT_EQ(openDialog->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(openDialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_TRUE(HasButton(openDialog, "Open"));
  QtCloseFileDialog(save);
  QtCloseFileDialog(open);
  EXPECT_EQ(DialogTitled("Save Configuration"), nullptr);
}

TEST(QtFontDialogTest, FaceIsShownAsTheFamilyThatDrawsIt) {
  ASSERT_TRUE(QtEnsureApplication());
  const struct {
    const char* face;
    const char* family;
  } cases[] = {
      {"Times New Roman", "Liberation Serif"}, {"arial", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},      {"Helv", "Liberation Sans"},
      {"Tms Rmn", "Liberation Serif"},         {"Liberation Mono", "Liberation Mono"},
      {"DejaVu Sans", "DejaVu Sans"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(QtFontFamilyOf(c.face), c.family);
    const int id = QtOpenFontDialog(nullptr, "Font", c.face, true, false, 9);
    std::string face;
    bool bold = false, italic = true;
    int points = 0;
    EXPECT_EQ(QtFontDialogState(id, &face, &bold, &italic, &points), 0);
    EXPECT_EQ(face, c.family);
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(points, 9);
    QtCloseFontDialog(id);
  }
}

TEST(QtFontDialogTest, OffersNoEffectsNorWritingSystemAndReopensAfterARefusal) {
  ASSERT_TRUE(QtEnsureApplication());
  const int id = QtOpenFontDialog(nullptr, "Font", "Arial", false, false, 10);
  QFontDialog* dialog = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<QFontDialog*>(w)) dialog = d;
  }
  ASSERT_NE(dialog, nullptr);
  for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
    EXPECT_FALSE(box->isVisibleTo(dialog)) << box->text().toStdString();
  }
  for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
    EXPECT_FALSE(combo->isVisibleTo(dialog));
  }
  dialog->accept();
  std::string face;
  bool bold = false, italic = false;
  int points = 0;
  EXPECT_EQ(QtFontDialogState(id, &face, &bold, &italic, &points), 1);
  EXPECT_EQ(face, "Liberation Sans");
  QtFontDialogReopen(id);
  EXPECT_EQ(QtFontDialogState(id, &face, &bold, &italic, &points), 0);
  EXPECT_TRUE(dialog->isVisible());
  QtCloseFontDialog(id);
}

}  // namespace
