// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/HexChunks.h"

#include <array>

namespace tolvek::ini {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";

// Digit value of each byte, or -1 for a byte that is no hexadecimal digit.
constexpr std::array<signed char, 256> kDigitValue = [] {
  std::array<signed char, 256> values{};
  // The braces above leave zeros, and 0 is itself a digit's value, so the other bytes need -1
  // before the digits are filled in.
  values.fill(-1);
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<signed char>(i);
  for (int i = 0; i < 6; ++i) {
    values['A' + i] = static_cast<signed char>(10 + i);
    values['a' + i] = static_cast<signed char>(10 + i);
  }
  return values;
}();

}  // namespace

std::string HexFromBytes(std::string_view bytes) {
  std::string hex(bytes.size() * 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Where char is signed, a byte of 0x80 or more would otherwise shift to a negative index.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    hex[2 * i] = kDigits[byte >> 4];
    hex[2 * i + 1] = kDigits[byte & 0x0F];
  }
  return hex;
}

std::size_t AppendBytesFromHex(std::string_view hex, std::string& out) {
  const std::size_t count = hex.size() / 2;
  const std::size_t start = out.size();
  // This may move out's storage, so hex must not be a view of out.
  out.resize(start + count);
  for (std::size_t i = 0; i < count; ++i) {
    const int high = kDigitValue[static_cast<unsigned char>(hex[2 * i])];
    const int low = kDigitValue[static_cast<unsigned char>(hex[2 * i + 1])];
    out[start + i] = (high < 0 || low < 0) ? '\0' : static_cast<char>((high << 4) | low);
  }
  return count;
}

std::size_t PictureChunkCount(std::size_t pictureSize) {
  // An empty picture is set apart because 0 - 1 would wrap; 500 bytes give 499 / 500 + 1 = 1 and
  // 501 give 2.
  return pictureSize == 0 ? 1 : (pictureSize - 1) / kPictureChunkBytes + 1;
}

std::string_view PictureChunk(std::string_view picture, std::size_t index) {
  // Keeps substr from throwing on a start past the end. With 1000 bytes the bound is 3: index 2
  // passes and substr(1000) is empty, index 3 returns here.
  if (index >= picture.size() / kPictureChunkBytes + 1) return {};
  return picture.substr(index * kPictureChunkBytes, kPictureChunkBytes);
}

std::string PictureChunkKey(std::size_t index) { return "Image" + std::to_string(index); }

}  // namespace tolvek::ini
