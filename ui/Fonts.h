// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>

namespace tolvek {

// The window's typeface at a character height in pixels. DejaVu Sans stands in for the
// "MS Sans Serif" of the layout: it has the Cyrillic letters and is on every Debian machine.
QFont WindowFont(int pixelHeight, bool bold = false);

// The font, its letters drawn closer together (and, failing that, smaller) until the text fits
// the width: DejaVu Sans runs wider than the typeface the fixed-width labels were laid out for.
QFont FittedFont(QFont font, const QString& text, int width);

}  // namespace tolvek
