// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/StatFindings.h"

namespace tolvek {

// Derives the findings in one pass over values already read; an empty value counts as missing and
// never as positive.
ThingFindings FindingsOfStatValues(std::span<const std::optional<std::int32_t>, kStatCount> values) {
  ThingFindings findings;
  for (std::size_t i = 0; i < kStatCount; ++i) {
    const std::optional<std::int32_t>& value = values[i];
    if (value && *value > 0) {
      if (kStats[i].group == StatGroup::AntiAmulets) findings.antiAmuletsPositive = true;
      if (kStats[i].group == StatGroup::AntiSkills) findings.antiSkillsPositive = true;
    }
    // Testing complete keeps the first gap's key, while the loop runs on for later positive stats.
    if (findings.complete && (!value || *value == MissingStatSentinel)) {
      findings.complete = false;
      findings.firstMissingStat = kStats[i].key;
    }
  }
  return findings;
}

}  // namespace tolvek
