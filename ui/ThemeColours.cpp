// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ThemeColours.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "ui/ClassicPalette.h"

namespace tolvek {
namespace {

// Derives the window's colours from the desktop palette. IsDarkPalette decides the branch: under a
// light desktop the Themed functions and WindowPalette hand back the classic colours, under a dark
// one most colours pass through Readable, which shifts lightness until ContrastRatio is high
// enough. WindowPalette builds on ThemedWindowColour and then works out the disabled group.
// Nothing is cached, so a later call follows a changed application palette.
double Luminance(const QColor& colour) {
  const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// Some room over the least contrast, for the text's edges that antialiasing blends.
constexpr double kMargin = 0.5;

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  // The lighter colour goes on top, so the order of the arguments does not matter: black and white
  // give 1.05 / 0.05 = 21 either way.
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(const QPalette& palette) {
  return Luminance(palette.color(QPalette::Window)) < Luminance(palette.color(QPalette::WindowText));
}

bool DarkDesktop() { return IsDarkPalette(QGuiApplication::palette()); }

QColor Readable(const QColor& colour, const QColor& against, double contrast) {
  // Near 0.18 both directions offer about the same room: white reaches 1.05 / 0.23 = 4.57 and
  // black 0.23 / 0.05 = 4.6.
  const bool lighter = Luminance(against) < 0.18;
  QColor shade = colour.toHsl();
  // A hundred steps of 0.01 span the whole lightness range, so the loop ends even where no shade
  // reaches the contrast.
  for (int step = 0; step < 100 && ContrastRatio(shade, against) < contrast; ++step) {
    const float lightness = std::clamp(shade.lightnessF() + (lighter ? 0.01F : -0.01F), 0.0F, 1.0F);
    shade.setHslF(shade.hslHueF(), shade.hslSaturationF(), lightness);
  }
  return shade.toRgb();
}

QColor ThemedWindowColour() {
  if (!DarkDesktop()) return WindowColour();
  return Readable(WindowColour(), QGuiApplication::palette().color(QPalette::WindowText), kLeastContrast + kMargin);
}

QColor ThemedColourOf(EditorColour colour) {
  if (!DarkDesktop()) return ColourOf(colour);
  const QPalette desktop = QGuiApplication::palette();
  if (colour == EditorColour::Window) return desktop.color(QPalette::Base);
  return Readable(ColourOf(colour), desktop.color(QPalette::Text), kLeastContrast + kMargin);
}

QColor ThemedOverspentColour() {
  if (!DarkDesktop()) return kOverspentColour;
  return Readable(kOverspentColour, QGuiApplication::palette().color(QPalette::Base), kLeastContrast + kMargin);
}

QPalette WindowPalette() {
  if (!DarkDesktop()) return ClassicPalette(WindowColour());
  QPalette palette = QGuiApplication::palette();
  const QColor window = ThemedWindowColour();
  palette.setColor(QPalette::Window, window);
  // Disabled editors between their colour and the buttons'; disabled texts dimmed, but still
  // readable on them and on the window.
  const QColor button = palette.color(QPalette::Button);
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  palette.setColor(
      QPalette::Disabled, QPalette::Base,
      QColor((base.red() + button.red()) / 2, (base.green() + button.green()) / 2, (base.blue() + button.blue()) / 2));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    // Read from the active group, so the dimming starts from full-strength text: red 240 over a
    // button's 60 gives (720 + 60) / 4 = 195.
    const QColor text = palette.color(QPalette::Active, role);
    const QColor dimmed = QColor((text.red() * 3 + button.red()) / 4, (text.green() * 3 + button.green()) / 4,
                                 (text.blue() * 3 + button.blue()) / 4);
    QColor readable = Readable(dimmed, window, kLeastContrast + kMargin);
    // On two dark backgrounds this pass can only lighten further, which keeps the contrast already
    // gained against the window.
    readable = Readable(readable, button, kLeastContrast + kMargin);
    palette.setColor(QPalette::Disabled, role, readable);
  }
  return palette;
}

}  // namespace tolvek
