// SPDX-License-Identifier: GPL-3.0-or-later
#include <tuple>
#include <vector>

#include "tools/demo-art/Canvas.h"
#include "tools/demo-art/Effects.h"
#include "tools/demo-art/UiArt.h"

namespace tolvek::art {
namespace {

// Draws a small looping icon for each race. A Face carries the picture without its eyes, along
// with the skin ramp and the place of the eyes. The race functions start from a head, draw hair,
// hats and features over it and then hand it on for animation. The eyes go in last, on a copy for
// each frame, so one drawing serves the whole loop. RaceIcon picks the function.
struct Face {
  Canvas picture;
  Ramp skin;
  int leftEyeX;
  int rightEyeX;
  int eyeY;
};

Face Head(int size, Ramp skin, double cy, double rx, double ry) {
  Face face{Canvas(size, size), skin, 0, 0, 0};
  const double cx = size / 2.0;
  face.picture.Shade(Mask::Ellipse(size, size, cx, cy, rx, ry), skin);
  // The eyes mirror each other: a size of 16 puts them in columns 5 and 10. A fractional cy is
  // cut, so 9.5 gives row 9.
  face.leftEyeX = static_cast<int>(cx) - 3;
  face.rightEyeX = size - 1 - face.leftEyeX;
  face.eyeY = static_cast<int>(cy);
  return face;
}

void Ears(Face& face, bool pointed) {
  const int size = face.picture.Width();
  const double eye = face.eyeY;
  // The heights follow the eyes, but the columns are fixed at the left edge; the mirrored copy
  // makes the right ear.
  Mask ear = pointed ? Mask::Polygon(size, size, {{4, eye - 1}, {0, eye - 5}, {1.2, eye + 0.5}, {4, eye + 2.5}})
                     : Mask::Ellipse(size, size, 2.4, eye + 0.5, 1.9, 2.4);
  ear.Add(ear.Mirrored());
  Canvas ears(size, size);
  ears.Shade(ear, face.skin);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Only clear pixels are filled, so the ears seem to lie behind the head. Call this after the
      // head is shaded and before the hair, which can then cover them.
      if (ear.Has(x, y) && face.picture.At(x, y) == kClear) face.picture.Set(x, y, ears.At(x, y));
    }
  }
}

Canvas WithEyes(const Face& face, std::uint8_t colour) {
  Canvas picture = face.picture;
  picture.Set(face.leftEyeX, face.eyeY, colour);
  picture.Set(face.rightEyeX, face.eyeY, colour);
  return picture;
}

// Eyes open for a long while, a blink, open again, a quick second blink.
GifAnimation Blinking(const Face& face) {
  const Canvas open = WithEyes(face, kOutline);
  // A closed eye is the same pixel in the darkest skin shade.
  const Canvas closed = WithEyes(face, face.skin.Dark());
  // One round takes 260 + 12 + 30 + 12 = 314 centiseconds.
  return Frames({open, closed, open, closed}, {260, 12, 30, 12});
}

GifAnimation Human() {
  Face face = Head(16, kSkin, 9, 5.6, 6.2);
  Ears(face, false);
  Mask hair = Mask::Ellipse(16, 16, 8, 6.5, 6.4, 4.8);
  // Cuts the face free from row 7 down, which leaves a fringe above and hair at both sides.
  hair.Remove(Mask::Rect(16, 16, 4.5, 7, 11.5, 16));
  face.picture.Shade(hair, kBrownHair);
  face.picture.Set(7, 12, kRuby.Mid());
  face.picture.Set(8, 12, kRuby.Mid());
  return Blinking(face);
}

GifAnimation Gnome() {
  Face face = Head(16, kSkin, 9, 5.6, 6.2);
  // The tip lies at x = 10, right of the middle, so the hat leans.
  face.picture.Shade(Mask::Polygon(16, 16, {{1.5, 7.5}, {14.5, 7.5}, {10, 0}}), kRedCloth);
  face.picture.Shade(Mask::Polygon(16, 16, {{3, 10.5}, {13, 10.5}, {12, 14}, {8, 16}, {4, 14}}), kSilver);
  // The nose shares row 10 with the top of the beard, so it has to be set after it.
  face.picture.Set(7, 10, kSkin.Light());
  face.picture.Set(8, 10, kSkin.Light());
  return Blinking(face);
}

