// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/LzwEncoder.h"

#include <stdexcept>
#include <vector>

namespace tolvek::art {
namespace {

constexpr int kMaxCodeWidth = 12;
constexpr int kCodeLimit = 1 << kMaxCodeWidth;

class BitPacker {
 public:
  void Put(int code, int width) {
    buffer_ |= static_cast<std::uint32_t>(code) << filled_;
    filled_ += width;
    while (filled_ >= 8) {
      out_.push_back(static_cast<char>(buffer_ & 0xFF));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  std::string Finish() {
    if (filled_ > 0) out_.push_back(static_cast<char>(buffer_ & 0xFF));
    return std::move(out_);
  }

 private:
  std::string out_;
  std::uint32_t buffer_ = 0;
  int filled_ = 0;
};

}  // namespace

std::string LzwEncode(std::span<const std::uint8_t> indices, int minCodeSize) {
  if (minCodeSize < 2 || minCodeSize > 8) throw std::invalid_argument("LZW minimum code size must be 2 to 8");
  const int alphabet = 1 << minCodeSize;
  const int clearCode = alphabet;
  const int endCode = alphabet + 1;

  // next[prefix * alphabet + symbol] is the code of prefix followed by symbol, or 0 when the
  // table lacks it (no entry of the table is ever code 0).
  std::vector<std::uint16_t> next(static_cast<std::size_t>(kCodeLimit) * alphabet, 0);
  int nextCode = endCode + 1;
  int width = minCodeSize + 1;
  auto resetTable = [&] {
    std::fill(next.begin(), next.end(), std::uint16_t{0});
    nextCode = endCode + 1;
    width = minCodeSize + 1;
  };

  BitPacker packer;
  packer.Put(clearCode, width);
  if (indices.empty()) {
    packer.Put(endCode, width);
    return packer.Finish();
  }
  for (std::uint8_t index : indices) {
    if (index >= alphabet) throw std::invalid_argument("colour index outside the LZW alphabet");
  }

  int prefix = indices[0];
  for (std::size_t i = 1; i < indices.size(); ++i) {
    const int symbol = indices[i];
    std::uint16_t& entry = next[static_cast<std::size_t>(prefix) * alphabet + symbol];
    if (entry != 0) {
      prefix = entry;
      continue;
    }
    packer.Put(prefix, width);
    entry = static_cast<std::uint16_t>(nextCode++);
    // The decoder adds its entries one code behind the encoder, so it widens its codes when the
    // encoder's table holds one entry more than the current width can name.
    if (nextCode == (1 << width) + 1 && width < kMaxCodeWidth) ++width;
    if (nextCode == kCodeLimit) {
      packer.Put(clearCode, width);
      resetTable();
    }
    prefix = symbol;
  }
  packer.Put(prefix, width);
  // Reading the last code makes the decoder add one more entry, which may widen the end code.
  if (nextCode == (1 << width) && width < kMaxCodeWidth) ++width;
  packer.Put(endCode, width);
  return packer.Finish();
}

}  // namespace tolvek::art
