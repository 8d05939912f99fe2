// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/UiArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/demo-art/Canvas.h"
#include "tools/demo-art/Effects.h"

namespace tolvek::art {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Paints the logo, the About-link picture and the button glyph from code, each on its own Canvas.
// Shapes are masks of the canvas's size shaded with a colour ramp, and later ones cover earlier
// ones, so the order of the calls is part of the picture. Logo gets its shield twice from
// HeaterOutline, which walks from the top left corner round to the left shoulder; its second curve
// counts down so that the outline never crosses itself. Logo ends in Sparkling, the other two in
// Still.
Points HeaterOutline(double left, double top, double right, double shoulder, double bottom) {
  const double cx = (left + right) / 2;
  const double half = (right - left) / 2;
  Points points = {{left, top}, {right, top}, {right, shoulder}};
  for (int i = 1; i < 24; ++i) {
    const double angle = i / 24.0 * std::numbers::pi / 2;
    points.emplace_back(cx + half * std::cos(angle), shoulder + (bottom - shoulder) * std::sin(angle));
  }
  points.emplace_back(cx, bottom);
  for (int i = 23; i >= 1; --i) {
    const double angle = i / 24.0 * std::numbers::pi / 2;
    points.emplace_back(cx - half * std::cos(angle), shoulder + (bottom - shoulder) * std::sin(angle));
  }
  points.emplace_back(left, shoulder);
  return points;
}

}  // namespace

GifAnimation Logo() {
  const int size = 150;
  Canvas canvas(size, size);
  canvas.Shade(Mask::Polygon(size, size, HeaterOutline(10, 8, 140, 72, 146)), kGold);
  // Inset by 9 at the top and sides and by 12 at the bottom, so the gold beneath stays visible as
  // a rim.
  canvas.Shade(Mask::Polygon(size, size, HeaterOutline(19, 17, 131, 72, 134)), kSky);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Only pixels of exactly the middle sky colour change, which leaves the rim and the shaded
      // edges alone. The lit ones form diagonals: (70, 70) sums to 140 and is lit, (71, 70) is
      // not.
      if (canvas.At(x, y) == kSky.Mid() && (x + y) % 14 == 0) canvas.Set(x, y, kSky.Light());
    }
  }
  // The letter Т of the product name, standing on a gem.
  canvas.Shade(Mask::Rect(size, size, 38, 32, 112, 50), kGold);
  canvas.Shade(Mask::Rect(size, size, 66, 49, 84, 112), kGold);
  canvas.Shade(Mask::Ellipse(size, size, 75, 122, 7.5, 7.5), kRuby);
  for (auto [x, y] : Points{{26, 24}, {124, 24}}) canvas.Shade(Mask::Ellipse(size, size, x, y, 4.5, 4.5), kSapphire);
  return Sparkling(canvas, {10, 5, 220});
}

GifAnimation AboutLink() {
  Canvas canvas(75, 18);
  canvas.Shade(Mask::Ellipse(75, 18, 6, 9, 5.9, 5.9), kSapphire);
  canvas.Stamp(4, 5, {".##.", "#..#", "...#", "..#.", ".#..", "....", ".#.."}, {{'#', kSilver.Shine()}});
  // Links stand at x = 18, 25 and so on to 67, so x + 1 stays inside the 75 columns.
  for (int x = 18; x < 74; x += 7) {
    canvas.Set(x, 9, kGold.Light());
    canvas.Set(x - 1, 9, kGold.Dark());
    canvas.Set(x + 1, 9, kGold.Dark());
    canvas.Set(x, 8, kGold.Mid());
    canvas.Set(x, 10, kGold.Mid());
  }
  return Still(canvas);
}

GifAnimation FileButton() {
  Canvas canvas(16, 16);
  canvas.Shade(Mask::Polygon(16, 16, {{0.5, 2.5}, {6, 2.5}, {8, 4.5}, {15.5, 4.5}, {15.5, 14.5}, {0.5, 14.5}}),
               kBronze);
  // The front starts at y = 7, leaving the bronze back and its tab showing above it.
  canvas.Shade(Mask::Polygon(16, 16, {{0.5, 7}, {15.5, 7}, {15.5, 14.5}, {0.5, 14.5}}), kGold);
  return Still(canvas);
}

}  // namespace tolvek::art
