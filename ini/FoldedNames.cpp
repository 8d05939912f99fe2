// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/FoldedNames.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include "ini/Cp1251.h"

namespace tolvek::ini {
namespace {

const std::array<unsigned char, 256>& LowerTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> lower{};
    for (std::size_t c = 0; c < lower.size(); ++c) lower[c] = Cp1251Lower(static_cast<unsigned char>(c));
    return lower;
  }();
  return table;
}

std::uint32_t HashSeed() {
  static const std::uint32_t seed = static_cast<std::uint32_t>(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 2654435761u);
  return seed;
}

}  // namespace

// The folded bytes taken eight at a time as one word, each word mixed in by a multiply: the chain
// of multiplies that the hash waits on is one per eight bytes, not one per byte.
std::uint32_t FoldedHash(std::string_view name) {
  const auto& lower = LowerTable();
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  std::uint64_t hash = (std::uint64_t{HashSeed()} * kMultiplier) ^ (name.size() * 0xC2B2AE3D27D4EB4Fu);
  const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
  std::size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < 8; ++i) word |= std::uint64_t{lower[bytes[at + i]]} << (8 * i);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  }
  std::uint64_t word = 0;
  for (std::size_t i = 0; at + i < name.size(); ++i) word |= std::uint64_t{lower[bytes[at + i]]} << (8 * i);
  hash = (hash ^ word) * kMultiplier;
  // The murmur finisher: every bit of the result depends on every bit of the words, so that the
  // table's slot (the low bits) and the tag beside it (the high bits) are both well spread.
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDu;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53u;
  hash ^= hash >> 33;
  return static_cast<std::uint32_t>(hash);
}

bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Most names compared are the very same bytes: a name looked up as it was listed.
  if (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
  const auto& lower = LowerTable();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower[static_cast<unsigned char>(a[i])] != lower[static_cast<unsigned char>(b[i])]) return false;
  }
  return true;
}

}  // namespace tolvek::ini
