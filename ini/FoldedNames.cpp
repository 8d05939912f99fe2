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

std::size_t LineLength(std::string_view text) {
  // Most lines are short: look at a few bytes, then search the rest in steps, so that a line
  // ended by CR in a text without LF does not search the whole text for LF.
  const std::size_t near = std::min<std::size_t>(text.size(), 64);
  for (std::size_t i = 0; i < near; ++i) {
    if (text[i] == '\n' || text[i] == '\r') return i;
  }
  constexpr std::size_t kStep = 4096;
  for (std::size_t at = near; at < text.size(); at += kStep) {
    const std::size_t length = std::min(kStep, text.size() - at);
    const void* lf = std::memchr(text.data() + at, '\n', length);
    const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : at + length;
    const void* cr = std::memchr(text.data() + at, '\r', lfAt - at);
    if (cr) return static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
    if (lf) return lfAt;
  }
  return text.size();
}

}  // namespace tolvek::ini
