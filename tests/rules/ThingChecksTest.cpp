// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "rules/ThingChecks.h"
#include "tests/rules/TempThingsFile.h"

namespace tolvek::test {
namespace {

using Messages = std::vector<std::string>;

const std::string kAntiAmulets = "АнтиОбереги не отрицательны. Проверьте пожалуйста.";
const std::string kAntiSkills = "АнтиНавыки не отрицательны. Проверьте пожалуйста.";
// The name quoted is the value of the Name key, not the section's identifier: the section sword
// with Name=Меч is reported as "Меч". A thing without a section, or with an empty name, is
// reported with empty quotes.
std::string Faulty(const std::string& name) { return "Ошибка в параметрах вещи \"" + name + "\""; }

struct CheckCase {
  const char* what;
  // UTF-8 text; it is converted to Windows-1251 when the case's file is written.
  std::string content;
  // What is checked, and in which order. Sections of the file that are not named here produce no
  // messages, and a name without a section counts as a faulty thing.
  std::vector<std::string> identifiers;
  Messages expected;
};

// For one thing the anti-amulet warning comes first, then the anti-skill warning, then the error
// for missing stats. Each is sent at most once per thing, however many stats cause it, and one
// thing's messages are complete before the next thing's begin.
TEST(ThingChecks, SendTheWarningsAndErrorsOfEveryListedThingInOrder) {
  // A complete section with every stat 0 is the starting point, so a case differs from a faultless
  // thing only by its overrides. A stat is missing if its key is absent, its text is no integer,
  // or it reads as the sentinel -1235423. The hexadecimal $FFED2621 has the same 32 bits and is
  // therefore missing too, while -1235424 is an ordinary value. Likewise $FFFFFFFF reads as -1 and
  // gives no anti-stat warning.
  const std::string sword = ThingSection("sword", "Меч");
  // clang-format off
  const CheckCase cases[] = {
      {"all stats integers", sword, {"sword"}, {}},
      {"a stat stored empty", ThingSection("sword", "Меч", {{"Force", ""}}), {"sword"}, {Faulty("Меч")}},
      {"a stat stored as 1.5", ThingSection("sword", "Меч", {{"Luck", "1.5"}}), {"sword"}, {Faulty("Меч")}},
      {"a stat stored as abc", ThingSection("sword", "Меч", {{"AntiAccuracy", "abc"}}), {"sword"}, {Faulty("Меч")}},
      {"a stat stored as the sentinel", ThingSection("sword", "Меч", {{"MinDamage", "-1235423"}}), {"sword"},
       {Faulty("Меч")}},
      {"the sentinel's bit pattern in hexadecimal", ThingSection("sword", "Меч", {{"Spite", "$FFED2621"}}),
       {"sword"}, {Faulty("Меч")}},
      {"one below the sentinel is a value", ThingSection("sword", "Меч", {{"Spite", "-1235424"}}), {"sword"}, {}},
      {"both anti groups positive, complete", ThingSection("sword", "Меч", {{"AntiPrLuck", "3"}, {"AntiAttack", "1"}}),
       {"sword"}, {kAntiAmulets, kAntiSkills}},
      {"every anti-amulet positive warns once",
       ThingSection("sword", "Меч", {{"AntiPrShirk", "1"}, {"AntiPrLuck", "2"}, {"AntiPrRespon", "3"}, {"AntiPrCritical", "4"}}),
       {"sword"}, {kAntiAmulets}},
      {"a positive anti-stat and a missing stat", ThingSection("sword", "Меч", {{"AntiPrLuck", "3"}, {"Force", std::nullopt}}),
       {"sword"}, {kAntiAmulets, Faulty("Меч")}},
      {"an anti-skill in hexadecimal", ThingSection("sword", "Меч", {{"AntiHandFight", "$1"}}), {"sword"}, {kAntiSkills}},
      {"anti-stats zero or negative",
       ThingSection("sword", "Меч",
                    {{"AntiPrShirk", "-1"}, {"AntiPrLuck", "0"}, {"AntiPrRespon", "-7"}, {"AntiPrCritical", "$FFFFFFFF"},
                     {"AntiHandFight", "-2147483648"}, {"AntiProtection", "0"}, {"AntiAttack", "-0"}, {"AntiAccuracy", "-3"}}),
       {"sword"}, {}},
      {"a listed identifier without a section", sword, {"axe"}, {Faulty("")}},
      {"several missing stats give one error",
       ThingSection("sword", "Меч", {{"Force", std::nullopt}, {"Luck", ""}, {"ArmorHead", "x"}}), {"sword"}, {Faulty("Меч")}},
      {"an empty list", ThingSection("sword", "Меч", {{"Force", std::nullopt}, {"AntiPrLuck", "3"}}), {}, {}},
      {"an unlisted faulty thing is not examined", sword + ThingSection("axe", "Топор", {{"Force", ""}}), {"sword"}, {}},
      {"things in list order, each with its own messages",
       ThingSection("sword", "Меч", {{"AntiAttack", "2"}}) + ThingSection("axe", "Топор", {{"AntiPrLuck", "1"}, {"Force", ""}}),
       {"axe", "sword"}, {kAntiAmulets, Faulty("Топор"), kAntiSkills}},
      {"stats read by the file's rules: blanks and quotes around a value",
       ThingSection("sword", "Меч", {{"Force", " 5 "}, {"Luck", "\"7\""}, {"Spite", "'-2'"}}), {"sword"}, {}},
      {"keys and identifiers without regard to case",
       ThingSection("МЕЧ", "Меч", {{"Force", std::nullopt}}) + "fORCE=3\r\n", {"меч"}, {}},
      {"a quoted name loses its quotes", ThingSection("sword", "\"Меч\"", {{"Force", ""}}), {"sword"}, {Faulty("Меч")}},
      {"an empty name", ThingSection("sword", "", {{"Force", ""}}), {"sword"}, {Faulty("")}},
  };
  // clang-format on
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempThingsFile disk;
    disk.Write(c.content);
    ini::IniFile file(disk.Path());
    Messages messages;
    // Identifiers are converted to the file's own encoding, because "меч" in UTF-8 would not match
    // the Windows-1251 bytes of its section. The messages need no conversion: they are compared
    // with UTF-8 text.
    CheckAllThings(file, Cp1251Names(c.identifiers),
                   [&](const RuleMessage& message) { messages.push_back(MessageText(message)); });
    EXPECT_EQ(messages, c.expected);
  }
}

// The result tells only whether all stats are present: "whole" is complete although it triggers a
// warning. The incomplete "broken" returns false without sending anything, so a caller that wants
// the error text must act on the result, as the messages of CheckAllThings include it.
TEST(ThingChecks, CheckThingTellsCompletenessApartFromTheWarnings) {
  TempThingsFile disk;
  disk.Write(ThingSection("whole", "A", {{"AntiPrLuck", "3"}}) + ThingSection("broken", "B", {{"Dexterity", ""}}));
  ini::IniFile file(disk.Path());
  Messages messages;
  // One list collects from both calls, so the single expected entry also proves that the second
  // call sent nothing.
  const auto collect = [&](const RuleMessage& message) { messages.push_back(MessageText(message)); };
  EXPECT_TRUE(CheckThing(file, "whole", collect));
  EXPECT_FALSE(CheckThing(file, "broken", collect));
  EXPECT_EQ(messages, Messages{kAntiAmulets});
}

TEST(ThingChecks, ChecksOnlyReadTheFile) {
  TempThingsFile disk;
  disk.Write(ThingSection("sword", "Меч", {{"Force", ""}, {"AntiAttack", "4"}}));
  const std::string before = disk.Bytes();
  {
    // The file object is destroyed before the bytes are read again, so a write made on closing
    // would be noticed as well. One thing has both a warning and a missing stat and the other has
    // no section, which takes the check through its reporting paths; with a null receiver the
    // messages go nowhere.
    ini::IniFile file(disk.Path());
    CheckAllThings(file, {"sword", "missing"}, nullptr);
  }
  EXPECT_EQ(disk.Bytes(), before);
}

struct FindingsCase {
  const char* what;
  // The transparent comparison lets the reader below look up a string_view without building a
  // string for each key.
  std::map<std::string, std::int32_t, std::less<>> values;  // absent keys give the reader's default
  // In order: an anti-amulet is positive, an anti-skill is positive, all stats are present, and
  // the key of the first missing stat, empty when there is none.
  ThingFindings expected;
};

// Begins with every stat at 0, then applies the changes, then removes the absent keys, so a key
// given in both ends up absent.
std::map<std::string, std::int32_t, std::less<>> AllStats(std::map<std::string, std::int32_t, std::less<>> changes,
                                                          std::vector<std::string> absent = {}) {
  std::map<std::string, std::int32_t, std::less<>> values;
  for (const StatInfo& stat : kStats) values[std::string(stat.key)] = 0;
  for (const auto& [key, value] : changes) values[key] = value;
  for (const std::string& key : absent) values.erase(key);
  return values;
}

TEST(ThingChecks, FindingsOfOneThingAsData) {
  // The first missing stat follows the order of the stat table, not the order in which a case
  // lists the keys: without AntiAccuracy, Luck and Force the answer is Force, and with no values
  // at all it is MinDamage. A stored sentinel gives the same finding as an absent key.
  const FindingsCase cases[] = {
      {"complete", AllStats({}), {false, false, true, ""}},
      {"nothing at all", {}, {false, false, false, "MinDamage"}},
      {"the first missing in stat order",
       AllStats({}, {"AntiAccuracy", "Luck", "Force"}),
       {false, false, false, "Force"}},
      {"the sentinel counts as missing",
       AllStats({{"ArmorFoots", MissingStatSentinel}}),
       {false, false, false, "ArmorFoots"}},
      {"an anti-amulet positive", AllStats({{"AntiPrCritical", 1}}), {true, false, true, ""}},
      {"an anti-skill positive", AllStats({{"AntiAccuracy", 2147483647}}), {false, true, true, ""}},
      {"amulets and skills may be positive", AllStats({{"PrLuck", 5}, {"HandFight", 5}}), {false, false, true, ""}},
  };
  for (const FindingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The examination sees stats only through this function, so no file is needed. Handing back
    // the given default for an absent key is part of the agreement: that is how a missing stat is
    // recognised, and returning 0 instead would make it look present.
    const ThingFindings findings = ExamineThing([&](std::string_view key, std::int32_t defaultValue) {
      const auto found = c.values.find(key);
      return found == c.values.end() ? defaultValue : found->second;
    });
    EXPECT_EQ(findings, c.expected) << findings.firstMissingStat;
  }
}

}  // namespace
}  // namespace tolvek::test
