// SPDX-License-Identifier: GPL-3.0-or-later
// The listed things: identifiers in list order, found by name as the things file finds a section,
// through appends, inserts and erases anywhere in the list, whether the list holds copies of its
// names or reads them from a things file's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "ini/IniText.h"
#include "model/ThingList.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek {
namespace {

// What the list must answer, by going through every entry.
std::vector<std::size_t> NamingByScan(const std::vector<std::string>& entries, std::string_view identifier) {
  const std::string key = ini::FoldCase(ini::TrimBlanks(identifier));
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (ini::FoldCase(ini::TrimBlanks(entries[i])) == key) positions.push_back(i);
  }
  return positions;
}

bool HoldsByScan(const std::vector<std::string>& entries, std::string_view text) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const std::string& entry) { return ini::FoldCase(entry) == ini::FoldCase(text); });
}

void ExpectSame(const ThingList& list, const std::vector<std::string>& entries) {
  ASSERT_EQ(list.Count(), entries.size());
  EXPECT_EQ(list.Identifiers(), entries);
  for (std::size_t i = 0; i < entries.size(); ++i) ASSERT_EQ(list.At(i), entries[i]) << "at " << i;
}

TEST(ThingList, KeepsTheOrderAndFindsEveryEntryNamingASection) {
  // Windows-1251: "МЕЧ" and "меч", "Ёж" and "ёж"; 0x98 has no letter.
  const std::vector<std::string> entries = {"b", "A", "a", "\xcc\xc5\xd7", "\xec\xe5\xf7", "\xa8\xe6", "\x98", "c d"};
  ThingList list;
  list.Assign(entries);
  ExpectSame(list, entries);
  struct Case {
    const char* asked;
    std::vector<std::size_t> naming;
    bool heldAsTyped;
  };
  const Case cases[] = {
      {"a", {1, 2}, true},     {"A", {1, 2}, true},
      {" a\t", {1, 2}, false},  // the file's lookup trims the name; the typed text is taken whole
      {"b", {0}, true},        {"\xec\xc5\xf7", {3, 4}, true},
      {"\xb8\xc6", {5}, true},  // "ёЖ"
      {"\x98", {6}, true},     {"C D", {7}, true},
      {"cd", {}, false},       {"", {}, false},
      {"ab", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(list.Naming(c.asked), c.naming);
    EXPECT_EQ(list.Names(c.asked), !c.naming.empty());
    EXPECT_EQ(list.HoldsIgnoringCase(c.asked), c.heldAsTyped);
  }
}

TEST(ThingList, AnEmptyListNamesNothing) {
  ThingList list;
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(list.Names("a"));
  EXPECT_FALSE(list.HoldsIgnoringCase("a"));
  list.Assign({"a"});
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(list.Names("a"));
  list.Append("x");
  EXPECT_EQ(list.Naming("X"), std::vector<std::size_t>{0});
}

enum class Start { Copies, FileSections };

class ThingListChanges : public testing::TestWithParam<Start> {};

// Appends, inserts and erases at random places, many names sharing a section and growing past the
// index's first size: after each step every lookup gives what going through the entries gives.
TEST_P(ThingListChanges, StayRightThroughRandomChanges) {
  std::mt19937 random(7);
  const auto name = [&] {
    static const char* const spellings[] = {"t", "T", " t", "t "};
    return std::string(spellings[random() % 4]) + std::to_string(random() % 40);
  };
  std::vector<std::string> entries;
  ThingList list;
  if (GetParam() == Start::Copies) {
    for (int i = 0; i < 30; ++i) entries.push_back(name());
    list.Assign(entries);
  } else {
    // Section lines of a few bytes each, so that the list reads them from the file's bytes.
    test::ScratchFolder folder;
    std::string text = "[]\r\n";
    for (int i = 0; i < 30; ++i) text += "[" + name() + "]\r\n";
    test::WriteBytes(folder / "small.prt", text);
    test::WriteBytes(folder / "named.prt", text.substr(4));
    ini::IniFile withEmptyName(folder.File("small.prt"));
    EXPECT_FALSE(withEmptyName.SharedSectionNames()) << "the empty name is not listed";
    ini::IniFile file(folder.File("named.prt"));
    file.ForEachSection([&](std::string_view section) { entries.emplace_back(section); });
    list.AssignSections(*file.SharedSectionNames());
    ExpectSame(list, entries);
    file.WriteString("t1", "k", "v");
    EXPECT_FALSE(file.SharedSectionNames()) << "a view written to";
  }
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    const std::size_t what = random() % 6;
    if (entries.empty() || what < 3 || step < 5) {  // a few appended before any other change
      const std::string added = name();
      list.Append(added);
      entries.push_back(added);
    } else if (what == 3) {
      const std::string added = name();
      const std::size_t position = random() % (entries.size() + 1);
      list.Insert(position, added);
      entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(position), added);
    } else {
      const std::size_t position = random() % entries.size();
      list.Erase(position);
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
    }
    if (step % 97 == 0) ExpectSame(list, entries);
    const std::string asked = name();
    ASSERT_EQ(list.Naming(asked), NamingByScan(entries, asked)) << asked;
    ASSERT_EQ(list.HoldsIgnoringCase(asked), HoldsByScan(entries, asked)) << asked;
  }
  ExpectSame(list, entries);
  while (!entries.empty()) {
    list.Erase(0);
    entries.erase(entries.begin());
  }
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(list.Names("t1"));
}

INSTANTIATE_TEST_SUITE_P(FromEitherStart, ThingListChanges, testing::Values(Start::Copies, Start::FileSections),
                         [](const testing::TestParamInfo<Start>& start) {
                           return start.param == Start::Copies ? "Copies" : "FileSections";
                         });

}  // namespace
}  // namespace tolvek
