// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>

#include "tools/demo-art/GifWriter.h"

namespace tolvek::art {

// Encodes the animation, loads the result through the editor's GIF picture object and checks
// that it is complete, with the animation's frame count and size, then writes it. Throws
// std::runtime_error naming the file when any of that fails.
void WriteVerifiedGif(const std::filesystem::path& path, const GifAnimation& animation);

// The same check on encoded bytes; returns them.
std::string VerifiedGifBytes(const GifAnimation& animation, const std::string& what);

}  // namespace tolvek::art
