// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/NearestName.h"

#include <algorithm>
#include <string>

#include "ini/IniText.h"

namespace tolvek::sheet {
namespace {

// Optimal string alignment distance, giving up once it must exceed `limit`.
std::size_t Distance(const std::string& a, const std::string& b, std::size_t limit) {
  // Each character of difference in length costs at least one edit, so such a pair needs no table.
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
  std::vector<std::size_t> twoBack(b.size() + 1);
  std::vector<std::size_t> previous(b.size() + 1);
  std::vector<std::size_t> current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    std::size_t rowBest = current[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      // Two neighbours swapped cost one edit on top of the row two back: "ab" and "ba" are 1
      // apart, not 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], twoBack[j - 2] + 1);
      }
      rowBest = std::min(rowBest, current[j]);
    }
    // Later rows cannot fall below the smallest value of this one, so the limit is already lost.
    if (rowBest > limit) return limit + 1;
    std::swap(twoBack, previous);
    // After both swaps previous is the row just filled, twoBack the one before it, and current a
    // buffer to overwrite.
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace

std::optional<std::string_view> NearestName(std::string_view asked, const std::vector<std::string_view>& candidates) {
  const std::string folded = ini::FoldCase(asked);
  const std::size_t limit = folded.size() <= 4 ? 1 : 2;
  std::optional<std::string_view> best;
  std::size_t bestDistance = limit + 1;
  for (const std::string_view candidate : candidates) {
    const std::size_t distance = Distance(folded, ini::FoldCase(candidate), limit);
    // An exact match ends the search even when a close candidate was found before it.
    if (distance == 0) return std::nullopt;
    // Strictly less, so the earliest of equals stays.
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace tolvek::sheet
