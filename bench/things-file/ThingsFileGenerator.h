// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Large things files for measuring the engine: every thing with all its keys and a custom picture.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvek::bench {

struct GeneratedThings {
  std::vector<std::string> identifiers;  // in file order
  std::size_t bytes = 0;
};

// Writes `things` sections as the store writes them (Name, ID, Type, the 28 stats, ImageID,
// ImageNum, Image0...), CR LF line ends, each with a picture of 1,000 to 10,000 bytes (2 to
// 20 KB of hexadecimal text). The same seed gives the same file.
GeneratedThings GenerateThingsFile(const std::string& fileName, std::size_t things, std::uint64_t seed);

}  // namespace tolvek::bench
