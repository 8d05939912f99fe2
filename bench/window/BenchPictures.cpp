// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/BenchPictures.h"

#include <string>

#include "catalogue/SqliteCatalogueWriter.h"
#include "tools/demo-art/GifWriter.h"

namespace tolvek::bench {

// Makes animated test pictures and a catalogue to hold them. BandsGif draws diagonal bands three
// pixels wide in 16 colours, and variant changes both the palette and the band offset;
// WriteBenchCatalogue fills the tables in memory and writes them in one call.
std::string BandsGif(int side, int frames, int delayCs, int variant) {
  art::GifAnimation gif;
  gif.width = side;
  gif.height = side;
  for (int i = 0; i < 16; ++i) {
    gif.palette.push_back({static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 12),
                           static_cast<std::uint8_t>((i * 40 + variant * 7) % 256)});
  }
  for (int f = 0; f < frames; ++f) {
    art::GifFrame frame;
    frame.delayCentiseconds = delayCs;
    frame.pixels.resize(static_cast<std::size_t>(side * side));
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        // Each frame adds 3 before the division by 3, so every pixel moves on by exactly one
        // colour and the animation repeats after 16 frames.
        const int band = (x + y + f * 3 + variant) / 3;
        frame.pixels[static_cast<std::size_t>(y * side + x)] = static_cast<std::uint8_t>(band % 16);
      }
    }
    gif.frames.push_back(std::move(frame));
  }
  return art::EncodeGif(gif);
}

void WriteBenchCatalogue(const std::string& fileName, int typeCount, const std::vector<std::string>& pictures) {
  CatalogueTables tables;
  for (int t = 1; t <= typeCount; ++t) tables.thingTypes.push_back({t, "Type " + std::to_string(t), true});
  constexpr int kPerRow = 10;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int n = static_cast<int>(i);
    // Ten pictures to a row: picture 12 gets 1012 and the position 60, 36.
    tables.artImages.push_back({1000 + n, 5, pictures[i], (n % kPerRow) * 30, (n / kPerRow) * 36});
  }
  WriteSqliteCatalogue(tables, fileName);
}

}  // namespace tolvek::bench
