// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLabel>

namespace tolvek {

// A label that reports a left click (press and release on it) while it is enabled.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace tolvek
