// The table that finds a section's block by name: after random adds, sets and removes it finds
// what a plain map of folded names finds, whether it keeps the hashes beside its slots or not.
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

class SectionTableChanges : public testing::TestWithParam<bool> {};

TEST_P(SectionTableChanges, FindWhatAMapOfFoldedNamesFinds) {
  std::mt19937 random(11);
  Names names;
  SectionTable table;
  if (GetParam()) table.KeepHashes();
  std::map<std::string, std::uint32_t> model;  // folded name -> block
  // Few names for the table's size, so that runs of taken slots form and are cut by removes.
  const auto name = [&] { return std::string(random() % 2 == 0 ? "s" : "S") + std::to_string(random() % 300); };
  for (int step = 0; step < 20000; ++step) {
    const std::string asked = name();
    const std::string folded = FoldCase(asked);
    switch (random() % 4) {
      case 0:
      case 1: {
        const auto block = static_cast<std::uint32_t>(names.names.size());
        names.names.push_back(asked);
        EXPECT_EQ(table.AddIfNew(block, asked, names), model.emplace(folded, block).second);
        break;
      }
      case 2: {
        const auto block = static_cast<std::uint32_t>(names.names.size());
        names.names.push_back(asked);
        table.Set(block, asked, names);
        model[folded] = block;
        break;
      }
      default: table.Remove(asked, names); model.erase(folded);
    }
    const std::string probe = name();
    const auto expected = model.find(FoldCase(probe));
    ASSERT_EQ(table.Find(probe, names),
              expected == model.end() ? std::nullopt : std::optional<std::uint32_t>(expected->second))
        << "step " << step << ", " << probe;
  }
  for (const auto& [folded, block] : model) ASSERT_EQ(table.Find(folded, names), block) << folded;
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutHashes, SectionTableChanges, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& kept) {
                           return kept.param ? "HashesKept" : "NamesOnly";
                         });

}  // namespace
}  // namespace tolvek::ini
