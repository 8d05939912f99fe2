#pragma once
// Names compared and hashed without regard to case, without making a folded copy of them.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvek::ini {

// A hash of the name's folded bytes: names that match without regard to case hash alike. Seeded
// once per process, so that a file cannot be made of names that all share a hash.
std::uint32_t FoldedHash(std::string_view name);

// Whether the names match without regard to case.
bool FoldedEqual(std::string_view a, std::string_view b);

// The length of the line that starts at text's first byte: up to its first CR or LF, or the
// whole text. Linear in the line's length however far the next LF is.
std::size_t LineLength(std::string_view text);

// The number of bytes of the line end at the start of text: 2 for CR LF, 1 for a lone CR or LF.
inline std::size_t LineEndLength(std::string_view text) {
  if (text.empty() || (text[0] != '\r' && text[0] != '\n')) return 0;
  return text[0] == '\r' && text.size() > 1 && text[1] == '\n' ? 2 : 1;
}

}  // namespace tolvek::ini
