/*
 * Loads the toolkit's catalogue that matches the program's language and installs it on the
 * application, which must exist before the call.
 */
#include "platform/qt/qt_toolkit_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include "platform/translation.h"

void QtInstallToolkitTranslation() {
  // Under the program's English the toolkit keeps its own, whatever the locale says.
  const std::string language = TranslationLanguage();
  if (language.empty() || !QCoreApplication::instance()) return;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    // The application is its parent and would otherwise keep the empty translator until it ends.
    delete translator;
  }
}
