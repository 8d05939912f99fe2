// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the blocks of GIF data: a cursor over the bytes and the block layout's constants.
#include <cstddef>
#include <string>
#include <string_view>

namespace tolvek {

inline constexpr std::size_t kGifHeaderSize = 6;
inline constexpr std::size_t kGifScreenDescriptorSize = 7;
inline constexpr std::size_t kGifImageDescriptorSize = 9;
inline constexpr unsigned char kGifExtensionIntroducer = 0x21;
inline constexpr unsigned char kGifImageSeparator = 0x2C;
inline constexpr unsigned char kGifTrailer = 0x3B;
// LZW codes have at most 12 bits, and the first ones one bit more than the minimum code size.
inline constexpr unsigned char kGifMaxLzwCodeSize = 11;

// A cursor over GIF bytes; the caller checks Has before each read.
class GifByteCursor {
 public:
  explicit GifByteCursor(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Position() const { return pos_; }
  bool Has(std::size_t count) const { return bytes_.size() - pos_ >= count; }
  unsigned char Byte(std::size_t offset) const { return static_cast<unsigned char>(bytes_[pos_ + offset]); }
  int Word(std::size_t offset) const { return Byte(offset) | (Byte(offset + 1) << 8); }
  void Skip(std::size_t count) { pos_ += count; }

  // Skips data sub-blocks up to and including the zero-length terminator; false when cut short.
  bool SkipSubBlocks() {
    for (;;) {
      if (!Has(1)) return false;
      const std::size_t length = Byte(0);
      Skip(1);
      if (length == 0) return true;
      if (!Has(length)) return false;
      Skip(length);
    }
  }

  // Appends the data of the sub-blocks up to and including the zero-length terminator to `data`;
  // false when cut short.
  bool ReadSubBlocks(std::string& data) {
    for (;;) {
      if (!Has(1)) return false;
      const std::size_t length = Byte(0);
      Skip(1);
      if (length == 0) return true;
      if (!Has(length)) return false;
      data.append(bytes_.substr(pos_, length));
      Skip(length);
    }
  }

  // Skips a colour table of 2^(bits+1) entries when the flag is set; false when cut short.
  bool SkipColourTable(unsigned char packedFields) {
    if ((packedFields & 0x80) == 0) return true;
    const std::size_t size = 3u * (std::size_t{1} << ((packedFields & 0x07) + 1));
    if (!Has(size)) return false;
    Skip(size);
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace tolvek
