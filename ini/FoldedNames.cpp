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

// FNV-1a over the folded bytes.
std::uint32_t FoldedHash(std::string_view name) {
  const auto& lower = LowerTable();
  std::uint32_t hash = 2166136261u ^ HashSeed();
  for (const char c : name) {
    hash ^= lower[static_cast<unsigned char>(c)];
    hash *= 16777619u;
  }
  return hash;
}

bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto& lower = LowerTable();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower[static_cast<unsigned char>(a[i])] != lower[static_cast<unsigned char>(b[i])]) return false;
  }
  return true;
}

}  // namespace tolvek::ini
