// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BevelPanel.h"

#include <QPainter>

namespace tolvek {
namespace {

// Paints two nested one-pixel frames whose light and dark sides make each look raised or lowered.
// Both colours come from the widget's palette at paint time, so the panel follows a palette set
// later.
void DrawBevel(QPainter& painter, QRect r, BevelPanel::Bevel bevel, const QPalette& palette) {
  const QColor light = palette.color(QPalette::Light);
  const QColor dark = palette.color(QPalette::Dark);
  const QColor topLeft = bevel == BevelPanel::Bevel::Raised ? light : dark;
  const QColor bottomRight = bevel == BevelPanel::Bevel::Raised ? dark : light;
  painter.setPen(topLeft);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  // These lines share two corners with the first pair and are drawn over them, so the top right
  // and bottom left pixels take this colour.
  painter.setPen(bottomRight);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

BevelPanel::BevelPanel(Bevel outer, Bevel inner, QWidget* parent) : QWidget(parent), outer_(outer), inner_(inner) {
  setFocusPolicy(Qt::NoFocus);
}

void BevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outer = rect();
  DrawBevel(painter, outer, outer_, palette());
  // One pixel in on each side: a 100 x 50 panel gets a 98 x 48 inner frame.
  DrawBevel(painter, outer.adjusted(1, 1, -1, -1), inner_, palette());
}

}  // namespace tolvek
