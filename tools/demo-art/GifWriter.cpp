// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/GifWriter.h"

#include <algorithm>
#include <stdexcept>

#include "tools/demo-art/LzwEncoder.h"

namespace tolvek::art {
namespace {

// Writes a GifAnimation as a string of GIF bytes. EncodeGif calls Validate before it writes
// anything, then appends the header, the colour table, the loop block and the frames in the order
// the format demands, with LzwEncode packing the pixels. The Put helpers cut values to 8 or 16
// bits without a check, so they count on sizes, delays and indices having passed Validate. Words
// go out low byte first: 300 becomes 2C 01.
void PutWord(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutByte(std::string& out, int value) { out.push_back(static_cast<char>(value & 0xFF)); }

// Bits per colour index of a table that holds the palette: 1 to 8.
int TableBits(std::size_t colours) {
  // Starts at 1 because a GIF colour table has at least two entries. The 86 colours of the demo
  // palette give 7 bits, a table of 128.
  int bits = 1;
  while ((std::size_t{1} << bits) < colours) ++bits;
  return bits;
}

// Splits the data into blocks of at most 255 bytes, each after its length, and ends with a zero
// length. 600 bytes become blocks of 255, 255 and 90; empty data gives just the zero.
void PutSubBlocks(std::string& out, const std::string& data) {
  for (std::size_t pos = 0; pos < data.size(); pos += 255) {
    const std::size_t length = std::min<std::size_t>(255, data.size() - pos);
    PutByte(out, static_cast<int>(length));
    out.append(data, pos, length);
  }
  PutByte(out, 0);
}

void Validate(const GifAnimation& animation) {
  if (animation.width < 1 || animation.width > 0xFFFF || animation.height < 1 || animation.height > 0xFFFF) {
    throw std::invalid_argument("GIF size out of range");
  }
  if (animation.palette.empty() || animation.palette.size() > 256) {
    throw std::invalid_argument("GIF palette must hold 1 to 256 colours");
  }
  if (animation.frames.empty()) throw std::invalid_argument("GIF without a frame");
  if (animation.transparentIndex && *animation.transparentIndex >= animation.palette.size()) {
    throw std::invalid_argument("transparent index outside the palette");
  }
  // Both factors are widened first, since 65535 * 65535 would overflow an int.
  const std::size_t area = static_cast<std::size_t>(animation.width) * static_cast<std::size_t>(animation.height);
  for (const GifFrame& frame : animation.frames) {
    if (frame.pixels.size() != area) throw std::invalid_argument("GIF frame does not match the picture size");
    if (frame.delayCentiseconds < 0 || frame.delayCentiseconds > 0xFFFF) {
      throw std::invalid_argument("GIF frame delay out of range");
    }
    for (std::uint8_t index : frame.pixels) {
      if (index >= animation.palette.size()) throw std::invalid_argument("colour index outside the palette");
    }
  }
}

}  // namespace

std::string EncodeGif(const GifAnimation& animation) {
  Validate(animation);
  const int bits = TableBits(animation.palette.size());
  const bool animated = animation.frames.size() > 1;

  std::string out = "GIF89a";
  PutWord(out, animation.width);
  PutWord(out, animation.height);
  // The format stores the table size as bits - 1, so 7 bits give 0x80 | 0x70 | 6 = 0xF6.
  PutByte(out, 0x80 | 0x70 | (bits - 1));  // global table, 8-bit colour resolution, table size
  PutByte(out, animation.transparentIndex.value_or(0));
  PutByte(out, 0);
  // A reader expects exactly 2^bits colours, so the table is padded with black: 42 entries after
  // the 86 of the demo palette.
  for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
    const Rgb colour = i < animation.palette.size() ? animation.palette[i] : Rgb{};
    PutByte(out, colour.r);
    PutByte(out, colour.g);
    PutByte(out, colour.b);
  }

  if (animated) {
    out +=
        "\x21\xFF\x0B"
        "NETSCAPE2.0"
        "\x03\x01";
    PutWord(out, animation.loopCount);
    PutByte(out, 0);
  }

  for (const GifFrame& frame : animation.frames) {
    // A single frame without transparency gets no control block, so its delay is not written.
    if (animated || animation.transparentIndex) {
      // Restoring to the background before the next frame keeps transparent pixels from showing
      // the previous frame through.
      const int disposal = animated ? 2 : 0;
      out += "\x21\xF9\x04";
      // The disposal method sits above the two lowest bits, and bit 0 marks transparency: an
      // animated frame with a transparent index gives 9.
      PutByte(out, (disposal << 2) | (animation.transparentIndex ? 1 : 0));
      PutWord(out, frame.delayCentiseconds);
      PutByte(out, animation.transparentIndex.value_or(0));
      PutByte(out, 0);
    }
    PutByte(out, 0x2C);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, animation.width);
    PutWord(out, animation.height);
    PutByte(out, 0);
    // GIF does not allow a code size of 1, so a two-colour table still uses 2; LzwEncode throws
    // below that.
    const int minCodeSize = std::max(2, bits);
    PutByte(out, minCodeSize);
    PutSubBlocks(out, LzwEncode(frame.pixels, minCodeSize));
  }
  PutByte(out, 0x3B);
  return out;
}

}  // namespace tolvek::art
