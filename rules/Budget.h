// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/StatTable.h"

namespace tolvek {

// What one unit of a stat of the group costs, in hundredths of a stat point.
std::int32_t CostWeight(StatGroup group);

// 100 x budget minus the weighted sum of the 28 stats (stat order), in hundredths of a stat
// point. Budget and stats are read by the integer text rule with the default 0. Computed in
// 64 bits, so even the largest inputs give the true remainder instead of a value wrapped at 32.
std::int64_t RemainingBudget(std::string_view budgetText, const std::array<std::string, kStatCount>& stats);

// The remainder with exactly two decimals: "-" when negative, the whole points without leading
// zeros (at least "0"), the separator, two digits. Exact integer formatting, no grouping.
std::string FormatRemainder(std::int64_t hundredths, std::string_view decimalSeparator);

// The same with the decimal separator of the process locale (LC_NUMERIC).
std::string FormatRemainder(std::int64_t hundredths);

}  // namespace tolvek
