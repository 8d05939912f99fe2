#include "ini/SectionLines.h"

#include <algorithm>
#include <thread>

#include "ini/IniText.h"

namespace tolvek::ini {
namespace {

constexpr std::size_t kSmallestPart = std::size_t{8} << 20;
constexpr std::size_t kMostParts = 4;

std::size_t PartCount(std::size_t size) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(size / kSmallestPart, 1, std::min(cores, kMostParts));
}

template <class Found, class Take>
std::vector<Found> FoundInParts(std::string_view bytes, Take take) {
  const std::size_t count = PartCount(bytes.size());
  std::vector<std::vector<Found>> parts(count);
  const std::size_t step = bytes.size() / count;
  const auto find = [&](std::size_t i) {
    const std::size_t to = i + 1 == count ? bytes.size() : (i + 1) * step;
    ForEachSectionLineIn(bytes, i * step, to, [&](std::size_t lineStart, std::string_view name) {
      parts[i].push_back(take(lineStart, name));
    });
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(count - 1);
    for (std::size_t i = 1; i < count; ++i) helpers.emplace_back(find, i);
    find(0);
  }
  if (count == 1) return std::move(parts[0]);
  std::size_t total = 0;
  for (const auto& part : parts) total += part.size();
  std::vector<Found> found;
  found.reserve(total);
  for (const auto& part : parts) found.insert(found.end(), part.begin(), part.end());
  return found;
}

}  // namespace

std::vector<std::uint64_t> SectionLineStarts(std::string_view bytes) {
  return FoundInParts<std::uint64_t>(bytes, [](std::size_t lineStart, std::string_view) { return lineStart; });
}

std::vector<FoundSectionLine> FindSectionLines(std::string_view bytes) {
  return FoundInParts<FoundSectionLine>(bytes, [](std::size_t lineStart, std::string_view name) {
    return FoundSectionLine{lineStart, name};
  });
}

}  // namespace tolvek::ini
