// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/Boxes.h"

namespace tolvek {

// The boxes as the user sees them: QMessageBox, QInputDialog, QFileDialog, QDesktopServices.
class QtBoxes : public Boxes {
 public:
  // Like the other boxes here, blocks until the user closes it.
  void message(const QString& text) override;
  // True only for Yes; Escape counts as No.
  bool question(const QString& title, const QString& text) override;
  // Escape and closing the box give Answer::Cancel, never Answer::No.
  Answer questionWithCancel(const QString& text) override;
  OutsideChangeAnswer outsideChangeQuestion(const QString& text) override;
  void error(const QString& text) override;
  MissingCatalogueAnswer missingCatalogueQuestion(const QString& text) override;
  // nullopt when the user cancels; an accepted empty line is an empty string. The field takes at
  // most maxLength characters.
  std::optional<QString> inputText(const QString& title, const QString& prompt, int maxLength) override;
  std::optional<QString> openFileDialog(const FileDialogRequest& request) override;
  std::optional<QString> openPictureDialog(const FileDialogRequest& request) override;
  std::optional<QString> savePictureDialog(const FileDialogRequest& request) override;
  void openUrl(const QString& url) override;
  // Runs a dialog the caller built and still owns, and returns its result code.
  int runModal(QDialog& dialog) override;
};

}  // namespace tolvek
