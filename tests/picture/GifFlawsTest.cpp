// SPDX-License-Identifier: GPL-3.0-or-later
// GIF data that decoders take without a word but that is invalid all the same, told from the
// pictures the project and the demo art make.
#include <gtest/gtest.h>

#include <string>

#include "picture/GifFlaws.h"
#include "tests/support/SampleGifs.h"
#include "tests/support/TestData.h"

namespace tolvek::test {
namespace {

// A GIF89a of one frame of 1 × 1 pixel from the parts given: the screen's and the frame's size,
// the minimum code size and the image data's sub-blocks with their terminator.
std::string HandMadeGif(int screenWidth, int frameWidth, const std::string& imageData, char codeSize = 2) {
  std::string gif = "GIF89a";
  gif += {static_cast<char>(screenWidth), 0, 1, 0, '\x80', 0, 0};
  gif += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  gif += {'\x2C', 0, 0, 0, 0, static_cast<char>(frameWidth), 0, 1, 0, 0, codeSize};
  return gif + imageData + "\x3B";
}

// Codes of 3 bits, first to last from the lowest bit: clear (4), 0, end (5).
const std::string kOnePixel("\x02\x44\x01\x00", 4);

TEST(GifFlaws, WhatDecodersTakeButNoGifAllowsIsFound) {
  using K = GifFlaw::Kind;
  const struct {
    const char* label;
    std::string gif;
    std::optional<K> kind;
    int frame;
  } cases[] = {
      {"one pixel", HandMadeGif(1, 1, kOnePixel), std::nullopt, 0},
      {"a logical screen 0 pixels wide", HandMadeGif(0, 1, kOnePixel), K::EmptyScreen, 0},
      {"a frame 0 pixels wide", HandMadeGif(1, 0, kOnePixel), K::EmptyFrame, 1},
      {"no image data at all", HandMadeGif(1, 1, std::string("\x00", 1)), K::NoImageData, 1},
      {"a clear and an end code only", HandMadeGif(1, 1, std::string("\x01\x2C\x00", 3)), K::NoImageData, 1},
      {"a first code after the clear that is no pixel", HandMadeGif(1, 1, std::string("\x01\x3C\x00", 3)),
       K::BadLzwCode, 1},
      {"a code past the next free one", HandMadeGif(1, 1, std::string("\x02\xC4\x01\x00", 4)), K::BadLzwCode, 1},
      {"the project's own animations", MakeGif(3, 1200), std::nullopt, 0},
      {"stripes of many codes", StripedGif(97, 61, 4), std::nullopt, 0},
      {"a large solid animation", LargeSolidGif(600, 2), std::nullopt, 0},
      {"a stream cut short is damage, not a flaw", MakeCutGif(2), std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<GifFlaw> flaw = FirstGifFlaw(c.gif);
    ASSERT_EQ(flaw.has_value(), c.kind.has_value()) << (flaw ? EnglishText(*flaw) : "");
    if (!flaw) continue;
    EXPECT_EQ(static_cast<int>(flaw->kind), static_cast<int>(*c.kind));
    EXPECT_EQ(flaw->frame, c.frame);
  }
  EXPECT_EQ(EnglishText({K::NoImageData, 2}), "frame 2 has no image data");
}

TEST(GifFlaws, TheFixturePicturesHaveNone) {
  for (const char* name : {"amulet.gif", "armour_large_anim.gif", "dot1x1.gif", "helmet_anim4.gif", "ring87a.gif",
                           "shield_anim6.gif", "sword2_89a.gif", "sword87a.gif"}) {
    const std::optional<GifFlaw> flaw = FirstGifFlaw(FixturePicture(name));
    EXPECT_FALSE(flaw.has_value()) << name << ": " << EnglishText(*flaw);
  }
}

}  // namespace
}  // namespace tolvek::test
