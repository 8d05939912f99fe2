// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/demo-art/ThingArt.h"

namespace tolvek::art {
namespace {

using Points = std::vector<std::pair<double, double>>;

// The points scaled towards a centre: an inner outline of the same shape.
Points Shrunk(const Points& points, double cx, double cy, double factor) {
  Points inner;
  // Each point keeps its direction from the centre and only its distance changes. With cx 20 and
  // factor 0.84, x 1.5 becomes 20 - 18.5 * 0.84 = 4.46.
  for (const auto& [x, y] : points) inner.emplace_back(cx + (x - cx) * factor, cy + (y - cy) * factor);
  return inner;
}

// Darkens every other mid-shade pixel of the main ramp: the look of rings of mail.
void MailPattern(Canvas& canvas, Ramp ramp) {
  // Pixels are picked by colour, not by mask, so this touches anything already drawn in the ramp's
  // mid shade and must run before other parts are laid on top.
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // Remainder 0 turns dark, 2 turns light, and odd ones stay mid. In row 0 x 0 is dark and x 2
      // light; in row 1 the 2 * y swaps them, which staggers the rings.
      if (canvas.At(x, y) == ramp.Mid() && (x + 2 * y) % 4 == 0)
        canvas.Set(x, y, ramp.Dark());
      else if (canvas.At(x, y) == ramp.Mid() && (x + 2 * y) % 4 == 2)
        canvas.Set(x, y, ramp.Light());
    }
  }
}

}  // namespace

// Paints from the body outwards: later parts cover earlier ones, so the shoulders, belt and gem
// must follow the body and its surface pattern.
Canvas Cuirass(ArmourStyle style, const Look& look) {
  const int width = 48;
  const int height = style == ArmourStyle::Robe ? 62 : 56;
  Canvas canvas(width, height);
  // The hem, waist and belt are measured from here, while the upper body has fixed coordinates. A
  // robe gets 60.5 and the other styles 54.5, so only the lower part stretches.
  const double bottom = height - 1.5;
  Mask body = Mask::Polygon(width, height,
                            {{9, 8},
                             {18, 4},
                             {30, 4},
                             {39, 8},
                             {41, 20},
                             {37, 30},
                             {37, bottom - 9},
                             {41, bottom},
                             {7, bottom},
                             {11, bottom - 9},
                             {11, 30},
                             {7, 20}});
  // The neck is cut out before shading because Shade finds the outline from the mask's edge; cut
  // this way, the neckline gets its own outline.
  body.Remove(Mask::Ellipse(width, height, 24, 3, 7.5, 5.5));
  canvas.Shade(body, look.main);
  if (style == ArmourStyle::Chainmail) MailPattern(canvas, look.main);
  if (style == ArmourStyle::Plate) {
    // A light column beside a dark one reads as a raised ridge. It stops at row 36, above the
    // belt, and the gem later covers part of it.
    canvas.Line(24, 10, 24, 36, look.main.Light());
    canvas.Line(25, 10, 25, 36, look.main.Dark());
  }
  if (style == ArmourStyle::Leather) {
    for (int y = 12; y < 38; y += 2) {
      // The stitch columns mirror each other: 15 + 32 is 47, the last column.
      canvas.Set(15, y, look.trim.Light());
      canvas.Set(32, y, look.trim.Light());
    }
  }
  if (style == ArmourStyle::Robe) {
    canvas.Shade(Mask::Rect(width, height, 22, 8, 26, bottom), look.trim);
  }
  const Ramp shoulders = style == ArmourStyle::Robe ? look.main : look.trim;
  canvas.Shade(Mask::Ellipse(width, height, 9, 11, 7, 6), shoulders);
  canvas.Shade(Mask::Ellipse(width, height, 39, 11, 7, 6), shoulders);
  // This gives 39.5 for the 56-pixel styles and 45.5 for the robe.
  const double beltTop = bottom - 15;
  canvas.Shade(Mask::Rect(width, height, 10.5, beltTop, 37.5, beltTop + 5), look.grip);
  // The buckle reaches half a unit past the belt above and below, and is drawn after it to lie on
  // top.
  canvas.Shade(Mask::Rect(width, height, 21, beltTop - 0.5, 27, beltTop + 5.5), look.trim);
  canvas.Shade(Mask::Ellipse(width, height, 24, 19, 3.2, 3.2), look.gem);
  return canvas;
}

