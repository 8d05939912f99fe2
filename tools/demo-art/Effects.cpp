// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/Effects.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/demo-art/Palette.h"

namespace tolvek::art {
namespace {

// Turns finished drawings into GifAnimation values for EncodeGif. Empty sets the size, the demo
// palette and the transparent index from a picture, and the three public functions then add their
// frames. They leave loopCount at 0, so an animation of several frames loops forever.
GifAnimation Empty(const Canvas& picture) {
  GifAnimation animation;
  animation.width = picture.Width();
  animation.height = picture.Height();
  animation.palette = DemoPalette();
  animation.transparentIndex = kClear;
  return animation;
}

}  // namespace

GifAnimation Still(const Canvas& picture) {
  GifAnimation animation = Empty(picture);
  animation.frames.push_back({picture.Pixels(), 0});
  return animation;
}

GifAnimation Sparkling(const Canvas& picture, const Sparkle& sparkle) {
  // The band position below divides by sweepFrames - 1, which would be zero for a single frame.
  if (sparkle.sweepFrames < 2) throw std::invalid_argument("a sparkle needs at least two sweep frames");
  GifAnimation animation = Empty(picture);
  const int w = picture.Width();
  const int h = picture.Height();
  for (int f = 0; f < sparkle.sweepFrames; ++f) {
    // The band is the diagonal where x + y equals this value. It runs from -2 to w + h: for a 16
    // by 16 picture and six frames it is -2, 4.8, 11.6, 18.4, 25.2 and 32.
    const double band = -2.0 + (w + h + 2.0) * f / (sparkle.sweepFrames - 1);
    // Half a sine wave, rounded: six frames give 1, 2, 2, 2, 2 and 1 steps.
    const int gemSteps =
        static_cast<int>(std::lround(2.0 * std::sin(std::numbers::pi * (f + 1) / (sparkle.sweepFrames + 1))));
    // Each frame starts from the plain picture, so the brightening does not add up from frame to
    // frame.
    Canvas frame = picture;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint8_t colour = picture.At(x, y);
        if (IsMetal(colour)) {
          const double distance = std::abs(x + y - band);
          if (distance < 1.0)
            frame.Set(x, y, Lighter(colour, 3));
          else if (distance < 2.5)
            frame.Set(x, y, Lighter(colour, 1));
        } else if (IsGem(colour)) {
          frame.Set(x, y, Lighter(colour, gemSteps));
        }
      }
    }
    animation.frames.push_back({frame.Pixels(), sparkle.frameDelay});
  }
  animation.frames.push_back({picture.Pixels(), sparkle.restDelay});
  return animation;
}

// The first frame sets the size. A frame of another size is accepted here, but EncodeGif throws on
// it.
GifAnimation Frames(const std::vector<Canvas>& frames, const std::vector<int>& delays) {
  if (frames.empty() || frames.size() != delays.size()) throw std::invalid_argument("frames and delays do not match");
  GifAnimation animation = Empty(frames.front());
  for (std::size_t i = 0; i < frames.size(); ++i) animation.frames.push_back({frames[i].Pixels(), delays[i]});
  return animation;
}

}  // namespace tolvek::art
