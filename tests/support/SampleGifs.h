// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GIF streams made for the tests. Each maker gives its own stream, byte for byte, that tests
// rely on: the hand-made ones, the striped and the solid animations are not interchangeable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvek::test {

// A complete GIF89a of 1 × 1 pixel frames, padded with a comment block to exactly `size` bytes
// when `size` exceeds what the frames need by 5 bytes or more. Every byte is chosen by hand, so
// any GIF reader decodes it the same.
std::string MakeGif(int frames, std::size_t size = 0);

// A GIF of `frames` frames cut short inside its last frame: damaged data, not a wrong signature.
std::string MakeCutGif(int frames);

// A GIF89a of the given size whose frames show diagonal stripes, shifted by one pixel per frame.
// With more than one frame the stream carries a loop block; the streams of 2 frames and more
// made from the same size are prefixes of each other up to the trailer.
std::string StripedGif(int width, int height, int frames);

// The GIF with its first six bytes replaced.
std::string WithSignature(std::string gif, std::string_view signature);

// The GIF with another logical screen size written into its header.
std::string WithScreen(std::string gif, int width, int height);

// A GIF of the given size whose frames are each filled with one colour (frame i with colour
// i + 1 of a small palette; colour 0 is the background), every frame shown for delayCs
// hundredths of a second.
std::string SolidGif(int width, int height, int frames = 1, int delayCs = 10);

// For 2 frames or more, what SolidGif(side, side, frames, 10) gives, made without holding any frame's pixels: each
// colour's image data is encoded once and repeated, so a GIF of 16 frames of 4096 x 4096 takes
// a few hundred KB and a few MB to make.
std::string LargeSolidGif(int side, int frames);

// The colour of frame i of SolidGif, as 0xRRGGBB.
std::uint32_t SolidGifColour(int frame);

}  // namespace tolvek::test
