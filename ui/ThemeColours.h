// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of the main window and the things table, derived from the desktop's palette so
// that every text reads at a contrast of at least 4.5:1 (WCAG AA) under a light palette and a
// dark one alike. Under a light palette they are the window's classic colours, as they always
// were; under a dark one each keeps its hue (the window's blue, the skills' green, the anti-stats'
// pink) at a lightness dark enough for the palette's light text.
#include <QColor>
#include <QPalette>

#include "ui/WindowLayout.h"

namespace tolvek {

// The contrast ratio of two colours (1 to 21), as WCAG defines it.
double ContrastRatio(const QColor& a, const QColor& b);
// The contrast every text keeps against its background.
inline constexpr double kLeastContrast = 4.5;

// Whether the palette shows light text on a dark window.
bool IsDarkPalette(const QPalette& palette);
// Whether the desktop's palette (the application's) is dark.
bool DarkDesktop();

// The colour of the same hue and saturation, made lighter (against a dark colour) or darker
// (against a light one) only as far as it takes to reach the contrast; the colour itself when it
// already does.
QColor Readable(const QColor& colour, const QColor& against, double contrast = kLeastContrast);

// The text colour of an overspent budget under a light desktop: a red that still reads on a
// white or disabled editor.
inline const QColor kOverspentColour{176, 0, 0};

// The window's colour, an editor colour and the overspent remainder's text, for the desktop.
QColor ThemedWindowColour();
QColor ThemedColourOf(EditorColour colour);
QColor ThemedOverspentColour();

// The main window's palette: the classic one on the window's colour under a light desktop; the
// desktop's own on the dark window colour, its disabled texts readable, under a dark one.
QPalette WindowPalette();

}  // namespace tolvek
