// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ThingsMergeSides.h"

#include <algorithm>
#include <cstring>

#include "ini/InParts.h"
#include "ini/IniText.h"
#include "sheet/ThingsMergeLines.h"

namespace tolvek::sheet {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The offset of the first NUL byte, searched in parts on a few threads: each side of a merge is
// read whole, and this is the one pass over all of it.
std::optional<std::size_t> FirstNul(std::string_view bytes) {
  constexpr std::size_t kSmallestPart = std::size_t{8} << 20;
  std::vector<std::optional<std::size_t>> found(ini::PartCount(bytes.size(), kSmallestPart));
  ini::InParts(bytes.size(), kSmallestPart, [&](std::size_t part, std::size_t begin, std::size_t end) {
    if (begin == end) return;
    if (const void* nul = std::memchr(bytes.data() + begin, '\0', end - begin)) {
      found[part] = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
    }
  });
  for (const auto& at : found) {
    if (at) return at;
  }
  return std::nullopt;
}

bool Blank(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || ini::IsBlank(c); });
}

bool SameLines(const std::vector<MergeLine>& a, const std::vector<MergeLine>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const MergeLine& x, const MergeLine& y) { return x.token == y.token; });
}

}  // namespace

std::optional<std::string> WhyNoThingsFile(std::string_view bytes, const std::vector<std::string_view>& othersBefore) {
  if (const auto nul = FirstNul(bytes)) {
    return "it holds a NUL byte (at byte " + std::to_string(*nul) + "), which no text holds";
  }
  // The mark sticks to the first line, as the engine reads it, so the first thing is not found:
  // taken into OURS it would hide OURS' first thing from every reader.
  const auto marked = [](std::string_view text) { return text.starts_with(kByteOrderMark); };
  if (marked(bytes) && std::none_of(othersBefore.begin(), othersBefore.end(), marked)) {
    return "it begins with a UTF-8 byte order mark, which would hide the first thing of the merged file";
  }
  if (othersBefore.empty() || TextBeforeSections(bytes).size() < bytes.size() || Blank(bytes)) return std::nullopt;
  const std::vector<MergeLine> lines = LinesBeforeSections(bytes);
  for (const std::string_view before : othersBefore) {
    if (SameLines(lines, LinesBeforeSections(before))) return std::nullopt;
  }
  return "it holds no section line where another side has things, and is not what deleting every thing "
         "leaves";
}

}  // namespace tolvek::sheet
