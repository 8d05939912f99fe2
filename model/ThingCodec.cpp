// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ThingCodec.h"

#include "ini/FoldedNames.h"
#include "ini/IniText.h"
#include "ini/IntegerText.h"
#include "model/PictureChunks.h"
#include "model/ThingKeys.h"

namespace tolvek {

// Maps a section of the things file to a Thing and back, and works out what a view shows for a raw
// value. Loads and views share the same defaults and integer rule, so a cell shows what a load
// would give. ReadThingKeys leaves ImageID and the picture alone; the caller reads them
// afterwards, starting with ReadImageID. WriteThingKeys writes the picture too, in the same pass.
const std::array<std::string_view, kStoredKeyCount>& StoreOrder() {
  static const std::array<std::string_view, kStoredKeyCount> keys = [] {
    std::array<std::string_view, kStoredKeyCount> order{};
    order[0] = kNameKey;
    order[1] = kIdKey;
    order[2] = kTypeKey;
    // With 28 stats these fill slots 3 to 30, and ImageID takes 31. WriteThingKeys spells out the
    // same order by hand, so the two must change together.
    for (std::size_t i = 0; i < kStatCount; ++i) order[3 + i] = kStats[i].key;
    order[kStoredKeyCount - 1] = kImageIdKey;
    return order;
  }();
  return keys;
}

// Trimming comes first, so blanks outside the quotes go while those inside them stay.
std::string_view ReadsAs(std::string_view typed) { return ini::Unquote(ini::TrimBlanks(typed)); }

bool ReadsTheSame(std::string_view typed, std::string_view value) { return value == typed || value == ReadsAs(typed); }

std::optional<std::int32_t> IntegerOf(std::string_view value) {
  // The rule yields the default when it reads no number: two defaults tell that apart.
  const std::int32_t number = ini::IntegerFromText(value, 0);
  // Text without a number gives 0, then 1, and yields nothing; a stored "0" gives 0 both times and
  // is returned as 0.
  if (number == 0 && ini::IntegerFromText(value, 1) == 1) return std::nullopt;
  return number;
}

bool IsPictureChunkOrCount(std::string_view key) {
  if (key.size() < 6 || (key[0] != 'I' && key[0] != 'i')) return false;  // every such key begins with "Image"
  return ini::FoldedEqual(key, kImageNumKey) || PictureChunkIndex(key).has_value();
}

bool IsPictureKey(std::string_view key) { return ini::FoldedEqual(key, kImageIdKey) || IsPictureChunkOrCount(key); }

bool ReadThingKeys(ini::IniFile& file, std::string_view section, std::int32_t freshId, Thing& thing,
                   std::bitset<kStatCount>* missingStats) {
  thing.ID = file.ReadInteger(section, kIdKey, freshId);
  thing.Name = file.ReadString(section, kNameKey, kNewThingName);
  const std::optional<std::string> type = file.ReadValue(section, kTypeKey);
  // A Type key with unreadable text also gives 0 but still returns true, which lets
  // ThingStore::ReadThing report it as unlisted rather than missing.
  thing.Type = type ? ini::IntegerFromText(*type, 0) : 0;
  for (std::size_t i = 0; i < kStatCount; ++i) {
    std::optional<std::string> value = file.ReadValue(section, kStats[i].key);
    // Sets or clears each bit, so marks from an earlier read do not linger.
    if (missingStats != nullptr) missingStats->set(i, !value);
    thing.Stats[i] = value ? std::move(*value) : std::string(kStatDefault);
  }
  return type.has_value();
}

std::int32_t ReadImageID(ini::IniFile& file, std::string_view section) {
  return file.ReadInteger(section, kImageIdKey, 0);
}

void WriteThingKeys(ini::IniFile& file, std::string_view section, const Thing& thing) {
  file.WriteString(section, kNameKey, thing.Name);
  file.WriteInteger(section, kIdKey, thing.ID);
  file.WriteInteger(section, kTypeKey, thing.Type);
  for (std::size_t i = 0; i < kStatCount; ++i) file.WriteString(section, kStats[i].key, thing.Stats[i]);
  file.WriteInteger(section, kImageIdKey, thing.ImageID);
  // A stock picture is stored by reference only: thing.Picture is not written.
  if (thing.ImageID != 0) {
    file.WriteInteger(section, kImageNumKey, 0);
    return;
  }
  file.WriteInteger(section, kImageIdKey, 0);
  WritePictureChunks(file, section, thing.Picture);
}

namespace {

ShownValue ShownText(std::optional<std::string_view> value, std::string_view missing) {
  if (!value) return {ValueState::Missing, missing, 0, false};
  return {value->empty() ? ValueState::Empty : ValueState::Present, *value, 0, false};
}

}  // namespace

ShownValue ShownName(std::optional<std::string_view> value) { return ShownText(value, kNewThingName); }

ShownValue ShownStat(std::optional<std::string_view> value) { return ShownText(value, kStatDefault); }

ShownValue ShownInteger(std::optional<std::string_view> value) {
  ShownValue shown;
  shown.integer = true;
  if (!value) {
    shown.state = ValueState::Missing;
  } else if (value->empty()) {
    shown.state = ValueState::Empty;
  } else {
    // Unreadable text stays Present with the number 0.
    shown.number = IntegerOf(*value).value_or(0);
  }
  return shown;
}

ShownValue ShownImageID(std::optional<std::string_view> value, std::optional<bool> catalogueHasRow) {
  ShownValue shown = ShownInteger(value);
  // An empty optional does not equal false, so an unknown catalogue leaves the state as it was.
  if (shown.number != 0 && catalogueHasRow == false) shown.state = ValueState::UnknownPicture;
  return shown;
}

}  // namespace tolvek
