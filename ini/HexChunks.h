// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hexadecimal text of binary values, and how a picture is cut into chunks of 500 bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace tolvek::ini {

inline constexpr std::size_t kPictureChunkBytes = 500;

// Two upper-case digits per byte, high half first, no separators; empty for no bytes.
std::string HexFromBytes(std::string_view bytes);

// Appends size / 2 bytes to out, each from one pair of digits of either case; a final odd
// character is ignored. A pair that is not two hexadecimal digits yields the byte 0, and the
// pairs after it are decoded as usual. Returns the number of bytes appended.
std::size_t AppendBytesFromHex(std::string_view hex, std::string& out);

// The number of chunks of a picture of that many bytes: (size - 1) div 500 + 1, so 1 for a
// picture of no bytes, whose only chunk is empty.
std::size_t PictureChunkCount(std::size_t pictureSize);

// The bytes of chunk index: from 500 * index up to the lesser of 500 * (index + 1) and the
// picture's size; empty for the chunk of an empty picture and for any index past the last.
std::string_view PictureChunk(std::string_view picture, std::size_t index);

// "Image" followed by the index in decimal: Image0, Image1, ..., Image10, ...
std::string PictureChunkKey(std::size_t index);

}  // namespace tolvek::ini
