// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/demo-art/ThingArt.h"

namespace tolvek::art {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Dark bands across a grip, every third row.
void WrapGrip(Canvas& canvas, const Mask& grip, Ramp ramp) {
  // Rows count from the top of the canvas, not of the grip, so moving a grip shifts its bands. The
  // grip must be shaded first: the outline test reads the pixels already painted, and keeps the
  // border unbroken.
  for (int y = 0; y < canvas.Height(); y += 3) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (grip.Has(x, y) && canvas.At(x, y) != kOutline) canvas.Set(x, y, ramp.Dark());
    }
  }
}

}  // namespace

// Builds the sword from the blade down, each part hiding the joint of those before it. The guard
// sits at 68% of the height: at height 50 it starts at row 34 and the grip runs from 37 to 45.
// Much shorter swords leave the grip no length.
Canvas Sword(int width, int height, double bladeHalfWidth, const Look& look) {
  Canvas canvas(width, height);
  const double cx = width / 2.0;
  const double guardTop = std::round(height * 0.68);
  // The point tapers in proportion to the blade: a half width of 3 reaches full width at 5.4.
  const double tip = bladeHalfWidth * 1.8;
  canvas.Shade(Mask::Polygon(width, height,
                             {{cx, 0.5},
                              {cx + bladeHalfWidth, tip},
                              {cx + bladeHalfWidth, guardTop + 1},
                              {cx - bladeHalfWidth, guardTop + 1},
                              {cx - bladeHalfWidth, tip}}),
               look.main);
  // The highlight stops short of both the point and the guard. Line takes whole pixels, so a width
  // of 15 puts it in column 7.
  canvas.Line(static_cast<int>(cx), static_cast<int>(tip) + 2, static_cast<int>(cx), static_cast<int>(guardTop) - 3,
              look.main.Light());

  const Mask grip = Mask::Rect(width, height, cx - 2, guardTop + 3, cx + 2, height - 5);
  canvas.Shade(grip, look.grip);
  WrapGrip(canvas, grip, look.grip);
  // Guard and pommel come after the grip to cover its two ends.
  canvas.Shade(Mask::Rect(width, height, 1, guardTop, width - 1, guardTop + 4.5), look.trim);
  canvas.Shade(Mask::Ellipse(width, height, cx, guardTop + 2.2, 2.2, 2.2), look.gem);
  canvas.Shade(Mask::Ellipse(width, height, cx, height - 3.5, 3.4, 3.4), look.trim);
  return canvas;
}

// The head, collar and gem have fixed places; height only lengthens the handle and moves the butt
// cap, so it must reach well below the collar's end at 24.
Canvas Axe(int height, bool doubleHead, const Look& look) {
  const int width = 36;
  Canvas canvas(width, height);
  const Mask handle = Mask::Rect(width, height, 16, 3, 20, height - 0.5);
  canvas.Shade(handle, look.grip);
  Mask head = Mask::Polygon(width, height, {{19, 7}, {31, 1}, {35.5, 13}, {31, 26}, {19, 19}});
  // The handle is centred on 18, the middle of the 36 columns, so the mirrored blade fits it too:
  // its edge at 19 lands on 17. Both halves are joined before shading and are shaded as one mask.
  if (doubleHead) head.Add(head.Mirrored());
  canvas.Shade(head, look.main);
  canvas.Shade(Mask::Polygon(width, height, {{16, 4}, {18, 0}, {20, 4}}), look.main);
  canvas.Shade(Mask::Rect(width, height, 15, 20, 21, 24), look.trim);
  canvas.Shade(Mask::Ellipse(width, height, 18, 13, 2.4, 2.4), look.gem);
  canvas.Shade(Mask::Rect(width, height, 15, height - 5, 21, height - 0.5), look.trim);
  return canvas;
}

Canvas Bow(int height, bool recurve, const Look& look) {
  const int width = 28;
  Canvas canvas(width, height);
  Points limb;
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    // Half a sine wave: the limb leaves the string's column 6 at the tips and bulges to 21 in the
    // middle.
    double x = 6 + 15 * std::sin(std::numbers::pi * t);
    // The faster wave pulls the limb in near the tips and pushes it out at the middle: at t = 1/6
    // x falls from 13.5 to 10.5, at t = 1/2 it grows from 21 to 26.
    if (recurve) x -= 4 * std::sin(3 * std::numbers::pi * t) - 1;
    limb.emplace_back(x, 2.5 + t * (height - 5));
  }
  // The string goes first so that the limb and the tip caps cover its ends.
  canvas.Line(6, 3, 6, height - 4, kBone.Light());
  canvas.Shade(Mask::Stroke(width, height, limb, 3.6), look.grip);
  const double middle = height / 2.0;
  // Point 20 of 0 to 40 is t = 0.5, whose y is exactly height / 2, so the grip sits on the limb
  // for either shape.
  const double gripX = limb[20].first;
  canvas.Shade(Mask::Rect(width, height, gripX - 2.5, middle - 5, gripX + 2.5, middle + 5), look.main);
  canvas.Shade(Mask::Ellipse(width, height, gripX, middle, 1.8, 1.8), look.gem);
  canvas.Shade(Mask::Ellipse(width, height, limb.front().first, 2.6, 2.2, 2.2), look.trim);
  canvas.Shade(Mask::Ellipse(width, height, limb.back().first, height - 2.6, 2.2, 2.2), look.trim);
  return canvas;
}

