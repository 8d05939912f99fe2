// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QToolButton>

namespace tolvek {

// The window's flat buttons with a glyph for a caption (+, -, *). Disabled, the glyph is drawn
// as the classic desktop draws a disabled caption, grey and cut into the face with a light
// shadow below and to the right, so that it cannot be taken for the enabled black one.
class SpeedButton : public QToolButton {
  Q_OBJECT

 public:
  explicit SpeedButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvek
