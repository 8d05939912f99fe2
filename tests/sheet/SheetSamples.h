// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Things file texts for the tests of the many-things module.
#include <string>
#include <vector>

#include "ini/HexChunks.h"
#include "model/StatTable.h"

namespace tolvek::test {

// "[identifier]" and the lines given (each "Key=value"), then every stat as "0" unless `allStats`
// is false. Lines read first win, so a stat given among the lines overrides its "0".
inline std::string Section(const std::string& identifier, const std::vector<std::string>& lines, bool allStats = true) {
  std::string text = "[" + identifier + "]\r\n";
  for (const auto& line : lines) text += line + "\r\n";
  if (allStats) {
    for (const auto& stat : kStats) text += std::string(stat.key) + "=0\r\n";
  }
  return text;
}

// ImageNum and the chunk lines of a custom picture, as the store writes them.
inline std::string ChunkLines(const std::string& picture) {
  const std::size_t count = ini::PictureChunkCount(picture.size());
  std::string lines = "ImageNum=" + std::to_string(count) + "\r\n";
  for (std::size_t i = 0; i < count; ++i) {
    lines += ini::PictureChunkKey(i) + "=" + ini::HexFromBytes(ini::PictureChunk(picture, i)) + "\r\n";
  }
  return lines;
}

}  // namespace tolvek::test
