// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/Budget.h"

#include "ini/IntegerText.h"
#include "rules/DecimalSeparator.h"

namespace tolvek {

// Works out what is left of a stat budget in hundredths of a point and formats it. RemainingBudget
// subtracts each stat times its group's weight, and FormatRemainder splits the result with integer
// division, so nothing is rounded.
std::int32_t CostWeight(StatGroup group) {
  switch (group) {
    case StatGroup::Damage: return 25;
    case StatGroup::Attributes: return 100;
    case StatGroup::Skills:
    case StatGroup::Amulets:
    case StatGroup::Armour: return 20;
    case StatGroup::AntiAmulets:
    case StatGroup::AntiSkills: return -20;
  }
  return 0;
}

std::int64_t RemainingBudget(std::string_view budgetText, const std::array<std::string, kStatCount>& stats) {
  // |100 x budget| + 28 x |100 x stat| stays below 2^43: no 64-bit overflow is possible.
  std::int64_t remainder = 100 * std::int64_t{ini::IntegerFromText(budgetText, 0)};
  for (std::size_t i = 0; i < kStatCount; ++i) {
    // With a weight of -20 a negative stat costs points: -5 gives 100, which takes one point off
    // the remainder.
    remainder -= std::int64_t{CostWeight(kStats[i].group)} * ini::IntegerFromText(stats[i], 0);
  }
  return remainder;
}

std::string FormatRemainder(std::int64_t hundredths, std::string_view decimalSeparator) {
  // Unsigned negation is defined even for the lowest 64-bit value. -5 becomes 5 and prints as
  // "-0.05" with "." as separator.
  const std::uint64_t magnitude =
      hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
  const std::uint64_t cents = magnitude % 100;
  std::string text = hundredths < 0 ? "-" : "";
  text += std::to_string(magnitude / 100);
  text += decimalSeparator;
  text += static_cast<char>('0' + cents / 10);
  text += static_cast<char>('0' + cents % 10);
  return text;
}

std::string FormatRemainder(std::int64_t hundredths) { return FormatRemainder(hundredths, LocaleDecimalSeparator()); }

}  // namespace tolvek
