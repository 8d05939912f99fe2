// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ui/BoxTexts.h"

namespace tolvek::test {
namespace {

// Runs a table of messages through ErrorBoxText and compares each result with the text expected,
// so the rule for the closing period is pinned by examples, the empty message among them.
struct PeriodCase {
  const char* message;
  const char* shown;
};

TEST(ErrorBoxText, AddsAPeriodUnlessTheLastCharacterSortsAtOrBeforeIt) {
  const PeriodCase cases[] = {
      {"Unknown GIF version", "Unknown GIF version."},
      {"Already ends.", "Already ends."},
      {"Unable to write to /tmp/a.prt", "Unable to write to /tmp/a.prt."},
      {"List index out of bounds (-1)", "List index out of bounds (-1)"},  // ')' sorts before '.'
      {"Dash-", "Dash-"},
      {"Comma,", "Comma,"},
      {"Space ", "Space "},
      {"Slash/", "Slash/."},  // '/' sorts after '.'
      {"Digit 7", "Digit 7."},
      {"Ошибка", "Ошибка."},
      {"", ""},
  };
  for (const PeriodCase& c : cases) {
    // Cyrillic needs fromUtf8 on both sides; its letters sort after '.', so "Ошибка" gains a
    // period.
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
  }
}

}  // namespace
}  // namespace tolvek::test