GifAnimation Elf() {
  Face face = Head(16, kSkin, 9, 5.4, 6.2);
  Mask hair = Mask::Ellipse(16, 16, 8, 6, 6, 4);
  hair.Remove(Mask::Rect(16, 16, 4.5, 6.5, 11.5, 16));
  // The side locks come after the cut, because both cover columns 4 and 11.
  hair.Add(Mask::Rect(16, 16, 2.5, 6, 4.5, 15));
  hair.Add(Mask::Rect(16, 16, 11.5, 6, 13.5, 15));
  face.picture.Shade(hair, kBlondHair);
  // The ears stand out through the hair.
  Mask ear = Mask::Polygon(16, 16, {{4, 8}, {0, 4}, {1.2, 9.5}, {4, 11.5}});
  ear.Add(ear.Mirrored());
  // The same outline as the pointed one in Ears for eyes in row 9. Ears would fill only clear
  // pixels and so leave the hair in front.
  face.picture.Shade(ear, kSkin);
  face.picture.Line(4, 5, 11, 5, kGold.Mid());
  face.picture.Set(7, 5, kEmerald.Light());
  face.picture.Set(8, 5, kEmerald.Light());
  face.picture.Set(7, 12, kRuby.Light());
  face.picture.Set(8, 12, kRuby.Light());
  return Blinking(face);
}

GifAnimation Orc() {
  Face face = Head(16, kOrcSkin, 9, 6, 6.2);
  Ears(face, true);
  face.picture.Shade(Mask::Polygon(16, 16, {{5.5, 5.5}, {6.5, 1}, {8, 0}, {9.5, 1}, {10.5, 5.5}}), kIron);
  // A brow right above the eyes, which are in row 9.
  face.picture.Line(4, 8, 11, 8, kOrcSkin.Dark());
  face.picture.Line(6, 13, 9, 13, kOutline);
  // Two tusks stand on the ends of the mouth line in row 13.
  for (int x : {6, 9}) {
    face.picture.Set(x, 12, kBone.Shine());
    face.picture.Set(x, 11, kBone.Light());
  }
  return Blinking(face);
}

// Hooded, with eyes that glow brighter and fade.
GifAnimation Dark() {
  // An odd size has a true middle column, 8, with the eyes two pixels to each side. Head would set
  // them at 5 and 11, so the Face is filled in by hand.
  const int size = 17;
  Face face{Canvas(size, size), kDuskSkin, 6, 10, 10};
  face.picture.Shade(Mask::Ellipse(size, size, 8.5, 9, 8, 8.4), kIron);
  // Smaller than the hood beneath it, so a rim of iron stays visible.
  face.picture.Shade(Mask::Ellipse(size, size, 8.5, 10.5, 5.2, 5.6), kDuskSkin);
  face.picture.Line(6, 6, 10, 6, kSilver.Light());
  face.picture.Line(7, 14, 9, 14, kDuskSkin.Dark());
  std::vector<Canvas> frames;
  std::vector<int> delays;
  // Steps up the ruby ramp from its darkest shade: 22 becomes 23, 24, 25, 25 and 24. The dimmest
  // frame lasts 120 centiseconds and the others 9 each.
  for (int glow : {1, 2, 3, 3, 2}) {
    frames.push_back(WithEyes(face, Lighter(kRuby.Dark(), glow)));
    delays.push_back(glow == 1 ? 120 : 9);
  }
  return Frames(frames, delays);
}

GifAnimation Hobbit() {
  Face face = Head(16, kSkin, 9.5, 5.8, 5.8);
  Ears(face, false);
  Mask curls(16, 16);
  // The five round curls are gathered in one mask, so the hair is shaded as a single shape.
  for (auto [x, y, r] : std::vector<std::tuple<double, double, double>>{
           {4, 5, 2.5}, {8, 3.8, 2.7}, {12, 5, 2.5}, {2.8, 8, 2}, {13.2, 8, 2}}) {
    curls.Add(Mask::Ellipse(16, 16, x, y, r, r));
  }
  face.picture.Shade(curls, kBrownHair);
  face.picture.Set(4, 11, kRuby.Light());
  face.picture.Set(11, 11, kRuby.Light());
  // The corners of the mouth are one row higher than its middle, which makes a smile.
  face.picture.Set(6, 12, kOutline);
  face.picture.Set(7, 13, kOutline);
  face.picture.Set(8, 13, kOutline);
  face.picture.Set(9, 12, kOutline);
  return Blinking(face);
}

}  // namespace

GifAnimation RaceIcon(Race race) {
  switch (race) {
    case Race::Human: return Human();
    case Race::Gnome: return Gnome();
    case Race::Elf: return Elf();
    case Race::Orc: return Orc();
    case Race::Dark: return Dark();
    case Race::Hobbit: return Hobbit();
  }
  // Reached only for a value that is none of the listed races. Without a default label, compilers
  // can warn when a new race has no case.
  return Human();
}

}  // namespace tolvek::art
