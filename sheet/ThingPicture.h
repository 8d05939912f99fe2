// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thing's picture as the store reads it from the keys of its section, and its short summary.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/PictureChunks.h"

namespace tolvek::sheet {

using tolvek::KeyValue;

struct ThingPicture {
  std::int32_t imageId = 0;  // not 0: a stock picture of the catalogue
  std::string bytes;         // the custom picture when imageId is 0; empty: none

  friend bool operator==(const ThingPicture&, const ThingPicture&) = default;
};

// From the keys of a section (the first of each name, in file order): ImageID by the integer
// text rule (0 when missing or unreadable), and for 0 the custom picture as the store reads it.
ThingPicture PictureFromKeys(std::span<const KeyValue> keys);

// "none", "stock 42" or "custom, 1234 bytes, 0123456789abcdef" (a 64-bit hash of the bytes).
std::string PictureSummary(const ThingPicture& picture);

// The hash of PictureSummary: FNV-1a over the bytes, 16 hexadecimal digits.
std::string ShortHash(std::string_view bytes);

}  // namespace tolvek::sheet
