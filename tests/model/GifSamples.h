#pragma once
#include <cstddef>
#include <string>

namespace tolvek::testing {

// A complete GIF89a of 1 × 1 pixel frames, padded with a comment block to exactly `size` bytes
// when `size` exceeds what the frames need by 5 bytes or more. Every byte is chosen by hand, so
// any GIF reader decodes it the same.
std::string MakeGif(int frames, std::size_t size = 0);

// A GIF of `frames` frames cut short inside its last frame: damaged data, not a wrong signature.
std::string MakeCutGif(int frames);

}  // namespace tolvek::testing
