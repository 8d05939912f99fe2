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

void FindIn(std::string_view bytes, std::size_t from, std::size_t to, std::vector<std::uint64_t>& found) {
  ForEachSectionLineIn(bytes, from, to, [&](std::size_t lineStart, std::string_view) { found.push_back(lineStart); });
}

}  // namespace

std::vector<std::uint64_t> SectionLineStarts(std::string_view bytes) {
  const std::size_t count = PartCount(bytes.size());
  std::vector<std::vector<std::uint64_t>> parts(count);
  const std::size_t step = bytes.size() / count;
  const auto bounds = [&](std::size_t i) { return i + 1 == count ? bytes.size() : (i + 1) * step; };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(count - 1);
    for (std::size_t i = 1; i < count; ++i) {
      helpers.emplace_back([&, i] { FindIn(bytes, i * step, bounds(i), parts[i]); });
    }
    FindIn(bytes, 0, bounds(0), parts[0]);
  }
  if (count == 1) return std::move(parts[0]);
  std::size_t total = 0;
  for (const auto& part : parts) total += part.size();
  std::vector<std::uint64_t> starts;
  starts.reserve(total);
  for (const auto& part : parts) starts.insert(starts.end(), part.begin(), part.end());
  return starts;
}

}  // namespace tolvek::ini
