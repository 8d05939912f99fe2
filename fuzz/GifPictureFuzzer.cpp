// SPDX-License-Identifier: GPL-3.0-or-later
// The GIF picture object on any bytes: no crash, only GifError, the frame count within its cap, and
// whatever it kept saves to a complete stream that loads back to the same frames. The walk that
// looks for flaws reads the same bytes within them (ASan and UBSan watch it).
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "picture/GifFlaws.h"
#include "picture/GifPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tolvek::GifError;
  using tolvek::GifPicture;
  using tolvek::fuzz::Require;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  GifPicture picture;
  bool complete = true;
  try {
    picture.LoadFromStream(bytes);
  } catch (const GifError&) {
    complete = false;
  }
  const int frames = picture.FrameCount();
  static_cast<void>(tolvek::FirstGifFlaw(bytes));
  Require(frames >= 0 && static_cast<std::size_t>(frames) <= GifPicture::kMaxFrames,
          [&] { return "frame count " + std::to_string(frames); });
  // A refused stream leaves an empty picture whichever way it was refused; one that kept frames
  // is complete exactly when it loaded without an error.
  Require(picture.IsEmpty() || picture.IsComplete() == complete,
          [] { return std::string("IsComplete disagrees with the load"); });
  Require(!complete || picture.IsComplete(), [] { return std::string("a load without error is not complete"); });
  if (picture.IsEmpty()) return 0;
  const std::string saved = picture.SaveToStream();
  if (complete) Require(saved == bytes, [] { return std::string("a complete picture saved other bytes"); });
  GifPicture again;
  try {
    again.LoadFromStream(saved);
  } catch (const GifError& error) {
    tolvek::fuzz::Fail(std::string("the saved stream does not load: ") + error.what());
  }
  Require(again.FrameCount() == frames, [&] {
    return "the saved stream holds " + std::to_string(again.FrameCount()) + " frames, not " + std::to_string(frames);
  });
  return 0;
}