Canvas Mace(int height, bool flanged, const Look& look) {
  const int width = 26;
  Canvas canvas(width, height);
  const double cx = width / 2.0;
  const Mask handle = Mask::Rect(width, height, cx - 2, 15, cx + 2, height - 4);
  canvas.Shade(handle, look.grip);
  WrapGrip(canvas, handle, look.grip);
  if (flanged) {
    for (double dx : {-8.0, 8.0}) {
      canvas.Shade(Mask::Polygon(width, height, {{cx, 3}, {cx + dx, 6}, {cx + dx, 14}, {cx, 17}}), look.main);
    }
  } else {
    // Eight spikes, 45 degrees apart. Their bases lie at radius 6, inside the ball of radius 7
    // that is shaded afterwards, so only the points up to radius 10.5 stand out.
    for (int spike = 0; spike < 8; ++spike) {
      const double angle = spike * std::numbers::pi / 4;
      const double sx = cx + 10.5 * std::cos(angle);
      const double sy = 10 + 10.5 * std::sin(angle);
      canvas.Shade(Mask::Polygon(width, height,
                                 {{sx, sy},
                                  {cx + 6 * std::cos(angle + 0.35), 10 + 6 * std::sin(angle + 0.35)},
                                  {cx + 6 * std::cos(angle - 0.35), 10 + 6 * std::sin(angle - 0.35)}}),
                   look.main);
    }
  }
  canvas.Shade(Mask::Ellipse(width, height, cx, 10, 7, 7), look.main);
  canvas.Shade(Mask::Ellipse(width, height, cx, 10, 2.6, 2.6), look.gem);
  // Covers the joint of head and handle.
  canvas.Shade(Mask::Rect(width, height, cx - 3, 16, cx + 3, 19), look.trim);
  canvas.Shade(Mask::Ellipse(width, height, cx, height - 2.8, 2.8, 2.8), look.trim);
  return canvas;
}

Canvas Spear(int height, const Look& look) {
  const int width = 16;
  Canvas canvas(width, height);
  const double cx = width / 2.0;
  // The shaft starts at 15, under the blade that ends at 18; the binding from 17 to 21 then hides
  // where they meet.
  canvas.Shade(Mask::Rect(width, height, cx - 1.6, 15, cx + 1.6, height - 0.5), look.grip);
  canvas.Shade(Mask::Polygon(width, height, {{cx, 0}, {cx + 5, 9}, {cx + 2, 18}, {cx - 2, 18}, {cx - 5, 9}}),
               look.main);
  canvas.Line(static_cast<int>(cx), 3, static_cast<int>(cx), 15, look.main.Light());
  canvas.Shade(Mask::Rect(width, height, cx - 3, 17, cx + 3, 21), look.trim);
  canvas.Shade(Mask::Ellipse(width, height, cx, 19, 1.6, 1.6), look.gem);
  return canvas;
}

Canvas Staff(int height, const Look& look) {
  const int width = 22;
  Canvas canvas(width, height);
  Points shaft;
  for (int i = 0; i <= 30; ++i) {
    const double t = i / 30.0;
    // Two and a half waves of 1.6 pixels to either side make the wood look crooked, and the shaft
    // still ends one pixel above the bottom.
    shaft.emplace_back(11 + 1.6 * std::sin(t * 5 * std::numbers::pi), 12 + t * (height - 13));
  }
  canvas.Shade(Mask::Stroke(width, height, shaft, 4), look.grip);
  // Two prongs, mirrored by the sign of dx: for 6 they pass (17, 10) and lean in to (15.2, 2). The
  // gem comes last, over the prongs and the top of the shaft.
  for (double dx : {-6.0, 6.0}) {
    canvas.Shade(Mask::Stroke(width, height, {{11, 15}, {11 + dx, 10}, {11 + dx * 0.7, 2}}, 2.6), look.trim);
  }
  canvas.Shade(Mask::Ellipse(width, height, 11, 8, 5.5, 5.5), look.gem);
  return canvas;
}

}  // namespace tolvek::art
