// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QPalette>

namespace tolvek {

// The face colour of buttons and dialogs of the classic desktop, RGB(212, 208, 200).
QColor ButtonFaceColour();

// The classic dark-on-light palette on the given background, whatever the desktop's theme: black
// window, editor and button text, white editors, button-face buttons; disabled text dark grey and
// disabled editors on the button face, both still legible. The window, the About box and the
// boxes take it, since their backgrounds are fixed.
QPalette ClassicPalette(const QColor& background);

// An editor on a colour of its own (the stat editors): that colour while enabled, a greyed one
// while disabled, so that it looks disabled like a white editor does.
QPalette EditorPalette(QPalette palette, const QColor& colour);

}  // namespace tolvek
