// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvek::art {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One full-screen frame: a palette index per pixel, row by row, and how long it shows.
struct GifFrame {
  std::vector<std::uint8_t> pixels;
  int delayCentiseconds = 10;
};

// A picture in one global palette of at most 256 colours. With more than one frame the stream
// carries a NETSCAPE2.0 loop block; loopCount 0 loops forever.
struct GifAnimation {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;
  std::optional<std::uint8_t> transparentIndex;
  int loopCount = 0;
  std::vector<GifFrame> frames;
};

// The animation as GIF89a data, from the signature to the trailer. Throws std::invalid_argument
// for an animation that cannot be written (no frame, a size or index out of range).
std::string EncodeGif(const GifAnimation& animation);

}  // namespace tolvek::art
