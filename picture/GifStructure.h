// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tolvek {

// The block layout of GIF data, read without decoding any pixel: the logical screen and where
// each whole frame ends. A frame is whole when its image descriptor, colour table and every
// data sub-block up to the block terminator are present, and its LZW minimum code size is one
// that 12-bit codes allow.
struct GifStructure {
  int screenWidth = 0;
  int screenHeight = 0;
  // One past the last byte of each whole frame's image data, in stream order.
  std::vector<std::size_t> frameEnds;
  // Width times height of the largest frame descriptor.
  std::int64_t largestFrameArea = 0;
  // Widest or tallest frame descriptor.
  int largestFrameSide = 0;
  // The trailer was reached with every block before it whole.
  bool reachedTrailer = false;
  // The walk stopped because the stream holds more frames than it was allowed to count.
  bool tooManyFrames = false;
};

// Walks the blocks after the signature; stops at the trailer, at the first block that is cut
// short or unknown, or when more than maxFrames frames have been found. The caller has checked
// the signature.
GifStructure ReadGifStructure(std::string_view bytes, std::size_t maxFrames);

}  // namespace tolvek
