// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work over many things at once, shared among a few threads.
#include <cstddef>
#include <utility>

#include "ini/InParts.h"

namespace tolvek::sheet {

// Calls work(begin, end) for parts of [0, count) that together cover it once, as ini::InParts
// does, a thousand things a part at the least.
template <class Work>
void InParts(std::size_t count, Work&& work) {
  constexpr std::size_t kThingsPerPart = 1000;
  ini::InParts(count, kThingsPerPart, [&](std::size_t, std::size_t begin, std::size_t end) { work(begin, end); });
}

}  // namespace tolvek::sheet
