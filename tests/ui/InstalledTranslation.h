// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "ui/QtTranslation.h"

namespace tolvek::test {

// A translation installed for the life of a test and taken out after it, so that the tests after
// it see the window's Russian texts again. A control takes its texts when it is made: make the
// windows after it.
class InstalledTranslation {
 public:
  explicit InstalledTranslation(QTranslator* translator) : translator_(translator) {}
  ~InstalledTranslation() {
    if (translator_ == nullptr) return;
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
  }
  InstalledTranslation(const InstalledTranslation&) = delete;
  InstalledTranslation& operator=(const InstalledTranslation&) = delete;
  bool Installed() const { return translator_ != nullptr; }

 private:
  QTranslator* translator_;
};

// The program's translation and Qt's own as main() installs them for a user of the locale.
class ProgramInLocale {
 public:
  explicit ProgramInLocale(const char* locale)
      : qt_(InstallQtTranslation(QLocale(locale), nullptr)),
        program_(InstallProgramTranslation(QLocale(locale), nullptr)) {}
  bool Translated() const { return program_.Installed(); }

 private:
  InstalledTranslation qt_;
  InstalledTranslation program_;
};

}  // namespace tolvek::test
