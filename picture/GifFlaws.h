// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What makes GIF data invalid although decoders (Qt's among them) take it without a word: a
// logical screen or a frame without pixels, a frame without image data, LZW codes that stand for
// no string. Such a picture shows as nothing, or as garbage, in the game's client.
#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

struct GifFlaw {
  enum class Kind {
    EmptyScreen,  // the logical screen is 0 pixels wide or tall
    EmptyFrame,   // a frame is 0 pixels wide or tall
    NoImageData,  // a frame's LZW data is empty, or ends before its first pixel
    BadLzwCode,   // a code past the next free one, or a first code after a clear that is no pixel
  };
  Kind kind = Kind::EmptyScreen;
  int frame = 0;  // from 1; 0 for the logical screen
};

// The first flaw of the GIF data, walking its blocks as far as they are whole; nothing when it
// has none that this finds. Damage to the blocks themselves (a stream cut short) is the picture
// reader's to report, not a flaw.
std::optional<GifFlaw> FirstGifFlaw(std::string_view bytes);

// "frame 2 has no image data", in English.
std::string EnglishText(const GifFlaw& flaw);

}  // namespace tolvek
