// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/thing-count/LargePicture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>

#include "model/ThingStore.h"
#include "tools/demo-art/GifWriter.h"

namespace tolvek::bench {

// One frame of noise is encoded alone to learn its size, and that size gives the number of frames.
// The seed is fixed, so equal `bytes` give the same pixels on every run.
std::string LargeGif(std::size_t bytes) {
  std::mt19937 random(59);
  art::GifAnimation animation;
  animation.width = 1024;
  animation.height = 1024;
  for (int c = 0; c < 256; ++c) {
    const auto v = static_cast<std::uint8_t>(c);
    animation.palette.push_back({v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v * 7)});
  }
  art::GifFrame frame;
  frame.pixels.resize(1024 * 1024);
  for (auto& pixel : frame.pixels) pixel = static_cast<std::uint8_t>(random());
  animation.frames.push_back(frame);
  const std::size_t perFrame = art::EncodeGif(animation).size();
  // Rounds down but keeps at least one frame: if a frame took 3 MB, 10 MB would give three frames
  // and 1 MB still one.
  const std::size_t frames = std::max<std::size_t>(1, bytes / perFrame);
  for (std::size_t f = 1; f < frames; ++f) {
    // A shift by 4099 pixels, four rows of 1024 and three more, makes each frame differ from the
    // one before without drawing new noise.
    std::rotate(frame.pixels.begin(), frame.pixels.begin() + 4099, frame.pixels.end());
    animation.frames.push_back(frame);
  }
  return art::EncodeGif(animation);
}

void WriteLargePictureThings(const std::string& path, const std::string& gif) {
  // An earlier file at this path goes first, so none of its sections stay beside the five written
  // here.
  std::filesystem::remove(path);
  ThingStoreHooks hooks;
  hooks.NewThingID = [] { return 16000; };
  hooks.PictureByID = [](std::int32_t) { return std::optional<std::string>(); };
  ThingStore store(hooks);
  store.OpenThingsFile(path);
  for (int i = 0; i < 4; ++i) {
    Thing small;
    small.Name = "small";
    small.Stats.fill("1");
    store.StoreThing("small" + std::to_string(i), small);
  }
  Thing large;
  large.Name = "large";
  large.Stats.fill("1");
  large.Picture = gif;
  store.StoreThing("large", large);
  store.FlushThingsFile();
}

}  // namespace tolvek::bench