// Horns and plume are drawn first so that the helm hides their roots. The helm is one mask, shaded
// once.
Canvas Helmet(HelmetStyle style, const Look& look) {
  const int width = 32;
  const int height = 32;
  Canvas canvas(width, height);
  if (style == HelmetStyle::Horned) {
    // The side's sign mirrors the horn about x 16: its root lies at 25 on the right and at 7 on
    // the left.
    for (double side : {-1.0, 1.0}) {
      canvas.Shade(
          Mask::Stroke(width, height,
                       {{16 + side * 9, 16}, {16 + side * 13, 11}, {16 + side * 14, 5}, {16 + side * 12.5, 0.5}}, 3.6),
          kBone);
    }
  }
  if (style == HelmetStyle::Plumed) {
    canvas.Shade(Mask::Stroke(width, height, {{16, 7}, {14.5, 3}, {18, 1.5}, {24, 2.5}, {27.5, 6}}, 4.6), kRedCloth);
  }
  Mask helm = Mask::Ellipse(width, height, 16, 16, 11.5, 13);
  // The lower half must go before the cheeks are added, or they would be cut off too. They start
  // at 15, overlapping the dome by one unit so that no gap opens.
  helm.Remove(Mask::Rect(width, height, 0, 16, width, height));
  const Mask cheek = Mask::Polygon(width, height, {{4.5, 15}, {11, 15}, {11, 22}, {8.5, 27}, {4.5, 25}});
  // Joining the parts before Shade gives one outline round the whole helm; shading them one by one
  // would draw outlines along the seams.
  helm.Add(cheek).Add(cheek.Mirrored());
  if (style == HelmetStyle::Visor) {
    helm.Add(Mask::Polygon(width, height, {{4.5, 15}, {27.5, 15}, {27.5, 25}, {16, 29.5}, {4.5, 25}}));
  }
  if (style == HelmetStyle::Nasal) helm.Add(Mask::Polygon(width, height, {{14, 15}, {18, 15}, {17.5, 25}, {14.5, 25}}));
  canvas.Shade(helm, look.main);
  canvas.Shade(Mask::Rect(width, height, 4, 13.5, 28, 17.5), look.trim);
  canvas.Shade(Mask::Ellipse(width, height, 16, 15.5, 2, 2), look.gem);
  if (style == HelmetStyle::Visor) {
    // Slits and breathing holes come after the shading, which would otherwise paint over them.
    canvas.Line(8, 20, 14, 20, kOutline);
    canvas.Line(18, 20, 24, 20, kOutline);
    for (int x = 11; x <= 21; x += 2) canvas.Set(x, 24, kOutline);
  }
  for (int x : {7, 25}) canvas.Set(x, 22, look.trim.Light());
  return canvas;
}

Canvas Shield(ShieldStyle style, ShieldEmblem emblem, const Look& look) {
  const int width = 40;
  const int height = style == ShieldStyle::Round ? 40 : (style == ShieldStyle::Kite ? 52 : 46);
  Canvas canvas(width, height);
  const double cx = width / 2.0;
  double cy = height / 2.0;
  Points outline;
  if (style != ShieldStyle::Round) {
    const double shoulder = style == ShieldStyle::Kite ? 12 : 18;
    // The points must run in order round the shield: top edge, right curve down to the tip, left
    // curve back up.
    outline = {{1.5, 1.5}, {38.5, 1.5}, {38.5, shoulder}};
    // Steps 0 and 12 are left out because the shoulder corner and the tip are added by themselves.
    // For a heater, step 6 gives about (33.1, 37.1).
    for (int i = 1; i < 12; ++i) {
      const double t = i / 12.0;
      outline.emplace_back(cx + 18.5 * std::cos(t * std::numbers::pi / 2),
                           shoulder + (height - 1 - shoulder) * std::sin(t * std::numbers::pi / 2));
    }
    outline.emplace_back(cx, height - 0.5);
    // Counts down so that the left curve climbs from the tip to the shoulder; counting up would
    // make the outline cross itself.
    for (int i = 11; i >= 1; --i) {
      const double t = i / 12.0;
      outline.emplace_back(cx - 18.5 * std::cos(t * std::numbers::pi / 2),
                           shoulder + (height - 1 - shoulder) * std::sin(t * std::numbers::pi / 2));
    }
    outline.emplace_back(1.5, shoulder);
    // The shape narrows downwards, so the emblem sits above the middle: at 19.32 instead of 23 for
    // a height of 46.
    cy = height * 0.42;
    canvas.Shade(Mask::Polygon(width, height, outline), look.trim);
    // Covers all but a rim of the trim, about 3 units wide at the sides.
    canvas.Shade(Mask::Polygon(width, height, Shrunk(outline, cx, cy, 0.84)), look.main);
  } else {
    canvas.Shade(Mask::Ellipse(width, height, cx, cy, 19.5, 19.5), look.trim);
    canvas.Shade(Mask::Ellipse(width, height, cx, cy, 16.5, 16.5), look.main);
    for (int i = 0; i < 8; ++i) {
      const double angle = i * std::numbers::pi / 4;
      // Radius 18 is midway across the rim, between 16.5 and 19.5. The cast drops the fraction: at
      // 45 degrees 32.7 becomes pixel 32.
      canvas.Set(static_cast<int>(cx + 18 * std::cos(angle)), static_cast<int>(cy + 18 * std::sin(angle)),
                 look.trim.Shine());
    }
  }
  switch (emblem) {
    case ShieldEmblem::Boss:
      canvas.Shade(Mask::Ellipse(width, height, cx, cy, 6.5, 6.5), look.trim);
      canvas.Shade(Mask::Ellipse(width, height, cx, cy, 2.5, 2.5), look.gem);
      break;
    case ShieldEmblem::Cross:
      canvas.Shade(Mask::Rect(width, height, cx - 3, cy - 13, cx + 3, cy + 14), look.trim);
      canvas.Shade(Mask::Rect(width, height, cx - 12, cy - 3, cx + 12, cy + 3), look.trim);
      canvas.Shade(Mask::Ellipse(width, height, cx, cy, 2.2, 2.2), look.gem);
      break;
    case ShieldEmblem::Gem:
      canvas.Shade(Mask::Polygon(width, height, {{cx, cy - 9}, {cx + 7, cy}, {cx, cy + 9}, {cx - 7, cy}}), look.gem);
      break;
    case ShieldEmblem::Chevron:
      // The lower edge is the upper one moved down by 6, which keeps the band equally thick; the
      // gem then sits under its arch.
      canvas.Shade(
          Mask::Polygon(
              width, height,
              {{cx - 13, cy + 2}, {cx, cy - 9}, {cx + 13, cy + 2}, {cx + 13, cy + 8}, {cx, cy - 3}, {cx - 13, cy + 8}}),
          look.trim);
      canvas.Shade(Mask::Ellipse(width, height, cx, cy + 8, 2.5, 2.5), look.gem);
      break;
  }
  return canvas;
}

}  // namespace tolvek::art
