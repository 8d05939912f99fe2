// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/SampleGifs.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tools/demo-art/GifWriter.h"
#include "tools/demo-art/LzwEncoder.h"

namespace tolvek::test {
namespace {

// Builds GIF streams as strings in two ways: MakeGif and MakeCutGif join blocks spelled out byte
// by byte, while StripedGif and SolidGif fill a GifAnimation that art::EncodeGif turns into bytes.
// LargeSolidGif mixes both, taking header, palette and control block from a tiny SolidGif and
// assembling the frames itself. SolidGif, LargeSolidGif and SolidGifColour share kColours and one
// index formula, which must stay the same in all three.
const std::string kHeader("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 19);
// The length is given because the text holds zero bytes, at the first of which a plain C string
// would end.
const std::string kLoop("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
const std::string kFrame(
    "\x21\xF9\x04\x04\x0A\x00\x00\x00"          // graphic control: 0.1 s
    "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00"  // image descriptor, 1 × 1
    "\x02\x02\x44\x01\x00",                     // LZW: clear, pixel 0, end
    23);
constexpr char kTrailer = '\x3B';

// A comment extension of exactly `size` bytes (at least 5): the payload is split into as many
// sub-blocks as make the length bytes fill the rest.
std::string Comment(std::size_t size) {
  // Introducer and terminator take 3 bytes; of the rest, a sub-block uses one for its length and
  // up to 255 for payload. Size 304 gives inner 301, 2 blocks and payload 299, split into 149 and
  // 150: 2 + 150 + 151 + 1 = 304.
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

constexpr std::array<std::uint32_t, 8> kColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                                   0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

}  // namespace

std::string MakeGif(int frames, std::size_t size) {
  std::string gif = kHeader;
  if (frames > 1) gif += kLoop;
  // One frame needs 19 + 23 + 1 = 43 bytes, so padding starts at size 48; smaller sizes give the
  // 43 bytes unpadded.
  const std::size_t bare = gif.size() + static_cast<std::size_t>(frames) * kFrame.size() + 1;
  if (size >= bare + 5) gif += Comment(size - bare);
  for (int i = 0; i < frames; ++i) gif += kFrame;
  gif += kTrailer;
  return gif;
}

std::string MakeCutGif(int frames) {
  std::string gif = MakeGif(frames);
  // Drops the trailer and the last three bytes of the frame, so the stream ends after a sub-block
  // length of 2 whose two bytes are gone.
  return gif.substr(0, gif.size() - 4);
}

std::string StripedGif(int width, int height, int frames) {
  art::GifAnimation animation;
  animation.width = width;
  animation.height = height;
  animation.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int f = 0; f < frames; ++f) {
    art::GifFrame frame;
    frame.delayCentiseconds = 10;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) frame.pixels.push_back(static_cast<std::uint8_t>((x + y + f) % 4));
    }
    animation.frames.push_back(std::move(frame));
  }
  return art::EncodeGif(animation);
}

std::string WithSignature(std::string gif, std::string_view signature) {
  gif.replace(0, signature.size(), signature);
  return gif;
}

std::string WithScreen(std::string gif, int width, int height) {
  // Little-endian: a width of 300 (0x012C) becomes 0x2C, 0x01. The stream must have at least 10
  // bytes; the sizes in the frames' own descriptors stay as they were.
  gif[6] = static_cast<char>(width & 0xFF);
  gif[7] = static_cast<char>((width >> 8) & 0xFF);
  gif[8] = static_cast<char>(height & 0xFF);
  gif[9] = static_cast<char>((height >> 8) & 0xFF);
  return gif;
}

std::uint32_t SolidGifColour(int frame) {
  // Indexes run from 1 to 7 and wrap: frame 0 and frame 7 are both red.
  return kColours[static_cast<std::size_t>(1 + frame % (static_cast<int>(kColours.size()) - 1))];
}

std::string SolidGif(int width, int height, int frames, int delayCs) {
  art::GifAnimation gif;
  gif.width = width;
  gif.height = height;
  for (std::uint32_t c : kColours) {
    gif.palette.push_back(
        {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
  }
  for (int i = 0; i < frames; ++i) {
    const auto index = static_cast<std::uint8_t>(1 + i % (static_cast<int>(kColours.size()) - 1));
    gif.frames.push_back({std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), index), delayCs});
  }
  return art::EncodeGif(gif);
}

std::string LargeSolidGif(int side, int frames) {
  const std::string small = SolidGif(1, 1, std::max(frames, 2));
  // The header, the palette and the loop block as SolidGif writes them, with the screen resized.
  const std::size_t firstControl = small.find("\x21\xF9");
  std::string gif = WithScreen(small.substr(0, firstControl), side, side);
  const std::string control = small.substr(firstControl, 8);
  // The control block is 8 bytes and the image descriptor 10, so the code size is the byte at
  // offset 18 of the frame.
  const int minCodeSize = static_cast<unsigned char>(small[firstControl + 8 + 10]);
  std::vector<std::string> imageData(kColours.size());
  for (int i = 0; i < frames; ++i) {
    const auto index = static_cast<std::size_t>(1 + i % (static_cast<int>(kColours.size()) - 1));
    // Finished data holds at least a code size and a terminator, so empty means not encoded yet;
    // 16 frames need only 7 encodings.
    if (imageData[index].empty()) {
      const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side),
                                             static_cast<std::uint8_t>(index));
      const std::string codes = art::LzwEncode(pixels, minCodeSize);
      std::string& data = imageData[index];
      data += static_cast<char>(minCodeSize);
      for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t part = std::min<std::size_t>(255, codes.size() - at);
        data += static_cast<char>(part);
        data.append(codes, at, part);
      }
      data += '\0';
    }
    gif += control;
    const char descriptor[] = {'\x2C',
                               0,
                               0,
                               0,
                               0,
                               static_cast<char>(side & 0xFF),
                               static_cast<char>(side >> 8),
                               static_cast<char>(side & 0xFF),
                               static_cast<char>(side >> 8),
                               0};
    gif.append(descriptor, sizeof descriptor);
    gif += imageData[index];
  }
  gif += kTrailer;
  return gif;
}

}  // namespace tolvek::test
