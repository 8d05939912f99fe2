// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace tolvek {

// Carries a request over to a dialog the caller owns, runs it and returns the first file selected;
// the settings have to be in place before exec.
std::optional<QString> RunFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setAcceptMode(request.forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setNameFilters(request.nameFilters);
  // Comes after setNameFilters, since it selects among the filters the dialog already has.
  if (!request.selectedFilter.isEmpty()) dialog.selectNameFilter(request.selectedFilter);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front();
}

}  // namespace tolvek
