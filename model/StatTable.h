#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvek {

inline constexpr std::size_t kStatCount = 28;

enum class StatGroup { Damage, Attributes, Skills, Amulets, AntiAmulets, Armour, AntiSkills };

// One stat: its file key, its editor's object name, its label caption (UTF-8; empty for an
// anti-stat, which sits beside its counterpart's editor), its hint (UTF-8) and its group.
struct StatInfo {
  std::string_view key;
  std::string_view editor;
  std::string_view caption;
  std::string_view counterpartEditor;  // anti-stats only
  std::string_view hint;
  StatGroup group;
};

// The 28 stats in stat order: the order of storing, loading, resetting, the budget and the checks.
extern const std::array<StatInfo, kStatCount> kStats;

std::optional<std::size_t> StatIndex(std::string_view key);

}  // namespace tolvek
