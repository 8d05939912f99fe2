#pragma once
// Finding the section lines of a large file quickly: the engine's own helper.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tolvek::ini {

// The offsets of the section lines of the bytes, in order, as ForEachSectionLine finds them.
// Large bytes are searched in parts on a few threads at once: the search is bound by one core's
// speed through the memory.
std::vector<std::uint64_t> SectionLineStarts(std::string_view bytes);

}  // namespace tolvek::ini
