/*
 * Loads Qt's qtbase translation for a locale and hands it to the application.
 */
#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tolvek {

QTranslator* InstallQtTranslation(const QLocale& locale, QObject* owner) {
  auto* translator = new QTranslator(owner);
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // Either failure ends here, so owner is not left holding a translator that does nothing.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace tolvek
