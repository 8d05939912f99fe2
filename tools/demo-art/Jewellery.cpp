// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/ThingArt.h"

namespace tolvek::art {

// Draws amulets and rings by building masks on a small canvas and shading them one after another,
// the trim before the gem that sits in it. The Look supplies the colour ramps and the style or
// width picks the shapes. All coordinates are fixed for the canvas size set at the top of each
// function, so a change of size means redrawing the shapes.
Canvas Amulet(PendantStyle style, const Look& look) {
  const int width = 24;
  const int height = 34;
  Canvas canvas(width, height);
  // The two strands of the chain start at columns 2 and 22 and close in to 11 and 13 at row 14.
  // Every third pixel is light, which suggests links.
  for (int side : {-1, 1}) {
    const int x0 = 12 + side * 10;
    for (int i = 0; i <= 14; ++i) {
      const int x = x0 - side * (i * 9 / 14);
      const int y = i;
      canvas.Set(x, y, i % 3 == 0 ? look.trim.Light() : look.trim.Dark());
    }
  }
  const double cy = 23;
  switch (style) {
    case PendantStyle::Disc:
      canvas.Shade(Mask::Ellipse(width, height, 12, cy, 8.5, 8.5), look.trim);
      canvas.Shade(Mask::Ellipse(width, height, 12, cy, 4.5, 4.5), look.gem);
      break;
    case PendantStyle::Diamond:
      canvas.Shade(Mask::Polygon(width, height, {{12, 13}, {21, cy}, {12, 33.5}, {3, cy}}), look.trim);
      canvas.Shade(Mask::Polygon(width, height, {{12, 17}, {17, cy}, {12, 29}, {7, cy}}), look.gem);
      break;
    case PendantStyle::Drop: {
      // The round part and the pointed top are joined before shading, so that they are shaded as
      // one shape.
      Mask drop = Mask::Ellipse(width, height, 12, 25, 7.5, 7.5);
      drop.Add(Mask::Polygon(width, height, {{12, 12.5}, {18.5, 22}, {5.5, 22}}));
      canvas.Shade(drop, look.trim);
      canvas.Shade(Mask::Ellipse(width, height, 12, 25, 4, 4.5), look.gem);
      break;
    }
  }
  // Drawn last, over the spot where the chain meets the pendant.
  canvas.Shade(Mask::Ellipse(width, height, 12, 14.5, 2.2, 2.2), look.trim);
  return canvas;
}

Canvas Ring(bool wide, const Look& look) {
  const int width = 22;
  const int height = 22;
  Canvas canvas(width, height);
  Mask band = Mask::Ellipse(width, height, 11, 14, 9, 7);
  // A smaller hole makes the wider band: 9 - 5 = 4 pixels at the sides instead of 2.8.
  band.Remove(Mask::Ellipse(width, height, 11, 14, wide ? 5 : 6.2, wide ? 3.4 : 4.6));
  canvas.Shade(band, look.trim);
  canvas.Shade(Mask::Rect(width, height, 7, 6, 15, 9.5), look.trim);
  canvas.Shade(Mask::Polygon(width, height, {{11, 0.5}, {15.5, 5}, {11, 9.5}, {6.5, 5}}), look.gem);
  return canvas;
}

}  // namespace tolvek::art
