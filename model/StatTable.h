// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvek {

inline constexpr std::size_t kStatCount = 28;

enum class StatGroup { Damage, Attributes, Skills, Amulets, AntiAmulets, Armour, AntiSkills };

// One stat as the things file and the rules know it: its key and its group. What the window
// shows of it (editor, label, caption, hint, place) is the window's own table.
struct StatInfo {
  std::string_view key;
  StatGroup group;
};

// The 28 stats in stat order: the order of storing, loading, resetting, the budget and the checks.
// clang-format off
inline constexpr std::array<StatInfo, kStatCount> kStats = {{
    {"MinDamage", StatGroup::Damage},          {"MaxDamage", StatGroup::Damage},
    {"Force", StatGroup::Attributes},          {"Dexterity", StatGroup::Attributes},
    {"Reaction", StatGroup::Attributes},       {"Spite", StatGroup::Attributes},
    {"Luck", StatGroup::Attributes},           {"Constitution", StatGroup::Attributes},
    {"HandFight", StatGroup::Skills},          {"Protection", StatGroup::Skills},
    {"Attack", StatGroup::Skills},             {"Accuracy", StatGroup::Skills},
    {"PrShirk", StatGroup::Amulets},           {"PrLuck", StatGroup::Amulets},
    {"PrRespon", StatGroup::Amulets},          {"PrCritical", StatGroup::Amulets},
    {"AntiPrShirk", StatGroup::AntiAmulets},   {"AntiPrLuck", StatGroup::AntiAmulets},
    {"AntiPrRespon", StatGroup::AntiAmulets},  {"AntiPrCritical", StatGroup::AntiAmulets},
    {"ArmorHead", StatGroup::Armour},          {"ArmorBody", StatGroup::Armour},
    {"ArmorHands", StatGroup::Armour},         {"ArmorFoots", StatGroup::Armour},
    {"AntiHandFight", StatGroup::AntiSkills},  {"AntiProtection", StatGroup::AntiSkills},
    {"AntiAttack", StatGroup::AntiSkills},     {"AntiAccuracy", StatGroup::AntiSkills},
}};
// clang-format on

// The index in stat order of the stat with that key (letter case counts); none for another key.
std::optional<std::size_t> StatIndex(std::string_view key);

}  // namespace tolvek
