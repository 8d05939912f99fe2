// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

class QLocale;
class QObject;
class QTranslator;

namespace tolvek {

// Installs Qt's own translation (qtbase) for the locale, from Qt's translations folder (Debian's
// qt6-translations-l10n), so that Qt's buttons and dialogs speak the user's language; owner owns
// the translator. Nothing happens, and nullptr is returned, where no translation is installed.
QTranslator* InstallQtTranslation(const QLocale& locale, QObject* owner);

// Installs the program's translation of its window texts, built into it, for the first of the
// user's languages (QLocale::uiLanguages, the order Qt's translation goes by) that is Russian, the
// language of the texts, or has a translation; owner owns the translator. Nothing happens, and
// nullptr is returned, when that language is Russian or none has one: the window shows its
// Russian texts.
QTranslator* InstallProgramTranslation(const QLocale& locale, QObject* owner);
QTranslator* InstallProgramTranslation(const QStringList& uiLanguages, QObject* owner);

}  // namespace tolvek
