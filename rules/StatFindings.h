// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks' findings from the stats' values already read, for a view that reads every thing's
// stats for other reasons too (the things table): no key is looked up again.
#include <cstdint>
#include <optional>
#include <span>

#include "model/StatTable.h"
#include "rules/ThingChecks.h"

namespace tolvek {

// What ExamineThing finds, from each stat's integer in stat order by the integer text rule:
// nothing for a key the section lacks or a text that reads as no number.
ThingFindings FindingsOfStatValues(std::span<const std::optional<std::int32_t>, kStatCount> values);

}  // namespace tolvek
