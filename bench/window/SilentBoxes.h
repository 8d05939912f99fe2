// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstdio>
#include <optional>

#include "ui/Boxes.h"

namespace tolvek::bench {

// Boxes for the window benchmarks: no box opens, every question gets its fixed answer (unsaved
// edits: the answer given), and error boxes are printed on standard error unless quiet.
class SilentBoxes : public Boxes {
 public:
  explicit SilentBoxes(Answer unsavedEdits = Answer::Cancel, bool quietErrors = false)
      : unsavedEdits_(unsavedEdits), quietErrors_(quietErrors) {}
  void message(const QString&) override {}
  bool question(const QString&, const QString&) override { return false; }
  Answer questionWithCancel(const QString&) override { return unsavedEdits_; }
  OutsideChangeAnswer outsideChangeQuestion(const QString&) override { return OutsideChangeAnswer::Cancel; }
  void error(const QString& text) override {
    if (!quietErrors_) std::fprintf(stderr, "error box: %s\n", qPrintable(text));
  }
  MissingCatalogueAnswer missingCatalogueQuestion(const QString&) override { return MissingCatalogueAnswer::GoOn; }
  std::optional<QString> inputText(const QString&, const QString&, int) override { return std::nullopt; }
  std::optional<QString> openFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> openPictureDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> savePictureDialog(const FileDialogRequest&) override { return std::nullopt; }
  void openUrl(const QString&) override {}
  int runModal(QDialog&) override { return 0; }

 private:
  Answer unsavedEdits_;
  bool quietErrors_;
};

}  // namespace tolvek::bench
