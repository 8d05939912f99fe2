#pragma once

class QLocale;
class QObject;
class QTranslator;

namespace tolvek {

// Installs Qt's own translation (qtbase) for the locale, from Qt's translations folder (Debian's
// qt6-translations-l10n), so that Qt's buttons and dialogs speak the user's language; owner owns
// the translator. Nothing happens, and nullptr is returned, where no translation is installed.
QTranslator* InstallQtTranslation(const QLocale& locale, QObject* owner);

}  // namespace tolvek
