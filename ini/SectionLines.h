// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the section lines of a large file quickly: the engine's own helper.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tolvek::ini {

// A section line: the offset of its first byte and its name (a view into the bytes).
struct FoundSectionLine {
  std::uint64_t start = 0;
  std::string_view name;
};

// The section lines of the bytes, in order, as ForEachSectionLine finds them. Large bytes are
// searched in parts on a few threads at once: the search is bound by one core's speed through the
// memory.
std::vector<FoundSectionLine> FindSectionLines(std::string_view bytes);

}  // namespace tolvek::ini
