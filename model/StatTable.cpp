// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StatTable.h"

namespace tolvek {

// Searches kStats in order, comparing keys exactly: "Luck" gives 6, "luck" gives none.
std::optional<std::size_t> StatIndex(std::string_view key) {
  for (std::size_t i = 0; i < kStats.size(); ++i) {
    if (kStats[i].key == key) return i;
  }
  return std::nullopt;
}

}  // namespace tolvek
