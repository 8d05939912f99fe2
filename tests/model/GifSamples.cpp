#include "tests/model/GifSamples.h"

#include <algorithm>

namespace tolvek::testing {
namespace {

const std::string kHeader("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 19);
const std::string kLoop("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
const std::string kFrame(
    "\x21\xF9\x04\x04\x0A\x00\x00\x00"           // graphic control: 0.1 s
    "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00"   // image descriptor, 1 × 1
    "\x02\x02\x44\x01\x00",                      // LZW: clear, pixel 0, end
    23);
constexpr char kTrailer = '\x3B';

// A comment extension of exactly `size` bytes (at least 5): the payload is split into as many
// sub-blocks as make the length bytes fill the rest.
std::string Comment(std::size_t size) {
  const std::size_t inner = size - 3;
  const std::size_t blocks = (inner + 255) / 256;
  std::size_t payload = inner - blocks;
  std::string block("\x21\xFE", 2);
  for (std::size_t i = 0; i < blocks; ++i) {
    const std::size_t part = payload / (blocks - i);
    block += static_cast<char>(part);
    block.append(part, 'x');
    payload -= part;
  }
  block += '\0';
  return block;
}

}  // namespace

std::string MakeGif(int frames, std::size_t size) {
  std::string gif = kHeader;
  if (frames > 1) gif += kLoop;
  const std::size_t bare = gif.size() + static_cast<std::size_t>(frames) * kFrame.size() + 1;
  if (size >= bare + 5) gif += Comment(size - bare);
  for (int i = 0; i < frames; ++i) gif += kFrame;
  gif += kTrailer;
  return gif;
}

std::string MakeCutGif(int frames) {
  std::string gif = MakeGif(frames);
  return gif.substr(0, gif.size() - 4);
}

}  // namespace tolvek::testing
