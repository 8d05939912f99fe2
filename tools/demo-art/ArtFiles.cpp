// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/ArtFiles.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "picture/GifPicture.h"

namespace tolvek::art {

// Turns an animation into GIF bytes and proves them by decoding before they are used. The writing
// function goes through the same check first, so a failed one throws before the target is opened
// and truncated. The name passed in serves only to begin the error messages.
std::string VerifiedGifBytes(const GifAnimation& animation, const std::string& what) {
  const std::string bytes = EncodeGif(animation);
  GifPicture picture;
  try {
    picture.LoadFromStream(bytes);
  } catch (const GifError& e) {
    // Decoder errors are rethrown as the one exception type that callers expect, with the name in
    // front.
    throw std::runtime_error(what + " does not decode: " + e.what());
  }
  if (!picture.IsComplete() || picture.FrameCount() != static_cast<int>(animation.frames.size()) ||
      picture.ScreenSize() != QSize(animation.width, animation.height)) {
    throw std::runtime_error(what + " decodes to " + std::to_string(picture.FrameCount()) + " frames of " +
                             std::to_string(picture.ScreenSize().width()) + "x" +
                             std::to_string(picture.ScreenSize().height()) + " instead of " +
                             std::to_string(animation.frames.size()) + " of " + std::to_string(animation.width) + "x" +
                             std::to_string(animation.height));
  }
  return bytes;
}

void WriteVerifiedGif(const std::filesystem::path& path, const GifAnimation& animation) {
  const std::string bytes = VerifiedGifBytes(animation, path.string());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows up only now; the test after it also
  // catches a failed open.
  out.close();
  if (!out) throw std::runtime_error("Unable to write to " + path.string());
}

}  // namespace tolvek::art
