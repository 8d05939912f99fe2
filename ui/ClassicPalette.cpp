// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClassicPalette.h"

namespace tolvek {
namespace {

// Builds palettes from fixed colours. ClassicPalette makes a whole one for a given background, and
// EditorPalette takes a finished palette and replaces only its Base colours. The order of calls
// matters in the first: setColor without a group writes to every group, so the disabled colours
// must come after the common ones or they would be overwritten.
constexpr QPalette::ColorGroup kEnabledGroups[] = {QPalette::Active, QPalette::Inactive};

// Dark enough to read on every background here, light enough to tell from black.
QColor DisabledText() { return QColor(64, 64, 64); }

// The mean of each channel, rounded down: white on the button face gives (233, 231, 227).
QColor Greyed(const QColor& colour, const QColor& face) {
  return QColor((colour.red() + face.red()) / 2, (colour.green() + face.green()) / 2,
                (colour.blue() + face.blue()) / 2);
}

}  // namespace

QColor ButtonFaceColour() { return QColor(212, 208, 200); }

QPalette ClassicPalette(const QColor& background) {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  const QColor face = ButtonFaceColour();
  // The arguments are, in order, window text, button, light, dark, mid, text, bright text, base
  // and window.
  QPalette palette(black, face, white, QColor(128, 128, 128), QColor(160, 160, 160), black, white, white, background);
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
  palette.setColor(QPalette::Shadow, QColor(64, 64, 64));
  palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
  palette.setColor(QPalette::HighlightedText, white);
  palette.setColor(QPalette::AlternateBase, QColor(240, 240, 240));
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  palette.setColor(QPalette::ToolTipText, black);
  palette.setColor(QPalette::PlaceholderText, QColor(96, 96, 96));
  palette.setColor(QPalette::Link, QColor(0, 0, 255));
  palette.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, DisabledText());
  }
  palette.setColor(QPalette::Disabled, QPalette::Base, face);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(128, 128, 128));
  return palette;
}

QPalette EditorPalette(QPalette palette, const QColor& colour) {
  for (QPalette::ColorGroup group : kEnabledGroups) palette.setColor(group, QPalette::Base, colour);
  // Mixes with the palette's own button colour, so disabled editors match the palette they are
  // given.
  palette.setColor(QPalette::Disabled, QPalette::Base, Greyed(colour, palette.color(QPalette::Button)));
  return palette;
}

}  // namespace tolvek
