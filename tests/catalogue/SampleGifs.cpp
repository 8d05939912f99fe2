/*
 * Builds small GIF streams in memory and alters their header bytes, working on a copy of the
 * string passed in.
 */
#include "tests/catalogue/SampleGifs.h"

#include "tools/demo-art/GifWriter.h"

namespace tolvek::test {

std::string StripedGif(int width, int height, int frames) {
  art::GifAnimation animation;
  animation.width = width;
  animation.height = height;
  animation.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int f = 0; f < frames; ++f) {
    art::GifFrame frame;
    frame.delayCentiseconds = 10;
    for (int y = 0; y < height; ++y) {
      // The modulus keeps the index within the four palette colours: pixel (0, 0) is 0 in frame 0
      // and 1 in frame 1.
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
  // Low byte first: a width of 300 (0x012C) is stored as 0x2C, 0x01.
  gif[6] = static_cast<char>(width & 0xFF);
  gif[7] = static_cast<char>((width >> 8) & 0xFF);
  gif[8] = static_cast<char>(height & 0xFF);
  gif[9] = static_cast<char>((height >> 8) & 0xFF);
  return gif;
}

}  // namespace tolvek::test
