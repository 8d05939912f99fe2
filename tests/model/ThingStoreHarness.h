// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFailure.h"
#include "ini/Cp1251.h"
#include "model/ThingStore.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {

// A store on a things file in a scratch folder, with hooks that record every call in `calls`
// and answer from `pictures` (or fail like an unreadable catalogue).
class ThingStoreHarness : public ::testing::Test {
 protected:
  static constexpr std::int32_t kFreshId = 77777;

  ThingStoreHarness() {
    ThingStoreHooks hooks;
    hooks.NewThingID = [this] {
      calls.push_back("NewThingID");
      return kFreshId;
    };
    hooks.PictureByID = [this](std::int32_t id) -> std::optional<std::string> {
      calls.push_back("PictureByID " + std::to_string(id));
      if (catalogueUnreadable) throw CatalogueFailure(CatalogueFaultKind::CannotOpen, "db.mdb", "cannot be opened");
      const auto found = pictures.find(id);
      if (found == pictures.end()) return std::nullopt;
      return found->second;
    };
    hooks.TypeReaction = [this](std::size_t index) {
      calls.push_back("TypeReaction " + std::to_string(index));
      if (onTypeReaction) onTypeReaction();
    };
    store = std::make_unique<ThingStore>(hooks);
    store->SetTypeList({5, 2, 12});
    store->OpenThingsFile(fileName);
  }

  // Replaces the file with the given lines, each ended with CR LF, and opens it afresh.
  void WriteFile(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    WriteBytes(fileName, text);
    store->OpenThingsFile(fileName);
  }

  std::string FileText() const { return ReadBytes(fileName); }

  // A value of the file as it is on disk, read by a file object of its own.
  std::string Stored(const std::string& section, const std::string& key) {
    ini::IniFile file(fileName);
    return file.ReadString(section, key, "<missing>");
  }

  static std::string Cp1251(const std::string& utf8) { return ini::Utf8ToCp1251(utf8).value(); }

  // A thing as a window would hand it to the store: every stat "0", no picture.
  static Thing PlainThing(const std::string& identifier) {
    Thing thing;
    thing.Identifier = identifier;
    thing.Name = "plain";
    thing.ID = 1001;
    thing.Type = 5;
    thing.Stats.fill("0");
    return thing;
  }

  ScratchFolder folder;
  std::string fileName = folder.File("things.prt");
  std::vector<std::string> calls;
  std::map<std::int32_t, std::string> pictures;
  bool catalogueUnreadable = false;
  std::function<void()> onTypeReaction;
  std::unique_ptr<ThingStore> store;
};

}  // namespace tolvek::test
