// SPDX-License-Identifier: GPL-3.0-or-later
// Capturing things' sections and putting them back: every change a store, an erase or an add
// makes is undone byte for byte, and the fresh-ID rule sees the restored IDs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/model/ThingStoreHarness.h"

namespace tolvek::test {
namespace {

// Both tests capture sections, change them and restore them on a store of their own, as the
// harness is built anew for each test.
class ThingStoreRestore : public ThingStoreHarness {};

TEST_F(ThingStoreRestore, RestoringTheCaptureBeforeAChangeGivesTheBytesBeforeIt) {
  const struct {
    const char* what;
    // The capture must name each thing the change touches, even "new", which has no section yet:
    // its absence is captured, and restoring that removes the section again.
    std::vector<std::string> ids;
    std::function<void(ThingStore&)> change;
  } cases[] = {
      {"a store that rewrites keys", {"b"}, [](ThingStore& things) { things.StoreThing("b", PlainThing("b")); }},
      {"a store of a new thing", {"new"}, [](ThingStore& things) { things.StoreThing("new", PlainThing("new")); }},
      {"an erase from the middle", {"b"}, [](ThingStore& things) { things.EraseThing("b"); }},
      {"an erase of the first thing", {"a"}, [](ThingStore& things) { things.EraseThing("a"); }},
      {"several things at once",
       {"a", "c", "new"},
       [](ThingStore& things) {
         things.EraseThing("c");
         things.StoreThing("a", PlainThing("a"));
         things.StoreThing("new", PlainThing("new"));
       }},
  };
  for (const auto& c : cases) {
    // The comment, the note behind [b] and the blank line belong to no key, so restoring values
    // alone would not give the same bytes.
    WriteFile({"; kept", "[a]", "Name=A", "ID=1", "[b] ; note", "ID=2", "", "Force=x", "[c]", "ID=3"});
    const std::string bytes = FileText();
    const auto before = store->CaptureSections(c.ids);
    c.change(*store);
    const std::string changed = FileText();
    ASSERT_NE(changed, bytes) << c.what;
    // Capturing the changed state as well lets the loop undo, redo and undo again.
    const auto after = store->CaptureSections(c.ids);
    store->RestoreSections(before);
    EXPECT_EQ(FileText(), bytes) << c.what;
    store->RestoreSections(after);
    EXPECT_EQ(FileText(), changed) << c.what;
    store->RestoreSections(before);
    EXPECT_EQ(FileText(), bytes) << c.what;
  }
}

TEST_F(ThingStoreRestore, TheFreshIdRuleSeesRestoredAndErasedThings) {
  WriteFile({"[a]", "ID=1", "[b]", "ID=2"});
  store->ListThings();
  const auto before = store->CaptureSections({"b"});
  store->EraseThing("b");
  EXPECT_FALSE(store->IsListedThingID(2));
  EXPECT_FALSE(store->Listed().Names("b"));
  // Restoring brings the section back but not the listing, so ID 2 counts only once ListThingAt
  // has put "b" back at position 1.
  store->RestoreSections(before);
  EXPECT_FALSE(store->IsListedThingID(2));
  store->ListThingAt(1, "b");
  EXPECT_EQ(store->Listed().Identifiers(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(store->IsListedThingID(2));
  const auto withB = store->CaptureSections({"b"});
  // An entry with no section text erases the section, and its ID stops counting. Restoring withB
  // is then enough, with no second ListThingAt.
  store->RestoreSections({{"b", std::nullopt, 0}});
  EXPECT_FALSE(store->IsListedThingID(2));
  store->RestoreSections(withB);
  EXPECT_TRUE(store->IsListedThingID(2));
  EXPECT_TRUE(store->IsListedThingID(1));
}

}  // namespace
}  // namespace tolvek::test
