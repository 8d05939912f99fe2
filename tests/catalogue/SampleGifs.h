#pragma once
#include <string>
#include <string_view>

namespace tolvek::test {

// A GIF89a of the given size whose frames show diagonal stripes, shifted by one pixel per frame.
// With more than one frame the stream carries a loop block; the streams of 2 frames and more
// made from the same size are prefixes of each other up to the trailer.
std::string StripedGif(int width, int height, int frames);

// The GIF with its first six bytes replaced.
std::string WithSignature(std::string gif, std::string_view signature);

// The GIF with another logical screen size written into its header.
std::string WithScreen(std::string gif, int width, int height);

}  // namespace tolvek::test
