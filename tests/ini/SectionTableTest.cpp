// SPDX-License-Identifier: GPL-3.0-or-later
// The table that finds a section's block by name: after random adds it finds what a plain map of
// folded names finds, whether its slots had room for every block from the start or had to be laid
// out again as the blocks and names grew; names added together, in parts on a few threads, are
// added as one at a time would be.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "ini/IniText.h"
#include "ini/SectionTable.h"

namespace tolvek::ini {
namespace {

// Block b is named names[b].
class Names : public SectionNameSource {
 public:
  std::string_view NameOf(std::uint32_t block) const override { return names[block]; }
  std::vector<std::string> names;
};

// Whether the slots were made for the blocks to come, or for few and laid out again as they grow.
class SectionTableChanges : public testing::TestWithParam<bool> {};

TEST_P(SectionTableChanges, FindWhatAMapOfFoldedNamesFinds) {
  std::mt19937 random(11);
  Names names;
  SectionTable table;
  table.Reserve(GetParam() ? 300 : 0, GetParam() ? 40000 : 16, names);
  std::map<std::string, std::uint32_t> model;  // folded name -> block
  // Names in either case, many of them repeated, and blocks past what the slots were first made for.
  const auto name = [&] { return std::string(random() % 2 == 0 ? "s" : "S") + std::to_string(random() % 3000); };
  for (int step = 0; step < 20000; ++step) {
    const std::string asked = name();
    const auto block = static_cast<std::uint32_t>(names.names.size());
    names.names.push_back(asked);
    EXPECT_EQ(table.AddIfNew(block, asked, names), model.emplace(FoldCase(asked), block).second);
    const std::string probe = name();
    const auto expected = model.find(FoldCase(probe));
    ASSERT_EQ(table.Find(probe, names),
              expected == model.end() ? std::nullopt : std::optional<std::uint32_t>(expected->second))
        << "step " << step << ", " << probe;
  }
  for (const auto& [folded, block] : model) ASSERT_EQ(table.Find(folded, names), block) << folded;
}

INSTANTIATE_TEST_SUITE_P(RoomMadeOrGrown, SectionTableChanges, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& reserved) {
                           return reserved.param ? "RoomForEveryBlock" : "LaidOutAgain";
                         });

TEST(SectionTable, NamesAddedTogetherAreAddedAsOneAtATimeAndRepeatsMarked) {
  // Few names (added in turn on one thread) and many (hashed and placed in parts on a few).
  for (const int count : {5000, 300000}) {
    std::mt19937 random(5);
    Names names;
    // Repeats near each other (within the names fetched ahead) and far apart, in either case.
    for (int i = 0; i < count; ++i) {
      const int number = random() % 3 == 0 ? i - static_cast<int>(random() % (random() % 2 == 0 ? 20 : 100000)) : i;
      names.names.push_back(std::string(random() % 2 == 0 ? "t" : "T") + std::to_string(number < 0 ? 0 : number));
    }
    SectionTable together;
    SectionTable oneAtATime;
    std::vector<bool> repeats;
    std::vector<bool> expected(names.names.size(), false);
    together.AddEach(static_cast<std::uint32_t>(names.names.size()), names, repeats);
    for (std::uint32_t block = 0; block < names.names.size(); ++block) {
      expected[block] = !oneAtATime.AddIfNew(block, names.names[block], names);
    }
    EXPECT_TRUE(repeats == expected) << count;
    for (std::uint32_t block = 0; block < names.names.size(); ++block) {
      ASSERT_EQ(together.Find(names.names[block], names), oneAtATime.Find(names.names[block], names)) << block;
    }
    EXPECT_FALSE(together.Find("missing", names));
  }
}

}  // namespace
}  // namespace tolvek::ini
