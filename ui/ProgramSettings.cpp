// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProgramSettings.h"

#include <QCoreApplication>

namespace tolvek {
namespace {

// Ties the settings to one INI file: this name serves as organisation and application, both in the
// explicit QSettings and in the application-wide defaults.
const QString kName = QStringLiteral("tolvek");

}  // namespace

QSettings ProgramSettings() { return QSettings(QSettings::IniFormat, QSettings::UserScope, kName, kName); }

void NameTheProgramForItsSettings() {
  QCoreApplication::setOrganizationName(kName);
  QCoreApplication::setApplicationName(kName);
  QSettings::setDefaultFormat(QSettings::IniFormat);
}

}  // namespace tolvek
