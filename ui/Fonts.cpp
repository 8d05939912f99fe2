// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Fonts.h"

#include <QFontMetrics>

namespace tolvek {

QFont WindowFont(int pixelHeight, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  // The condensed faces share the family name; the layout is measured for the regular one.
  font.setStretch(QFont::Unstretched);
  return font;
}

QFont FittedFont(QFont font, const QString& text, int width) {
  constexpr qreal kTightestSpacing = -1.0;
  constexpr int kSmallestPixels = 6;
  auto fits = [&] { return QFontMetrics(font).horizontalAdvance(text) <= width; };
  for (qreal spacing = -0.25; !fits() && spacing >= kTightestSpacing; spacing -= 0.25) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  }
  while (!fits() && font.pixelSize() > kSmallestPixels) font.setPixelSize(font.pixelSize() - 1);
  return font;
}

}  // namespace tolvek
