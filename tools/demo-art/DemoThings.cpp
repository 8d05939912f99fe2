// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo-art/DemoThings.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ini/Cp1251.h"
#include "ini/IniFile.h"
#include "model/PictureChunks.h"
#include "model/StatTable.h"
#include "model/ThingKeys.h"
#include "tools/demo-art/ArtFiles.h"
#include "tools/demo-art/DemoCatalogue.h"
#include "tools/demo-art/Effects.h"
#include "tools/demo-art/ThingArt.h"

namespace tolvek::art {
namespace {

// Fills an INI file with a fixed set of things, one section for each. WriteDemoThings walks the
// table from Things() and hands each entry to WriteThing, so the table order is the order in which
// the sections are written. An entry with a nonzero imageId refers to a stock picture; with
// imageId 0 its own picture bytes are written instead. Names are kept as UTF-8 in the table and
// converted just before they are written.
struct DemoThing {
  const char* identifier;
  const char* name;  // UTF-8
  std::int32_t id;
  std::int32_t type;
  std::map<std::string, std::string> stats;  // the rest are "0"
  std::int32_t imageId = 0;                  // 0: the custom picture below
  std::string picture = {};
  std::vector<std::string> missingStats = {};
};

// Uses the default Sparkle, so the picture has seven frames: six of the sweep and one at rest.
std::string CustomPicture(const Canvas& canvas, const char* what) { return VerifiedGifBytes(Sparkling(canvas), what); }

// Each call builds the whole table again, custom pictures included, so keep the result instead of
// calling this in a loop.
std::vector<DemoThing> Things() {
  // clang-format off
  return {
      {"sword", "Меч рыцаря", 15731, 5, {{"MinDamage", "3"}, {"MaxDamage", "7"}, {"Force", "4"}, {"Attack", "2"}},
       demo_id::kKnightSword},
      {"axe", "Боевой топор", 15802, 5, {{"MinDamage", "4"}, {"MaxDamage", "9"}, {"Force", "6"}, {"Dexterity", "-2"}},
       demo_id::kWarAxe},
      {"dagger", "Охотничий кинжал", 16011, 5,
       {{"MinDamage", "1"}, {"MaxDamage", "3"}, {"Dexterity", "3"}, {"PrCritical", "5"}}, demo_id::kHunterDagger},
      {"mace", "Утренняя звезда", 16245, 5, {{"MinDamage", "3"}, {"MaxDamage", "6"}, {"Force", "3"}, {"AntiProtection", "-4"}},
       demo_id::kMorningStar},
      {"bow", "Лук следопыта", 16390, 5, {{"MinDamage", "2"}, {"MaxDamage", "5"}, {"Accuracy", "4"}, {"Reaction", "2"}}, 0,
       CustomPicture(Bow(68, true, {kGold, kGold, kEmerald, kGreenCloth}), "the bow's custom picture")},
      {"chainmail", "Кольчуга", 17120, 2, {{"ArmorBody", "6"}, {"ArmorHands", "2"}, {"Constitution", "1"}},
       demo_id::kChainmail},
      {"jerkin", "Кожаная куртка", 17244, 2, {{"ArmorBody", "3"}, {"Dexterity", "1"}, {"PrShirk", "4"}},
       demo_id::kLeatherJerkin},
      {"helmet", "Шлем стражника", 18003, 3, {{"ArmorHead", "4"}, {"Protection", "1"}}, demo_id::kVisorHelmet},
      {"shield", "Круглый щит", 18532, 12, {{"Protection", "3"}, {"ArmorHands", "1"}, {"AntiAttack", "-2"}},
       demo_id::kRoundShield},
      {"heraldshield", "Щит герольда", 18677, 12, {{"Protection", "5"}, {"Spite", "1"}, {"AntiAccuracy", "-3"}}, 0,
       CustomPicture(Shield(ShieldStyle::Kite, ShieldEmblem::Cross, {kGreenCloth, kSilver, kSapphire, kLeather}),
                     "the herald shield's custom picture")},
      {"amulet", "Амулет удачи", 19104, 7, {{"Luck", "3"}, {"PrLuck", "6"}, {"AntiPrLuck", "-5"}}, demo_id::kRubyAmulet},
      {"staff", "Посох новичка", 16512, 5, {{"MinDamage", "1"}, {"MaxDamage", "2"}}, 0, ""},
      // The checks after a save report these: positive anti-stats, a stat that is empty or no
      // integer, a stat that is missing.
      {"cursedamulet", "Проклятый амулет", 19230, 7, {{"Luck", "5"}, {"AntiPrLuck", "3"}, {"AntiAttack", "1"}},
       demo_id::kEmeraldAmulet},
      {"hornedhelmet", "Рогатый шлем", 18140, 3, {{"ArmorHead", "5"}, {"Force", ""}, {"Luck", "1.5"}},
       demo_id::kHornedHelmet},
      {"brokenshield", "Треснувший щит", 18801, 12, {{"Protection", "2"}}, 0,
       CustomPicture(Shield(ShieldStyle::Round, ShieldEmblem::Gem, {kWood, kBronze, kRuby, kLeather}),
                     "the broken shield's custom picture"),
       {"Constitution"}},
  };
  // clang-format on
}

// Throws when the text has no Windows-1251 form, so a name that cannot be converted stops the run
// instead of reaching the file damaged.
std::string Cp1251(const char* utf8) {
  const std::optional<std::string> text = ini::Utf8ToCp1251(utf8);
  if (!text) throw std::runtime_error(std::string("no Windows-1251 form for ") + utf8);
  return *text;
}

void WriteThing(ini::IniFile& file, const DemoThing& thing) {
  const std::string section = thing.identifier;
  file.WriteString(section, kNameKey, Cp1251(thing.name));
  file.WriteInteger(section, kIdKey, thing.id);
  file.WriteInteger(section, kTypeKey, thing.type);
  // The loop runs over kStats and not over the entry's own stats, so a key in the table that
  // kStats lacks is silently left out of the file.
  for (const StatInfo& stat : kStats) {
    const std::string key(stat.key);
    // A stat listed as missing gets no key at all, even if it also has a value. That differs from
    // an empty value: brokenshield has no Constitution key, while hornedhelmet has a Force key
    // with nothing after it.
    if (std::find(thing.missingStats.begin(), thing.missingStats.end(), key) != thing.missingStats.end()) continue;
    const auto value = thing.stats.find(key);
    // Values go out as text, which lets faulty ones such as "1.5" reach the file unchanged.
    file.WriteString(section, key, value == thing.stats.end() ? "0" : value->second);
  }
  file.WriteInteger(section, kImageIdKey, thing.imageId);
  // A stock picture has no bytes of its own, so the function ends here with an image number of 0
  // and writes no chunks.
  if (thing.imageId != 0) {
    file.WriteInteger(section, kImageNumKey, 0);
    return;
  }
  WritePictureChunks(file, section, thing.picture);
}

}  // namespace

void WriteDemoThings(const std::string& fileName) {
  // Starts from no file, so that nothing of an earlier one can stay behind, such as a key that
  // this run means to leave out. If the file does not exist, remove just returns false.
  std::filesystem::remove(fileName);
  ini::IniFile file(fileName);
  for (const DemoThing& thing : Things()) WriteThing(file, thing);
  file.UpdateFile();
}

}  // namespace tolvek::art
