// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <string_view>

#include "bench/peers/Peer.h"

namespace tolvek::bench {
namespace {

// CRC-32 as zlib computes it (reflected, polynomial 0xEDB88320), so that Python's zlib.crc32 agrees.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

// Takes the result of an earlier call as its start, with 0 for none, so chained calls give the CRC
// of the joined pieces without building them in memory.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
  crc = ~crc;
  for (const char c : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace

void Reading::Add(std::string_view section, std::string_view key, std::string_view value) {
  ++keys;
  valueBytes += value.size();
  if (!digesting) return;
  // The explicit length keeps the NUL, which would otherwise end the string. As a separator it
  // tells "ab", "c" from "a", "bc".
  const std::string_view nul("\0", 1);
  std::uint32_t crc = Crc32(section, 0);
  crc = Crc32(nul, crc);
  crc = Crc32(key, crc);
  crc = Crc32(nul, crc);
  // Adding up the finished CRCs makes the order of the keys irrelevant.
  digest += Crc32(value, crc);
}

}  // namespace tolvek::bench
