// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace tolvek {

// The small modal box shown while a read takes long: the program's title (ProgramTitle), the text, a busy
// bar and the button "Отмена", at fixed places as the window's controls are. The cancel function
// runs once, when the user presses the button or Escape, or closes the box; destroying the box
// runs nothing.
class ProgressBox : public QDialog {
  Q_OBJECT

 public:
  ProgressBox(QWidget* window, const QString& text, std::function<void()> cancel);

  static constexpr QSize kSize{300, 96};
  // The button's place in the box, which the end-to-end tests click.
  static constexpr QRect kCancelPlace{213, 64, 75, 23};

 private:
  void Cancel();

  std::function<void()> cancel_;
};

}  // namespace tolvek
