// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/KeySet.h"

#include <algorithm>

#include "ini/FoldedNames.h"
#include "ini/IniText.h"

namespace tolvek::ini {

// Builds the table of hashes that ForEachWithHash searches by halving; a repeated key keeps an
// entry for each of its places.
KeySet::KeySet(const std::string_view* keys, std::size_t count) {
  keys_.reserve(count);
  byHash_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    keys_.push_back(TrimBlanks(keys[i]));
    byHash_.push_back({FoldedHash(keys_.back()), static_cast<std::uint32_t>(i)});
  }
  // Equal hashes go by index, as std::sort promises no order for ties.
  std::sort(byHash_.begin(), byHash_.end(),
            [](const Entry& a, const Entry& b) { return a.hash != b.hash ? a.hash < b.hash : a.index < b.index; });
}

}  // namespace tolvek::ini
