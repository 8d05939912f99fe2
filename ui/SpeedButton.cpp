// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpeedButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace tolvek {
namespace {

// The classic disabled caption: button shadow grey over a button highlight shadow.
const QColor kDisabledGlyph(128, 128, 128);
const QColor kDisabledGlyphShadow(255, 255, 255);

}  // namespace

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {}

void SpeedButton::paintEvent(QPaintEvent* event) {
  // The enabled button is left wholly to the style; only the disabled one is painted by hand.
  if (isEnabled()) {
    QToolButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  const QString glyph = option.text;
  // With the text cleared, the style draws just the button's face; otherwise it would add its own
  // disabled caption beneath the two drawn below.
  option.text.clear();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
  painter.setFont(font());
  const QRect place = rect();
  painter.setPen(kDisabledGlyphShadow);
  // The light copy goes first, one pixel right and down, and the grey one over it. In the other
  // order the light copy would cover parts of the grey glyph.
  painter.drawText(place.translated(1, 1), Qt::AlignCenter, glyph);
  painter.setPen(kDisabledGlyph);
  painter.drawText(place, Qt::AlignCenter, glyph);
}

}  // namespace tolvek
