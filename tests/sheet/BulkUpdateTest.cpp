// SPDX-License-Identifier: GPL-3.0-or-later
// Bulk edits: the expressions, the arithmetic on the integer text rule's values, and which
// things and keys they touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/BulkUpdate.h"
#include "sheet/Refusal.h"
#include "tests/sheet/SheetSamples.h"

namespace tolvek::test {
using namespace tolvek::sheet;
namespace {

using test::Section;

// Checks bulk edits from the text of an expression to the plan of changes, without writing a file.
// An expression is parsed first, which settles the key's spelling and refuses what cannot be used;
// PlanUpdate then applies the parsed expressions, in order, to the selected things of a snapshot
// built from bytes. The plan holds the keys that change, and values that cannot be computed on are
// reported beside it. The tests take the parser, the arithmetic, the selection and the composing
// of several expressions in turn.
UpdateExpression Parsed(const std::string& text, bool anyKey = false) {
  return ParseUpdateExpression(text, text, anyKey);
}

// The text an expression leaves in a thing whose key holds `before` (nothing: absent).
std::optional<std::string> After(const std::string& expression, const std::optional<std::string>& before) {
  // The parsed key is used, not the typed one, so `force+=1` is tried on a line that says Force.
  const std::string key = Parsed(expression).key;
  const FileSnapshot file = FileSnapshot::FromBytes(
      Section("t", before ? std::vector<std::string>{key + "=" + *before} : std::vector<std::string>{}, false));
  const UpdateResult result = PlanUpdate(file, {true, {}, {}}, {Parsed(expression)});
  // An empty plan covers two outcomes alike: a value that came out the same, as 1 * 0.5 = 0.5
  // rounded to 1, and one left alone, as abc.
  if (result.plan.Empty()) return before;
  return result.plan.things[0].keys[0].after;
}

TEST(BulkUpdate, ArithmeticReadsByTheIntegerTextRuleAndRoundsHalfAwayFromZero) {
  // Halves go away from zero: 3 * 1.5 = 4.5 gives 5 and -3 * 1.5 gives -5. $FFFFFFFF reads as -1,
  // so adding 1 gives 0. A result outside 32 bits, as 2147483647 + 1, leaves the old text instead
  // of wrapping. Multiplying by 1 still rewrites 007 as 7, since the result is written as a plain
  // decimal.
  const struct {
    const char* expression;
    std::optional<std::string> before;
    std::optional<std::string> after;
  } cases[] = {
      {"Force+=2", "3", "5"},
      {"Force-=5", "3", "-2"},
      {"Force+=$10", " 7", "23"},
      {"Force+=1", "$FFFFFFFF", "0"},
      {"Force*=1.5", "3", "5"},
      {"Force*=1.5", "-3", "-5"},
      {"Force*=0.5", "1", "1"},
      {"Force*=0.5", "-1", "-1"},
      {"Force*=0.25", "2", "1"},
      {"Force*=0.333333333", "3", "1"},
      {"Force*=-2", "4", "-8"},
      {"Force*=1", "007", "7"},
      {"Force*=0.3", "25", "8"},
      {"Force=abc", "3", "abc"},
      {"Force=", "3", ""},
      {"Force= 5 ", "3", "5"},
      {"Force=\"q\"", "3", "q"},
      {"Force= 3 ", "3", "3"},
      {"force+=1", "1", "2"},
      {"Force+=1", "abc", "abc"},
      {"Force+=1", "", ""},
      {"Force+=1", std::nullopt, std::nullopt},
      {"Force+=1", "2147483647", "2147483647"},
      {"Force*=2", "-2147483648", "-2147483648"},
      {"Force*=1.5", "1.5", "1.5"},
      {"Type=0x10", "1", "16"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(After(c.expression, c.before), c.after) << c.expression << " on " << c.before.value_or("(absent)");
  }
}

TEST(BulkUpdate, ExpressionsThatCannotBeUsedAreRefused) {
  const struct {
    const char* expression;
    bool anyKey;
    const char* message;
  } cases[] = {
      {"Forse+=1", false, "unknown key Forse; did you mean Force? (--any-key writes other keys)"},
      {"Force", false, "expected KEY=VALUE"},
      {"=3", false, "expected KEY=VALUE"},
      {"+=3", false, "the key is missing"},
      {"Force+=x", false, "N must be a whole number"},
      {"Force*=1,5", false, "the factor must be a decimal number"},
      {"Force*=1e3", false, "the factor must be a decimal number"},
      {"Force*=", false, "the factor must be a decimal number"},
      {"Force*=1.0000000001", false, "at most 9 digits and 9 decimals"},
      {"Force*=1234567890", false, "at most 9 digits"},
      {"ID=abc", false, "ID must be a whole number"},
      {"Identifier=x", false, "cannot be changed"},
      {"[Price=1", true, "a key cannot hold"},
      {"Price =1", true, "a key cannot hold"},
  };
  for (const auto& c : cases) {
    try {
      Parsed(c.expression, c.anyKey);
      ADD_FAILURE() << c.expression << " parsed";
    } catch (const BadUpdateExpression& error) {
      // Only a part of the message is compared, so the table holds the words that tell one refusal
      // from another.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.expression << ": " << error.what();
    }
  }
  EXPECT_EQ(Parsed("Price+=1", true).key, "Price");
  EXPECT_EQ(Parsed("luck=1").key, "Luck");
}

TEST(BulkUpdate, TheSelectionPicksThingsInFileOrder) {
  const FileSnapshot file = FileSnapshot::FromBytes(
      Section("a", {"Type=5", "Force=1"}) + Section("b", {"Type=6", "Force=2"}) + Section("c", {"Type=$5", "Force=3"}) +
      Section("d", {"Force=4"}) + Section("A", {"Type=6", "Force=9"}));
  // Adding 10 changes every Force in the file, so each selected thing must appear in the plan.
  const auto touched = [&](const ThingSelection& selection) {
    std::vector<std::string> identifiers;
    for (const ThingEdit& thing : PlanUpdate(file, selection, {Parsed("Force+=10")}).plan.things) {
      identifiers.push_back(thing.identifier);
    }
    return identifiers;
  };
  EXPECT_EQ(touched({true, {}, {}}), (std::vector<std::string>{"a", "b", "c", "d"})) << "a later [A] is never read";
  EXPECT_EQ(touched({false, {5}, {}}), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(touched({false, {0}, {}}), (std::vector<std::string>{"d"})) << "a missing Type reads as 0";
  // Types and identifiers add up: type 6 gives b, the names give a and d, and the result follows
  // the file, not the order of the names.
  EXPECT_EQ(touched({false, {6}, {"D", "a"}}), (std::vector<std::string>{"a", "b", "d"}));
  try {
    PlanUpdate(file, {false, {}, {"a", "bb", "zz"}}, {Parsed("Force+=1")});
    ADD_FAILURE() << "planned";
  } catch (const RefusedEdits& refused) {
    // Both unknown names are refused in one message, and a near name is offered only where there
    // is one.
    EXPECT_EQ(std::string(refused.what()), "no thing bb in the file; did you mean b?\nno thing zz in the file");
  }
}

TEST(BulkUpdate, ExpressionsOnOneKeyComposeAndLeftKeysAreReported) {
  const FileSnapshot file = FileSnapshot::FromBytes(Section("sword", {"Force=3", "Luck=abc", "ImageID=0"}) +
                                                    Section("axe", {"Force=3", "Luck=2"}));
  // Each expression works on the result of the one before it. A plain assignment also adds an
  // absent key, where += would leave it absent: axe gains ImageID, so the 5 keys are two of sword
  // and three of axe.
  const UpdateResult result =
      PlanUpdate(file, {true, {}, {}},
                 {Parsed("Force+=1"), Parsed("Force*=2"), Parsed("Luck-=1"), Parsed("Force-=8"), Parsed("ImageID=5")});
  EXPECT_EQ(result.selected, 2u);
  ASSERT_EQ(result.plan.things.size(), 2u);
  const ThingEdit& sword = result.plan.things[0];
  ASSERT_EQ(sword.keys.size(), 2u) << "(3 + 1) * 2 - 8 = 0";
  EXPECT_EQ(sword.keys[0].key, "Force");
  EXPECT_EQ(sword.keys[0].after, "0");
  EXPECT_EQ(sword.keys[1].key, "ImageID");
  EXPECT_EQ(sword.picture, ThingEdit::PictureWrite::Stock) << "a stock picture: ImageNum 0";
  EXPECT_EQ(result.plan.things[1].keys[1].after, "1");
  EXPECT_EQ(result.leftAlone, (std::vector<std::string>{"sword: Luck-=1: abc is not a number; left as it is"}));
  EXPECT_EQ(PlanSummary(result.plan), "2 things changed: 5 keys, 2 pictures");
}

}  // namespace
}  // namespace tolvek::test
