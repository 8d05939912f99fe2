// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStatusBar>

class QLabel;

namespace tolvek {

// The main window's status bar: it confirms a save for a while ("Сохранено: 15 вещей, 2
// замечания") and keeps the count of problems that the last check of the open file found
// (ProblemCountLabel), which stays empty until a check has run.
class WindowStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit WindowStatusBar(QWidget* parent = nullptr);

  void ShowSaved(int things, int problems);
  void ShowProblemCount(int problems);
  // Another file is open: its problems are not known yet.
  void ForgetProblemCount();
  QString ProblemCountText() const;

 private:
  QLabel* problemCount_ = nullptr;
};

// "2 замечания", "нет замечаний".
QString ProblemsText(int problems);

}  // namespace tolvek
