// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>

namespace tolvek::bench {

// A GIF of 1024 x 1024 pixels of noise, as many frames as make about `bytes`: it compresses to
// nothing, so its size is what a designer's largest pictures weigh.
std::string LargeGif(std::size_t bytes);

// A things file of four small things ("small0" .. "small3") and "large", the last, with the
// picture, written as the store writes them.
void WriteLargePictureThings(const std::string& path, const std::string& gif);

}  // namespace tolvek::bench
