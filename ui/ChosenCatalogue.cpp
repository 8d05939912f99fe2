// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChosenCatalogue.h"

#include <QByteArray>
#include <QSettings>
#include <filesystem>
#include <system_error>

#include "ui/FileNames.h"
#include "ui/ProgramSettings.h"

namespace tolvek {
namespace {

// Keeps one catalogue file name between runs under this settings key, written by one function and
// checked against the disk by the other on each read.
constexpr char kChosenKey[] = "catalogue/chosen";

}  // namespace

QString RememberedCatalogue() {
  const QByteArray bytes = ProgramSettings().value(kChosenKey).toByteArray();
  std::error_code error;
  // With the error argument a failed check counts as no file instead of throwing.
  if (bytes.isEmpty() || !std::filesystem::is_regular_file(bytes.toStdString(), error)) return QString();
  return FileNameText(bytes.toStdString());
}

void RememberCatalogue(const QString& fileName) {
  QSettings settings = ProgramSettings();
  settings.setValue(kChosenKey, QByteArray::fromStdString(FileNameBytes(fileName)));
  // Writes the choice out now.
  settings.sync();
}

}  // namespace tolvek
