// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "tools/demo-art/Canvas.h"
#include "tools/demo-art/GifWriter.h"

namespace tolvek::art {

// A light sweeping diagonally over the metal while the gems brighten and dim; then the plain
// picture rests for a while before the loop starts again.
struct Sparkle {
  int sweepFrames = 6;
  int frameDelay = 8;   // centiseconds
  int restDelay = 150;  // centiseconds
};

GifAnimation Still(const Canvas& picture);
GifAnimation Sparkling(const Canvas& picture, const Sparkle& sparkle = {});
// The frames as drawn, each with its delay.
GifAnimation Frames(const std::vector<Canvas>& frames, const std::vector<int>& delays);

}  // namespace tolvek::art
