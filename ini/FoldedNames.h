// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names compared and hashed without regard to case, without making a folded copy of them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tolvek::ini {

// A hash of the name's folded bytes: names that match without regard to case hash alike. Seeded
// once per process, so that a file cannot be made of names that all share a hash.
std::uint32_t FoldedHash(std::string_view name);

// Whether the names match without regard to case.
bool FoldedEqual(std::string_view a, std::string_view b);

// The length of the line that starts at text's first byte: up to its first CR or LF, or the
// whole text. Linear in the line's length however far the next LF is.
// Inline: every walk of lines calls it once a line.
inline std::size_t LineLength(std::string_view text) {
  // Most lines are short: look at a few bytes, then search the rest in steps, so that a line
  // ended by CR in a text without LF does not search the whole text for LF.
  const std::size_t near = text.size() < 64 ? text.size() : 64;
  for (std::size_t i = 0; i < near; ++i) {
    if (text[i] == '\n' || text[i] == '\r') return i;
  }
  constexpr std::size_t kStep = 4096;
  for (std::size_t at = near; at < text.size(); at += kStep) {
    const std::size_t length = text.size() - at < kStep ? text.size() - at : kStep;
    const void* lf = std::memchr(text.data() + at, '\n', length);
    const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : at + length;
    const void* cr = std::memchr(text.data() + at, '\r', lfAt - at);
    if (cr) return static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
    if (lf) return lfAt;
  }
  return text.size();
}

// The number of bytes of the line end at the start of text: 2 for CR LF, 1 for a lone CR or LF.
inline std::size_t LineEndLength(std::string_view text) {
  if (text.empty() || (text[0] != '\r' && text[0] != '\n')) return 0;
  return text[0] == '\r' && text.size() > 1 && text[1] == '\n' ? 2 : 1;
}

}  // namespace tolvek::ini
