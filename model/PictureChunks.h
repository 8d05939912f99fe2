// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ini/IniFile.h"

namespace tolvek {

// The chunk index that a key names: "Image" (any case) and a decimal number without leading
// zeros. Nothing for any other key.
std::optional<std::int32_t> PictureChunkIndex(std::string_view key);

// The custom picture of a section: the chunks Image0 … Image<ImageNum − 1> joined, a missing or
// empty chunk adding nothing. Only the chunks the section holds are read, so a huge ImageNum
// costs no more than the chunks that exist.
std::string ReadPictureChunks(ini::IniFile& file, std::string_view section);

// A key of a section and its value as readers see it (trimmed, quotes taken off).
struct KeyValue {
  std::string_view name;
  std::string_view value;
};

// The custom picture from the keys of a section as readers see them (the first of each name, in
// any order) when its ImageNum is count: the chunks below count joined in increasing order, a
// missing or empty chunk adding nothing, as ReadPictureChunks reads them from the file.
std::string JoinPictureChunks(std::span<const KeyValue> keys, std::int32_t count);

// Writes ImageNum and the chunks of the bytes, in increasing order; a picture of no bytes is
// ImageNum 1 and an empty Image0. Chunks from ImageNum on are left as they are.
void WritePictureChunks(ini::IniFile& file, std::string_view section, std::string_view bytes);

}  // namespace tolvek
