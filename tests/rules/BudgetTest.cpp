// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/StatTable.h"
#include "rules/Budget.h"

namespace tolvek::test {
namespace {

using StatTexts = std::array<std::string, kStatCount>;

StatTexts AllZero() {
  StatTexts stats;
  stats.fill("0");
  return stats;
}

// Starts from all zeros, so a case names only the stats it is about. An unknown key is reported as
// a failure, because a misspelt name would otherwise leave its stat at 0 and test something else.
StatTexts WithStats(const std::vector<std::pair<std::string_view, std::string>>& values) {
  StatTexts stats = AllZero();
  for (const auto& [key, text] : values) {
    const auto index = StatIndex(key);
    if (!index)
      ADD_FAILURE() << "no stat " << key;
    else
      stats[*index] = text;
  }
  return stats;
}

struct BudgetCase {
  const char* budget;
  std::vector<std::pair<std::string_view, std::string>> stats;
  // In hundredths, so weights below one stay exact integers: a budget of 120 is 12000, and one
  // point of MinDamage costs 25, leaving 11975.
  std::int64_t remainder;
  const char* withPoint;
  const char* withComma;
};

TEST(StatBudget, RemainderOfTheBudgetAfterTheWeightedStats) {
  // Each weight is multiplied by its stat and subtracted from the budget. AntiHandFight weighs
  // -20, so -5 costs 100 and leaves 11900, while 5 adds 100. Text that is no integer counts as 0,
  // in the budget as well as in a stat. Hexadecimal is read with either prefix: "$10" is 1600
  // hundredths and "0x10" of MaxDamage costs 16 * 25 = 400, leaving 1200. In the last row -60, 60
  // and 20 add up to a cost of 20.
  const BudgetCase cases[] = {
      {"120", {}, 12000, "120.00", "120,00"},
      {"120", {{"Force", "3"}}, 11700, "117.00", "117,00"},
      {"120", {{"MinDamage", "1"}}, 11975, "119.75", "119,75"},
      {"120", {{"HandFight", "1"}}, 11980, "119.80", "119,80"},
      {"120", {{"AntiHandFight", "-5"}}, 11900, "119.00", "119,00"},
      {"120", {{"AntiHandFight", "5"}}, 12100, "121.00", "121,00"},
      {"", {{"Force", "3"}}, -300, "-3.00", "-3,00"},
      {"abc", {{"Force", "3"}}, -300, "-3.00", "-3,00"},
      {"120", {{"Force", "abc"}, {"Luck", ""}, {"Spite", "1.5"}}, 12000, "120.00", "120,00"},
      {"  $10", {{"MaxDamage", "0x10"}}, 1200, "12.00", "12,00"},
      {"0", {{"PrLuck", "-3"}, {"ArmorBody", "3"}, {"AntiPrCritical", "-1"}}, -20, "-0.20", "-0,20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "budget \"" << c.budget << "\", expected " << c.withPoint);
    const std::int64_t remainder = RemainingBudget(c.budget, WithStats(c.stats));
    EXPECT_EQ(remainder, c.remainder);
    // The separator is passed explicitly, so these rows give the same text under any process
    // locale.
    EXPECT_EQ(FormatRemainder(remainder, "."), c.withPoint);
    EXPECT_EQ(FormatRemainder(remainder, ","), c.withComma);
  }
}

TEST(StatBudget, EveryStatCostsTheWeightOfItsGroup) {
  const std::pair<std::string_view, std::int64_t> weights[] = {
      {"MinDamage", 25},      {"MaxDamage", 25},       {"Force", 100},        {"Dexterity", 100},
      {"Reaction", 100},      {"Spite", 100},          {"Luck", 100},         {"Constitution", 100},
      {"HandFight", 20},      {"Protection", 20},      {"Attack", 20},        {"Accuracy", 20},
      {"PrShirk", 20},        {"PrLuck", 20},          {"PrRespon", 20},      {"PrCritical", 20},
      {"AntiPrShirk", -20},   {"AntiPrLuck", -20},     {"AntiPrRespon", -20}, {"AntiPrCritical", -20},
      {"ArmorHead", 20},      {"ArmorBody", 20},       {"ArmorHands", 20},    {"ArmorFoots", 20},
      {"AntiHandFight", -20}, {"AntiProtection", -20}, {"AntiAttack", -20},   {"AntiAccuracy", -20},
  };
  for (const auto& [key, weight] : weights) {
    // With a budget of 0 and one stat set to 7, the remainder shows that stat's weight alone: -700
    // for Force, 140 for AntiAttack.
    EXPECT_EQ(RemainingBudget("0", WithStats({{key, "7"}})), -7 * weight) << key;
  }
}

// The old 32-bit arithmetic wrapped here and showed a remainder that had nothing to do with the
// stats; the remainder must be the true one.
TEST(StatBudget, LargeValuesGiveTheTrueRemainderNotAWrappedOne) {
  // Held as 64-bit values although they are 32-bit limits, so that the expected products below,
  // such as 100 * kMax = 214748364700, do not overflow themselves.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

  EXPECT_EQ(RemainingBudget("120", WithStats({{"Force", "2147483647"}})), 12000 - 100 * kMax);
  EXPECT_EQ(FormatRemainder(RemainingBudget("120", WithStats({{"Force", "2147483647"}})), "."), "-2147483527.00");
  EXPECT_EQ(FormatRemainder(RemainingBudget("2147483647", AllZero()), "."), "2147483647.00");
  EXPECT_EQ(FormatRemainder(RemainingBudget("-2147483648", AllZero()), "."), "-2147483648.00");

  // The largest magnitude: every positively weighted stat at the top of the range, every anti-stat
  // at the bottom, and the budget at the bottom.
  StatTexts extreme;
  // Anti-stats have negative weights, so their lowest value lowers the remainder just as the
  // highest value of the other stats does. All terms then have the same sign and none cancels
  // another.
  for (std::size_t i = 0; i < kStatCount; ++i) {
    const bool anti = kStats[i].group == StatGroup::AntiAmulets || kStats[i].group == StatGroup::AntiSkills;
    extreme[i] = anti ? "-2147483648" : "2147483647";
  }
  // The positive weights sum to 50 + 600 + 240 = 890. The eight anti-stats enter below as + 8 * 20
  // * kMin, since subtracting -20 * kMin adds 20 * kMin for each.
  const std::int64_t positiveWeights = 2 * 25 + 6 * 100 + 12 * 20;
  EXPECT_EQ(RemainingBudget("-2147483648", extreme), 100 * kMin - positiveWeights * kMax + 8 * 20 * kMin);
}

TEST(StatBudget, FormatsEveryRemainderExactly) {
  // Between -99 and -1 the whole part is 0 and carries no sign, so the minus must come from the
  // remainder itself; 5 needs a leading zero in its fraction. The 64-bit minimum has no positive
  // counterpart, so it cannot be formatted by simply negating it.
  const std::pair<std::int64_t, const char*> cases[] = {
      {-1, "-0.01"},
      {5, "0.05"},
      {0, "0.00"},
      {-99, "-0.99"},
      {-100, "-1.00"},
      {12345, "123.45"},
      {100000000, "1000000.00"},
      {-2147483648, "-21474836.48"},
      {2147483647, "21474836.47"},
      {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08"},
      {std::numeric_limits<std::int64_t>::max(), "92233720368547758.07"},
  };
  for (const auto& [hundredths, text] : cases) {
    EXPECT_EQ(FormatRemainder(hundredths, "."), text) << hundredths;
  }
}

// Switches LC_NUMERIC for one test and puts the previous setting back.
class NumericLocale {
 public:
  // A null name only asks for the current setting. The answer is copied into a string because
  // later setlocale calls may overwrite the buffer it points to.
  NumericLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {}
  ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
  // False means the system does not have that locale; the setting then stays as it was.
  bool Use(const char* name) { return std::setlocale(LC_NUMERIC, name) != nullptr; }

 private:
  std::string previous_;
};

TEST(StatBudget, TakesTheSeparatorFromTheProcessLocale) {
  // Declared first so that the destructor restores the setting on every way out, including a
  // failed assertion, the early return and the skip.
  NumericLocale locale;
  ASSERT_TRUE(locale.Use("C"));
  EXPECT_EQ(FormatRemainder(-12345), "-123.45");

  // The same two locales in two spellings, since systems differ in how they list them. The first
  // one that can be set is enough.
  const char* const commaLocales[] = {"ru_RU.UTF-8", "de_DE.UTF-8", "ru_RU.utf8", "de_DE.utf8"};
  for (const char* name : commaLocales) {
    if (!locale.Use(name)) continue;
    EXPECT_EQ(FormatRemainder(-12345), "-123,45") << name;
    // Seven whole digits are long enough to show grouping if the locale's thousands separator were
    // applied.
    EXPECT_EQ(FormatRemainder(100000000), "1000000,00") << name << ": no thousands separator";
    // Returning here leaves the skip below for systems where none of the names could be set.
    return;
  }
  GTEST_SKIP() << "no locale with a decimal comma is installed (ru_RU.UTF-8 or de_DE.UTF-8); "
                  "scripts/install-deps.sh generates ru_RU.UTF-8";
}

}  // namespace
}  // namespace tolvek::test
