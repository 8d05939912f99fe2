// SPDX-License-Identifier: GPL-3.0-or-later
// The findings read from a things file, each stat read once, and those made from the stats'
// values read already, against the same findings made by reading every stat as an integer with
// each default the checks use.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>

#include "ini/IniFile.h"
#include "model/StatTable.h"
#include "model/ThingCodec.h"
#include "rules/StatFindings.h"
#include "rules/ThingChecks.h"
#include "tests/rules/TempThingsFile.h"

namespace tolvek {
namespace {

using test::ThingSection;

TEST(ThingChecks, FindingsFromTheFileAreThoseOfAnIntegerReader) {
  struct Case {
    const char* what;
    std::map<std::string, std::optional<std::string>> overrides;  // no value: the key is left out
  };
  const Case cases[] = {
      {"complete", {}},
      {"the sentinel as text", {{"Luck", "-1235423"}}},
      {"the sentinel in hexadecimal", {{"Luck", "$FFED2621"}}},
      {"an anti-amulet positive in hexadecimal", {{"AntiPrShirk", "$10"}}},
      {"an anti-skill positive after spaces", {{"AntiAttack", "  3"}}},
      {"an anti-stat that is no integer is missing, not positive", {{"AntiAttack", "3.0"}}},
      {"an empty anti-stat", {{"AntiPrLuck", ""}}},
      {"an absent stat and a positive anti-stat after it", {{"Force", std::nullopt}, {"AntiAccuracy", "1"}}},
      {"quoted values", {{"AntiPrRespon", "\"7\""}, {"Spite", "'x'"}}},
      {"both positive, one missing", {{"AntiPrCritical", "1"}, {"AntiHandFight", "2"}, {"ArmorBody", "abc"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempThingsFile disk;
    // A later duplicate in another case must not count; the first key of a name does.
    disk.Write(ThingSection("sword", "Меч", c.overrides) + "ANTIATTACK=9\r\nluck=-1235423\r\n");
    ini::IniFile file(disk.Path());
    const auto byReader = [&] {
      return ExamineThing([&](std::string_view key, std::int32_t defaultValue) {
        return file.ReadInteger(" SWORD ", key, defaultValue);
      });
    };
    EXPECT_EQ(ExamineThing(file, "sword"), byReader()) << "as read from the file";
    std::array<std::optional<std::int32_t>, kStatCount> values;
    for (std::size_t i = 0; i < kStatCount; ++i) {
      const std::optional<std::string> text = file.ReadValue("sword", kStats[i].key);
      values[i] = text ? IntegerOf(*text) : std::nullopt;
    }
    EXPECT_EQ(FindingsOfStatValues(values), byReader()) << "from the stats' values";
    file.WriteString("sword", "Name", "Меч 2");  // the section is held as written lines now
    EXPECT_EQ(ExamineThing(file, "Sword"), byReader()) << "after a write to the section";
  }
}

}  // namespace
}  // namespace tolvek
