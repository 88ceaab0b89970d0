// Qt's file dialog in the two modes the layer asks for: the save dialog's button says Save,
// and Qt asks nothing before replacing a file, since the layer asks that question itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <string>

#include "platform/commdlg/backend.h"
#include "platform/qt/qt_app.h"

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
  const int save = QtSaveFileDialog(nullptr, "Save Configuration", "/tmp", "*.dat", "rt1");
  const int open = QtOpenFileDialog(nullptr, "Load Configuration", "/tmp", "*.dat", "*.dat", true);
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

}  // namespace
