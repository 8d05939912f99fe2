// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLineEdit>
#include <QStringList>

class QToolButton;

namespace tolvek {

class Boxes;

// A one-line box showing a file's name, with a button at its right end (and Alt+Down) that opens
// an open-file dialog. It can't be typed into: a file is chosen only through the dialog.
class FilenameEdit : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr int kButtonWidth = 20;

  FilenameEdit(Boxes& boxes, QWidget* parent = nullptr);

  void setDialogTitle(const QString& title) { dialogTitle_ = title; }
  const QString& dialogTitle() const { return dialogTitle_; }
  void setNameFilters(const QStringList& filters) { nameFilters_ = filters; }
  const QStringList& nameFilters() const { return nameFilters_; }
  void setDefaultSuffix(const QString& suffix) { defaultSuffix_ = suffix; }
  const QString& defaultSuffix() const { return defaultSuffix_; }
  // Where the dialog opens while the box shows no file name.
  void setInitialDir(const QString& folder) { initialDir_ = folder; }
  const QString& initialDir() const { return initialDir_; }

  // The file name shown, without the double quotes that a name with a space is shown in.
  QString fileName() const;
  // Shows the name, in double quotes when it holds a space.
  void setFileName(const QString& name);
  QToolButton* button() const { return button_; }

  // Runs the dialog: afterDialog follows with the chosen name (or, when cancelled, the name
  // shown), and after it an accepted name is shown and its folder becomes the initial one.
  void OpenDialog();
  // Called by a handler of afterDialog that did not take the accepted name: the box goes on
  // showing the name it showed, and the initial folder stays.
  void KeepShownName() { keepShown_ = true; }

 signals:
  void afterDialog(const QString& fileName, bool accepted);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Boxes& boxes_;
  QToolButton* button_;
  QString dialogTitle_;
  QStringList nameFilters_;
  QString defaultSuffix_;
  QString initialDir_;
  bool keepShown_ = false;
};

}  // namespace tolvek
