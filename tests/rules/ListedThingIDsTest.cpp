// SPDX-License-Identifier: GPL-3.0-or-later
// Fresh IDs from the thing store's set of listed IDs: the same answers as reading every listed ID
// again, through the store's own writes and through changes made by other programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "model/ThingStore.h"
#include "rules/ThingIdentifiers.h"
#include "tests/rules/TempThingsFile.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek {
namespace {

using test::TempThingsFile;

// A time for which the search for a fresh ID starts at 16000. Adding n to the last field moves the
// start to 16000 + n, which the random tests use to begin at each ID in turn.
constexpr LocalTime kAt16000{1, 0, 0, 5, 0};

// The ID is passed as text so that a case can also write one that is no integer.
std::string Section(const std::string& identifier, const std::string& id) {
  return "[" + identifier + "]\r\nName=x\r\nID=" + id + "\r\n";
}

// The fixed ID 1 lies outside the range the tests probe, so it cannot be mistaken for an ID that
// was searched for.
ThingStoreHooks FixedHooks() {
  ThingStoreHooks hooks;
  hooks.NewThingID = [] { return 1; };
  hooks.PictureByID = [](std::int32_t) { return std::optional<std::string>(); };
  return hooks;
}

Thing ThingWithID(const std::string& identifier, std::int32_t id) {
  Thing thing;
  thing.Identifier = identifier;
  thing.ID = id;
  thing.Name = "x";
  thing.Stats.fill("0");
  return thing;
}

// The answer of the rule that reads every listed ID of a fresh view of the file.
std::int32_t ByReadingEveryID(const std::string& path, const std::vector<std::string>& listed, LocalTime now) {
  // A new view on each call reads the file as it stands now, sharing nothing with the store under
  // test. This makes it the yardstick for the store's answers.
  ini::IniFile fresh(path);
  return NewThingID(now, listed, &fresh, nullptr);
}

// The same rule, but it asks the store whether an ID is taken and does not read the file itself.
std::int32_t FromTheStore(ThingStore& store, LocalTime now) {
  return NewThingID(
      now, [&](std::int32_t id) { return store.IsListedThingID(id); }, nullptr);
}

// How the store's list is made: from copies of the section names, or shared with the file's bytes
// as the window lists a file of small sections, whose IDs are then read in one walk of its sections.
enum class Listing { Copied, SharedWithTheFile };

class ListedThingIDs : public testing::TestWithParam<Listing> {
 protected:
  static std::vector<std::string> List(ThingStore& store) {
    return GetParam() == Listing::Copied ? store.ListThings() : store.RelistThings().Identifiers();
  }
};

TEST_P(ListedThingIDs, GiveWhatReadingEveryListedIDGives) {
  struct Case {
    const char* what;
    std::string content;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"two taken in a row", Section("a", "16000") + Section("b", "16001"), 16002},
      {"a gap above", Section("a", "16000") + Section("b", "16002"), 16001},
      {"an ID that is no integer reads as 0", Section("a", "16000.0") + Section("b", "abc"), 16000},
      {"an ID by the integer text rule", Section("a", "$3E80") + Section("b", " 16001"), 16002},
      {"the first of duplicate sections", Section("a", "16000") + Section("A", "16001"), 16001},
      {"a section without an ID", "[a]\r\nName=x\r\n" + Section("b", "16000"), 16001},
      {"Cyrillic names", Section("МЕЧ", "16000") + Section("меч2", "16001"), 16002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempThingsFile disk;
    disk.Write(c.content);
    ThingStore store(FixedHooks());
    store.OpenThingsFile(disk.Path());
    const std::vector<std::string> listed = List(store);
    EXPECT_EQ(FromTheStore(store, kAt16000), c.expected);
    EXPECT_EQ(ByReadingEveryID(disk.Path(), listed, kAt16000), c.expected);
  }
}

TEST_P(ListedThingIDs, FollowTheStoresOwnWritesAndOtherProgramsChanges) {
  TempThingsFile disk;
  disk.Write(Section("a", "16000") + Section("b", "16001"));
  ThingStore store(FixedHooks());
  EXPECT_EQ(FromTheStore(store, kAt16000), 16000) << "no file open";
  store.OpenThingsFile(disk.Path());
  List(store);
  EXPECT_EQ(FromTheStore(store, kAt16000), 16002);

  store.StoreThing("c", ThingWithID("c", 16002));
  EXPECT_EQ(FromTheStore(store, kAt16000), 16003) << "a stored thing is listed";
  store.StoreThing("a", ThingWithID("a", 5));
  EXPECT_EQ(FromTheStore(store, kAt16000), 16000) << "a stored ID replaces the one read before";
  store.EraseThing("b");
  EXPECT_FALSE(store.IsListedThingID(16001)) << "an erased thing";

  {
    ini::IniFile other(disk.Path());
    other.WriteInteger("a", "ID", 16000);    // listed: counts
    other.WriteInteger("new", "ID", 16001);  // not listed: does not count
    other.WriteInteger("c", "ID", 7);
  }
  EXPECT_EQ(FromTheStore(store, kAt16000), 16001);
  EXPECT_FALSE(store.IsListedThingID(16002)) << "an ID that another program changed";

  store.LoadThing("NEW");  // listed now, as the window lists a thing it adds
  EXPECT_EQ(FromTheStore(store, kAt16000), 16002);

  disk.Write(Section("a", "16005"));  // rewritten in place, not through the engine
  EXPECT_EQ(FromTheStore(store, kAt16000), 16000);
  EXPECT_TRUE(store.IsListedThingID(16005));

  store.OpenThingsFile(disk.Path());
  EXPECT_FALSE(store.IsListedThingID(16005)) << "nothing is listed before the new file's list";
}

// Random stores, erases, loads and outside writes: after each, the store's answer is the one
// reading every ID of the window's list gives; from a file of things with IDs and from one of
// things without.
TEST_P(ListedThingIDs, StayRightThroughRandomChanges) {
  for (const bool withIDs : {true, false}) {
    SCOPED_TRACE(withIDs ? "with IDs" : "without IDs");
    std::mt19937 random(13);
    TempThingsFile disk;
    std::string content;
    for (int i = 0; i < 12; ++i) {
      const std::string identifier = "t" + std::to_string(i);
      content += withIDs ? Section(identifier, std::to_string(16000 + i % 7)) : "[" + identifier + "]\r\nName=x\r\n";
    }
    disk.Write(content);
    ThingStore store(FixedHooks());
    store.OpenThingsFile(disk.Path());
    std::vector<std::string> listed = List(store);
    const auto name = [&] { return "t" + std::to_string(random() % 16); };
    for (int step = 0; step < 300; ++step) {
      SCOPED_TRACE(step);
      const std::string identifier = name();
      const auto id = static_cast<std::int32_t>(withIDs || step > 100 ? 16000 + random() % 14 : 0);
      switch (random() % 5) {
        case 0:
        case 1:
          store.StoreThing(identifier, ThingWithID(identifier, id));
          if (std::find(listed.begin(), listed.end(), identifier) == listed.end()) listed.push_back(identifier);
          break;
        case 2:
          store.EraseThing(identifier);
          std::erase(listed, identifier);
          break;
        case 3:
          store.LoadThing(identifier);
          if (std::find(listed.begin(), listed.end(), identifier) == listed.end()) listed.push_back(identifier);
          break;
        default: {
          ini::IniFile other(disk.Path());
          other.WriteInteger(identifier, "ID", id);
        }
      }
      for (std::int32_t probe = 16000; probe < 16014; ++probe) {
        const LocalTime now{1, 0, 0, 5, probe - 16000};
        ASSERT_EQ(FromTheStore(store, now), ByReadingEveryID(disk.Path(), listed, now)) << "from " << probe;
      }
    }
  }
}

// The window's list: entries appended, put back at a place and unlisted by position, duplicates kept, sections erased
// for one entry while another naming the same thing stays listed.
TEST_P(ListedThingIDs, FollowTheWindowsListEntryByEntry) {
  std::mt19937 random(29);
  TempThingsFile disk;
  disk.Write(Section("t0", "16000") + Section("T0", "16001") + Section("t1", "16002") + Section("t2", "16003"));
  ThingStore store(FixedHooks());
  store.OpenThingsFile(disk.Path());
  std::vector<std::string> listed = List(store);
  ASSERT_EQ(listed, (std::vector<std::string>{"t0", "T0", "t1", "t2"})) << "duplicates stay listed";
  const auto name = [&] { return std::string(random() % 2 == 0 ? "t" : "T") + std::to_string(random() % 6); };
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE(step);
    const auto id = static_cast<std::int32_t>(16000 + random() % 10);
    switch (random() % 7) {
      case 0: {
        const std::string identifier = name();
        store.ListThing(identifier);
        listed.push_back(identifier);
        break;
      }
      case 4: {
        const std::string identifier = name();
        const std::size_t position = random() % (listed.size() + 1);
        store.ListThingAt(position, identifier);
        listed.insert(listed.begin() + static_cast<std::ptrdiff_t>(position), identifier);
        break;
      }
      case 1:
        if (listed.empty()) break;
        {
          const std::size_t position = random() % listed.size();
          store.UnlistThing(position);
          listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(position));
        }
        break;
      case 2:
        if (listed.empty()) break;
        {
          const std::size_t position = random() % listed.size();
          store.EraseListedThingSection(position);
          store.UnlistThing(position);
          listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(position));
        }
        break;
      case 3:
        if (listed.empty()) break;
        {
          const std::string identifier = listed[random() % listed.size()];
          store.StoreThing(identifier, ThingWithID(identifier, id));
        }
        break;
      default: {
        ini::IniFile other(disk.Path());
        other.WriteInteger(name(), "ID", id);
      }
    }
    ASSERT_EQ(store.Listed().Identifiers(), listed);
    for (std::int32_t probe = 16000; probe < 16010; ++probe) {
      const LocalTime now{1, 0, 0, 5, probe - 16000};
      ASSERT_EQ(FromTheStore(store, now), ByReadingEveryID(disk.Path(), listed, now)) << "from " << probe;
    }
  }
}

