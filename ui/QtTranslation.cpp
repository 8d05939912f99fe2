// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tolvek {
namespace {

// Loads translation files and installs them in the application, for Qt's own texts and for the
// program's. Both public ways end in one helper that returns a translator only when it was both
// loaded and installed, and otherwise leaves nothing behind. For the program's texts the user's
// languages are tried in order, and the first that is Russian or has a translation ends the
// search.
QTranslator* Install(const QLocale& locale, const QString& name, const QString& folder, QObject* owner) {
  auto* translator = new QTranslator(owner);
  if (!translator->load(locale, name, QStringLiteral("_"), folder) ||
      !QCoreApplication::installTranslator(translator)) {
    // Deleted at once although the owner would free it later: the language loop may fail several
    // times, and each failure would leave an idle translator under the owner.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace

QTranslator* InstallQtTranslation(const QLocale& locale, QObject* owner) {
  return Install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath), owner);
}

QTranslator* InstallProgramTranslation(const QLocale& locale, QObject* owner) {
  return InstallProgramTranslation(locale.uiLanguages(), owner);
}

QTranslator* InstallProgramTranslation(const QStringList& uiLanguages, QObject* owner) {
  for (const QString& language : uiLanguages) {
    const QLocale locale(language);
    // A Russian user who also reads English keeps the texts as they were written.
    if (locale.language() == QLocale::Russian) return nullptr;
    // With the languages fr, en, ru and a translation for English alone, French fails here,
    // English is installed, and Russian is not reached.
    if (QTranslator* translator = Install(locale, QStringLiteral("tolvek"), QStringLiteral(":/i18n"), owner)) {
      return translator;
    }
  }
  return nullptr;
}

}  // namespace tolvek
