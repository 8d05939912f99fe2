// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClickLabel.h"

#include <QMouseEvent>

namespace tolvek {

// Reports a click when a left press on the label is followed by a left release inside it; pressed_
// carries the press over to the release.
ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // Cleared on any release, so each click needs a new press.
  pressed_ = false;
  if (click) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tolvek
