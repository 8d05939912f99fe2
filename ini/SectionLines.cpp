// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/SectionLines.h"

#include "ini/InParts.h"
#include "ini/IniText.h"

namespace tolvek::ini {

// Searches the bytes part by part and joins the results in part order, which keeps them in file
// order. Each part appends to its own list, so the threads share no vector that grows.
std::vector<FoundSectionLine> FindSectionLines(std::string_view bytes) {
  constexpr std::size_t kSmallestPart = std::size_t{8} << 20;
  // The size and smallest part must match those given to InParts, or a part number could fall
  // outside the lists.
  std::vector<std::vector<FoundSectionLine>> parts(PartCount(bytes.size(), kSmallestPart));
  InParts(bytes.size(), kSmallestPart, [&](std::size_t part, std::size_t begin, std::size_t end) {
    ForEachSectionLineIn(bytes, begin, end, [&](std::size_t lineStart, std::string_view name) {
      parts[part].push_back({lineStart, name});
    });
  });
  if (parts.size() == 1) return std::move(parts[0]);
  std::size_t total = 0;
  for (const auto& part : parts) total += part.size();
  std::vector<FoundSectionLine> found;
  found.reserve(total);
  for (const auto& part : parts) found.insert(found.end(), part.begin(), part.end());
  return found;
}

}  // namespace tolvek::ini