// A load whose section holds an ID does not use the fresh one, so the maker's questions read
// nothing; a section without a usable ID gets the fresh ID over the listed IDs as before.
TEST_P(ListedThingIDs, AreNotReadForALoadThatFindsAnIDInTheSection) {
  TempThingsFile disk;
  disk.Write(Section("a", "16000") + Section("b", "abc") + "[c]\r\nName=x\r\n");
  ThingStore* storeSeen = nullptr;
  std::vector<bool> answers;
  ThingStoreHooks hooks = FixedHooks();
  hooks.NewThingID = [&] {
    answers.push_back(storeSeen->IsListedThingID(16000));
    return FromTheStore(*storeSeen, kAt16000);
  };
  ThingStore store(std::move(hooks));
  storeSeen = &store;
  store.OpenThingsFile(disk.Path());
  List(store);
  struct Case {
    const char* identifier;
    bool listedIdsRead;
    std::int32_t id;
  };
  const Case cases[] = {{"a", false, 16000}, {"b", true, 16001}, {"c", true, 16001}, {"new", true, 16001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    answers.clear();
    EXPECT_EQ(store.LoadThing(c.identifier).thing.ID, c.id);
    EXPECT_EQ(answers, std::vector<bool>{c.listedIdsRead}) << "the maker is asked on every load";
  }
  EXPECT_TRUE(store.IsListedThingID(16000)) << "outside a load the listed IDs answer";
}

INSTANTIATE_TEST_SUITE_P(CopiedOrShared, ListedThingIDs, testing::Values(Listing::Copied, Listing::SharedWithTheFile),
                         [](const testing::TestParamInfo<Listing>& listing) {
                           return listing.param == Listing::Copied ? "Copied" : "SharedWithTheFile";
                         });

}  // namespace
}  // namespace tolvek
